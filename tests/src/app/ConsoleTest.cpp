/** @file ConsoleTest.cpp The debug console on the real game, headless, driven with injected keys. */
#include "app/AppTestSupport.h"
#include "data/TestSupport.h"

#include "fields/CFieldScreen.h"
#include "hud/CTopPanel.h"
#include "play/CPlayScreen.h"
#include "play/CTheGameScreen.h"

#include "Engine/CConsole.h"
#include "Engine/CLog.h"
#include "Engine/CMovieEntity.h"
#include "Engine/EntityManager.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>

using namespace AppTest;
using namespace TarnFramework;
using Brannok::CConsole;

namespace {

// Each test starts from the shared fixture's scratch save folder, so settings, history and
// autoexec written here last only for that test.
class ConsoleTest : public AppFixture {
protected:
    // app.ini as shipped, with the console switched on.
    void EnableConsole()
    {
        std::string ini = ReadFile(gameFolder + "data/app.ini");
        // The shipped setting has to be present; the replacement is exactly its ten characters
        // with 0 turned to 1. The result is written to the save folder, not the game folder, so
        // the build's data stays as shipped.
        const size_t at = ini.find("_CONSOLE=0");
        ASSERT_NE(at, std::string::npos);
        ini.replace(at, 10, "_CONSOLE=1");
        WriteFile(saveFolder() + "app.ini", ini);
    }
    CConsole* Console() const { return CConsole::Get(); }

    // A player at the main menu with the console on.
    void StartAtMenu()
    {
        EnableConsole();
        ASSERT_TRUE(Start());
        ASSERT_NE(Console(), nullptr);
        // These values are what later checks start from: 5 coins become 105 after the console
        // gives 100.
        auto ann = manager->CreatePlayer("Ann");
        manager->SetCurrentPlayer(ann);
        ann->coins = 5;
        ann->lives = 4;
        ann->untimed = 0;
        ASSERT_TRUE(ReachMenu());
    }
    // Every character as the window would deliver it: its key going down with the character, then up.
    void Type(const std::string& text)
    {
        for (char c : text) {
            hgeInputEvent down;
            down.type = INPUT_KEYDOWN;
            down.chr = static_cast<unsigned char>(c);
            // Lowercase letters map onto `HGEK_A` onward, while capitals, digits and space use
            // their own codes. Other characters, such as '.' or '(', arrive only through `chr`.
            if (c >= 'a' && c <= 'z')
                down.key = c - 'a' + HGEK_A;
            else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ')
                down.key = c;
            app->hge->Input_InjectEvent(down);
            hgeInputEvent up = down;
            up.type = INPUT_KEYUP;
            // The key-up carries no character, so nothing is typed twice. All keys go in before
            // the single frame below.
            up.chr = 0;
            app->hge->Input_InjectEvent(up);
        }
        Step();
    }
    // Opened if need be, the line typed and run.
    void Command(const std::string& line)
    {
        // The grave key toggles, so it is pressed only while the console is closed.
        if (!Console()->IsOpen())
            PressKey(HGEK_GRAVE);
        ASSERT_TRUE(Console()->IsOpen());
        Type(line);
        PressKey(HGEK_ENTER);
    }
    // What the last command printed or failed with; log rows mirrored meanwhile are left out.
    std::vector<CConsole::Line> Answer() const
    {
        const auto& lines = Console()->GetLines();
        std::vector<CConsole::Line> after;
        // Walks back from the newest line to the last command row, keeping only Output and Failure
        // rows. Inserting at the front restores their printed order.
        for (auto it = lines.rbegin(); it != lines.rend() && it->tone != CConsole::Tone::Command; ++it)
            if (it->tone == CConsole::Tone::Output || it->tone == CConsole::Tone::Failure)
                after.insert(after.begin(), *it);
        return after;
    }
    std::string AnswerText() const
    {
        std::string text;
        // Rows are joined with newlines, none before the first.
        for (const auto& line : Answer())
            text += (text.empty() ? "" : "\n") + line.text;
        return text;
    }
    bool Failed() const
    {
        for (const auto& line : Answer())
            if (line.tone == CConsole::Tone::Failure)
                return true;
        return false;
    }
    // From the menu to a running level, through the console.
    void PlayLevel(int level)
    {
        Command("game.level(" + std::to_string(level) + ")");
        ASSERT_FALSE(Failed()) << AnswerText();
        ASSERT_TRUE(RunUntilField()) << TarnTest::RecentLogRows();
        // Up to 400 frames, 20 game seconds, until the field has started and the play screen
        // reports timer kind 0.
        for (int i = 0; i < 400 && !(manager->fieldStarted && Play()->GetTimerKind() == 0); ++i)
            Step();
        ASSERT_TRUE(manager->fieldStarted);
    }
};

TEST_F(ConsoleTest, ClosedForPlayersUnlessTheSettingsAskForIt)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(CConsole::Get(), nullptr);
    ASSERT_TRUE(ReachMenu());
    // Neither key opens anything while the setting is off, and the menu stays in front.
    PressKey(HGEK_GRAVE);
    PressKey(HGEK_F12);
    Steps(5);
    EXPECT_EQ(CConsole::Get(), nullptr);
    EXPECT_NE(Find("MenuScreen"), nullptr);
}

TEST_F(ConsoleTest, EitherKeyOpensAndClosesItWithASlide)
{
    StartAtMenu();
    for (int key : {HGEK_GRAVE, HGEK_F12}) {
        PressKey(key);  // two frames of 0.05 s
        EXPECT_TRUE(Console()->IsOpen());
        EXPECT_GT(Console()->GetSlide(), 0.0f);
        EXPECT_LT(Console()->GetSlide(), 1.0f) << "it slides rather than jumps";
        Steps(3);
        EXPECT_FLOAT_EQ(Console()->GetSlide(), 1.0f) << "down after about 0.2 s";
        EXPECT_EQ(Console()->GetInput(), "") << "the key that opened it is not typed";
        PressKey(key);
        EXPECT_FALSE(Console()->IsOpen());
        Steps(3);
        EXPECT_FLOAT_EQ(Console()->GetSlide(), 0.0f);
    }
}

TEST_F(ConsoleTest, GivenCoinsShowOnTheCounterAndInTheProfile)
{
    StartAtMenu();
    PlayLevel(3);
    EXPECT_EQ(manager->GetCurrentLevel()->number, 3);
    // The P of the typed text must not pause the level behind the console.
    Command("print('paused? ' .. 1)");
    EXPECT_EQ(AnswerText(), "paused? 1");
    EXPECT_FALSE(Play()->IsGamePaused());
    Command("game.give('coins', 100)");
    EXPECT_FALSE(Failed()) << AnswerText();
    Steps(5);
    // 5 coins to start plus 100 given make 105, on the panel's counter as well as in the level's
    // data.
    EXPECT_EQ(manager->GetTempData().coins, 105);
    EXPECT_EQ(Play()->GetLevelScreen()->topPanel->GetCounterText(0), "105");
    Command("game.progress().coins");
    EXPECT_EQ(AnswerText(), "105");
    // The profile on disk, as the next start reads it.
    ASSERT_TRUE(StartAgain());
    auto ann = manager->FindPlayer("Ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_EQ(ann->coins, 105);
}

TEST_F(ConsoleTest, MistakesAreShownAndTheGameGoesOn)
{
    StartAtMenu();
    PlayLevel(2);
    struct Case {
        const char* line;
        const char* shown;  // a part of the failure row
    };
    const Case cases[] = {
        {"game.give('coins', 'many')", "bad argument #2 'count' to 'game.give' (integer expected, got string)"},
        {"game.give('pearls', 1)", "game.give: the kind is coins, corals, jewels, lives or score, not pearls"},
        {"error('boom')", "boom"},
        {"undefined_thing()", "attempt to call a nil value (global 'undefined_thing')"},
        {"this is not Lua", "syntax error"},
        {"while true do end", "stopped: the script ran longer than 250 ms"},
        {"exec('../app.ini')", "plain file name"},
        {"game.player('../Ann')", "is not a name a player can have"},
    };
    // The level's time used is taken before the mistakes. The level must keep running behind them.
    const float before = Field()->GetTimeUsed();
    for (const Case& c : cases) {
        Command(c.line);
        EXPECT_TRUE(Failed()) << c.line;
        EXPECT_NE(AnswerText().find(c.shown), std::string::npos) << c.line << " gave " << AnswerText();
        // A few frames after each failure show the field still standing.
        Steps(4);
        ASSERT_NE(Field(), nullptr) << c.line;
        Command("1 + 1");
        EXPECT_EQ(AnswerText(), "2") << "the console goes on after " << c.line;
    }
    // (A tutorial message may stop the level's clock on the way: it must have run at some point.)
    EXPECT_GT(Field()->GetTimeUsed(), before) << "the level runs on behind the console";
    Command("print(io, os.execute, require, package, debug)");
    // Every file, process and module access is nil in the console's Lua.
    EXPECT_EQ(AnswerText(), "nil\tnil\tnil\tnil\tnil");
    // Still 5: none of the failed give calls changed the coins.
    EXPECT_EQ(manager->GetTempData().coins, 5);
}

TEST_F(ConsoleTest, HistoryOutlivesTheRunAndTabCompletesBoundNames)
{
    StartAtMenu();
    PressKey(HGEK_GRAVE);
    Type("game.gi");
    PressKey(HGEK_TAB);
    // A single match is completed, with the opening parenthesis added.
    EXPECT_EQ(Console()->GetInput(), "game.give(");
    PressKey(HGEK_ESCAPE);
    EXPECT_EQ(Console()->GetInput(), "");
    Type("movie.p");
    PressKey(HGEK_TAB);
    EXPECT_EQ(Console()->GetInput(), "movie.p") << "two names start so: both are listed";
    EXPECT_EQ(Console()->GetLines().back().text, "movie.pause  movie.play  movie.position");
    PressKey(HGEK_ESCAPE);

    Command("1 + 1");
    EXPECT_EQ(AnswerText(), "2");
    Command("2 + 2");
    // Up walks the history newest first. Two Downs past the newest entry give an empty input.
    PressKey(HGEK_UP);
    EXPECT_EQ(Console()->GetInput(), "2 + 2");
    PressKey(HGEK_UP);
    EXPECT_EQ(Console()->GetInput(), "1 + 1");
    PressKey(HGEK_DOWN);
    PressKey(HGEK_DOWN);
    EXPECT_EQ(Console()->GetInput(), "");

    // Looking back: a page with PageUp, three rows a notch of the wheel, and down again.
    Command("for i = 1, 60 do print(i) end");
    PressKey(HGEK_PGUP);
    const int page = Console()->GetScroll();
    EXPECT_GT(page, 5);
    hgeInputEvent wheel;
    wheel.type = INPUT_MOUSEWHEEL;
    wheel.wheel = 1;
    app->hge->Input_InjectEvent(wheel);
    Step();
    // One notch of the wheel scrolls back exactly `kWheelRows` more rows.
    EXPECT_EQ(Console()->GetScroll(), page + CConsole::kWheelRows);
    PressKey(HGEK_PGDN);
    PressKey(HGEK_PGDN);
    EXPECT_EQ(Console()->GetScroll(), 0);

    ASSERT_TRUE(StartAgain());
    ASSERT_NE(Console(), nullptr);
    // Only commands that were run are in the saved history; completions cancelled with Escape are
    // not.
    EXPECT_EQ(Console()->GetHistory(), (std::vector<std::string>{"1 + 1", "2 + 2", "for i = 1, 60 do print(i) end"}));
    PressKey(HGEK_GRAVE);
    PressKey(HGEK_UP);
    PressKey(HGEK_UP);
    EXPECT_EQ(Console()->GetInput(), "2 + 2");
}

TEST_F(ConsoleTest, AMovieIsStartedPausedAndStoppedFromLua)
{
    StartAtMenu();
    PlayLevel(2);
    // Each C++ "\\\\" puts two backslashes into the Lua source, which Lua reads as one.
    Command("movie.play('data\\\\Video\\\\intro.ogg')");
    ASSERT_FALSE(Failed()) << AnswerText();
    // The answer is the movie entity's name, which is then used to find the entity.
    const std::string handle = AnswerText();
    auto* movie = dynamic_cast<Brannok::CMovieEntity*>(app->entities->Find(handle));
    ASSERT_NE(movie, nullptr) << handle;
    EXPECT_TRUE(movie->IsPlaying());
    Steps(10);
    const float played = movie->time;
    EXPECT_GT(played, 0.3f);
    Command("movie.pause()");
    Steps(10);
    // Ten frames after the pause, time has advanced by exactly one 0.05 s frame since it was read.
    EXPECT_FLOAT_EQ(movie->time, played + 0.05f) << "at most the frame of the Enter key before the pause";
    Command("movie.position()");
    EXPECT_NE(AnswerText().find("paused"), std::string::npos) << AnswerText();
    Command("movie.resume()");
    Command("movie.speed(2)");
    Steps(4);
    // Four frames at speed 2 give about 0.4 s of movie time, more than 0.3 s even before counting
    // the frames the commands took.
    EXPECT_GT(movie->time, played + 0.05f + 0.3f);
    Command("movie.stop()");
    Steps(2);
    EXPECT_EQ(app->entities->Find(handle), nullptr);
    Command("movie.position()");
    // A stopped movie reports position 0.0 and state none, and a pause with nothing playing fails.
    EXPECT_EQ(AnswerText(), "0.0\tnone");
    Command("movie.pause()");
    EXPECT_TRUE(Failed());
    Command("movie.play('data/Video/missing.ogg')");
    EXPECT_NE(AnswerText().find("cannot play"), std::string::npos) << AnswerText();
    ASSERT_NE(Field(), nullptr);
}

TEST_F(ConsoleTest, AutoexecRunsAtStartAndItsFaultsOnlyWarn)
{
    struct Case {
        const char* script;
        const char* row;  // in the log and, mirrored, in the console
        CConsole::Tone tone;
    };
    // Each case is a separate start with its own autoexec. Only the first case uses Start, because
    // `app` is still null then.
    const Case cases[] = {
        {"engine.log('autoexec says hello', 'warning')", "autoexec says hello", CConsole::Tone::Warning},
        {"this is not Lua", "autoexec.lua: ", CConsole::Tone::Warning},
        {"while true do end", "stopped", CConsole::Tone::Warning},
    };
    for (const Case& c : cases) {
        EnableConsole();
        WriteFile(saveFolder() + "autoexec.lua", c.script);
        if (app)
            ASSERT_TRUE(StartAgain());
        else
            ASSERT_TRUE(Start());
        ASSERT_NE(Console(), nullptr);
        bool seen = false;
        for (const auto& line : Console()->GetLines())
            seen = seen || (line.text.find(c.row) != std::string::npos && line.tone == c.tone);
        EXPECT_TRUE(seen) << c.script;
        EXPECT_NE(TarnTest::RecentLogRows().find(c.row), std::string::npos) << c.script;
        ASSERT_TRUE(ReachMenu()) << c.script;
    }
}

// The README's table of console functions is written from the bindings; MARELUNE_UPDATE_README=1
// rewrites it.
TEST_F(ConsoleTest, TheReadmeListsEveryBinding)
{
    EnableConsole();
    ASSERT_TRUE(Start());
    // The table is built in the order of the listed bindings: one row per signature and
    // description.
    std::string table = "| Function | What it does |\n|---|---|\n";
    for (const Brannok::ScriptBinding* b : Console()->Script().Listed())
        table += "| `" + b->Signature() + "` | " + b->description + " |\n";
    const std::string path = std::string(MARELUNE_SOURCE_DIR) + "/README.md";
    std::string readme = ReadFile(path);
    const std::string begin = "<!-- console functions: begin -->\n", end = "<!-- console functions: end -->";
    const size_t from = readme.find(begin), to = readme.find(end);
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    // The text between the two markers, taken without the begin marker.
    const std::string shown = readme.substr(from + begin.size(), to - from - begin.size());
    // The README is rewritten only when it differs and the variable is set. In that case the test
    // returns without comparing.
    if (shown != table && std::getenv("MARELUNE_UPDATE_README")) {
        readme.replace(from + begin.size(), shown.size(), table);
        WriteFile(path, readme);
        return;
    }
    EXPECT_EQ(shown, table) << "run the test with MARELUNE_UPDATE_README=1 to rewrite the README's table";
}

}  // namespace
