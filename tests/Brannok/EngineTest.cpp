/** @file EngineTest.cpp Start-up and shut-down news in both logs, the callbacks, the configuration copy and the process entry. */
#include "EngineTestSupport.h"

#include "Engine/CFileReadException.h"
#include "Engine/CLog.h"
#include "Engine/EntityManager.h"
#include "Engine/ProcessEntry.h"

#include "StringManager.h"

#include <filesystem>
#include <typeinfo>

using namespace EngineTest;
using Brannok::CEngine;

namespace {

class EngineTest : public EngineFixture {};

// Records each frame's dt and counts renders and exit questions. Each callback returns false.
// `quit` is set once `stopAfter` frames have been recorded, which the Run test expects to end the
// loop after three frames.
class CountingEngine : public CEngine {
public:
    bool OnFrame(float dt) override
    {
        frameTimes.push_back(dt);
        if (static_cast<int>(frameTimes.size()) == stopAfter)
            quit = 1;
        return false;
    }
    bool OnRender() override
    {
        ++renders;
        return false;
    }
    bool OnExit() override
    {
        ++exitAsked;
        return false;
    }
    std::vector<float> frameTimes;
    int stopAfter = 3;
    int renders = 0;
    int exitAsked = 0;
};

}  // namespace

TEST_F(EngineTest, StartupAndShutdownNewsInBothLogsInOrder)
{
    // The lambda sets the version before start-up, so it appears in the production-name line of
    // both logs.
    StartEngine<CEngine>([](CEngine& e) { e.version = "1.0"; });
    ASSERT_TRUE(started);
    Step(0.01f);
    StopEngine();

    // The handler set in ScratchTest::SetUp records each box as "caption: text".
    EXPECT_EQ(messageBoxes, std::vector<std::string>{"Warning: Sound Card not detected. The game will continue without audio."});
    // LinesInOrder lets other lines sit between these, but not change their order.
    EXPECT_TRUE(LinesInOrder(ReadLines(folder + "app.log"),
                             {"Production name: Vorn Application ( version: 1.0 )", "----HINT: HGE is created.",
                              "----HINT: AudioManager is created.", "-WARNING: Audio device is NOT created.",
                              "-WARNING: Resource file is not used.", "----HINT: EntityManager is created.",
                              "----HINT: StringManager is created.", "----HINT: StringManager is destroyed.",
                              "----HINT: EntityManager is destroyed (0).", "----HINT: AudioManager is destroyed (0).",
                              "----HINT: HGE is destroyed."}));
    EXPECT_TRUE(LinesInOrder(LogRows(ReadFile(folder + "Log.html")),
                             {"Info: Production name: Vorn Application ( version: 1.0 )", "Info: HGE is created.",
                              "Info: AudioManager is created.", "Warning: Audio device is NOT created.",
                              "Warning: Resource file is not used.", "Info: EntityManager is created.",
                              "Info: StringManager is created.", "Info: StringManager is destroyed.",
                              "Info: EntityManager is destroyed: 0", "Info: AudioManager is destroyed: 0",
                              "Info: HGE is destroyed."}));
}

TEST_F(EngineTest, LeakedEntityIsCountedAtShutdown)
{
    StartEngine();
    // An entity never given to the manager is still counted at shutdown, as 1.
    auto* leaked = new Brannok::CEntity();  // never handed to the manager
    StopEngine();
    EXPECT_TRUE(LinesInOrder(LogRows(ReadFile(folder + "Log.html")), {"Info: EntityManager is destroyed: 1"}));
    EXPECT_TRUE(LinesInOrder(ReadLines(folder + "app.log"), {"----HINT: EntityManager is destroyed (1)."}));
    // Deleted only after the logs were read, so the count saw it alive.
    delete leaked;
}

TEST_F(EngineTest, EntitiesLeftInTheManagerAreDeletedAtShutdown)
{
    StartEngine();
    auto* parent = new ProbeEntity("p", nullptr);
    auto* child = new ProbeEntity("c", nullptr);
    child->SetParent(parent);
    // The child is adopted before its parent: deletion order must not matter.
    Entities().AddEntity(child);
    Step(0.01f);
    Entities().AddEntity(parent);
    Entities().PushScreen(parent);
    StopEngine();
    EXPECT_TRUE(LinesInOrder(LogRows(ReadFile(folder + "Log.html")), {"Info: EntityManager is destroyed: 0"}));
}

TEST_F(EngineTest, FrameTimeIsScaledAndQuitEndsTheLoop)
{
    auto* app = StartEngine<CountingEngine>();
    ASSERT_TRUE(started);
    // A scale of 0.5 turns the 0.1 s step into the 0.05 s that OnFrame receives.
    app->timeScale = 0.5f;
    Step(0.1f);
    ASSERT_EQ(app->frameTimes.size(), 1u);
    EXPECT_FLOAT_EQ(app->frameTimes[0], 0.05f);
    EXPECT_EQ(app->renders, 1);

    app->frameTimes.clear();
    app->timeScale = 1;
    // `frameTimes` was cleared, so the three entries come from Run alone.
    app->Run();  // the real loop, ended by quit from the third frame
    EXPECT_EQ(app->frameTimes.size(), 3u);
}

TEST_F(EngineTest, CloseRequestAsksTheApplicationOnlyOnceTheGameHandlesIt)
{
    auto* app = StartEngine<CountingEngine>();
    ASSERT_TRUE(started);
    // The engine's close callback is taken from the HGE state.
    hgeCallback exitCallback = app->hge->System_GetState(HGE_EXITFUNC);
    ASSERT_NE(exitCallback, nullptr);

    // With the flag at 0 the callback returns true without asking the application; with 1 it
    // returns OnExit's answer, false. The flag is a global, so it is put back to 0 at the end.
    Brannok::exitHandledByGame = 0;
    EXPECT_TRUE(exitCallback()) << "the window closes at once";
    EXPECT_EQ(app->exitAsked, 0);

    Brannok::exitHandledByGame = 1;
    EXPECT_FALSE(exitCallback()) << "the application's answer";
    EXPECT_EQ(app->exitAsked, 1);
    Brannok::exitHandledByGame = 0;
}

TEST_F(EngineTest, CursorWithoutAResourceManagerIsSkipped)
{
    auto* app = StartEngine<CountingEngine>();
    ASSERT_TRUE(started);
    // The cursor setting hides the system cursor. The frame after a mouse move must still render
    // once, even with no resource manager.
    ASSERT_TRUE(app->hge->System_GetState(HGE_HIDEMOUSE)) << "SysCursor 0 hides the system cursor";
    hgeInputEvent move;
    move.type = INPUT_MOUSEMOVE;
    move.x = 400;
    move.y = 300;
    app->hge->Input_InjectEvent(move);
    Step(0.01f);
    EXPECT_EQ(app->renders, 1);
}

TEST_F(EngineTest, DefaultConfigurationIsCopiedOnceAndNeverOverwritten)
{
    // The language number picks the string table through the LANGUAGES section.
    WriteFile(folder + "Other.txt", "[HGESTRINGTABLE]\nHELLO=\"Other hello\"\n");
    // app.ini maps Language=3 through its LANGUAGES section to Other.txt, whose HELLO string has
    // to be found after start-up.
    WriteFile(folder + "game/app.ini", "[SYSTEM]\nLanguage=3\n[LANGUAGES]\n3=" + folder + "Other.txt\n");
    StartEngine();
    ASSERT_TRUE(started);
    // The first start copies game/app.ini into the save folder.
    EXPECT_EQ(ReadFile(folder + "app.ini").substr(0, 8), "[SYSTEM]");
    ASSERT_NE(engine->strings->Lookup("HELLO"), nullptr);
    EXPECT_STREQ(engine->strings->Lookup("HELLO"), "Other hello");
    StopEngine();

    // The copy is edited by hand. The second start must keep it byte for byte, and with no
    // Language key the other table is not loaded.
    WriteFile(folder + "app.ini", "[SYSTEM]\nWindowed=1\n");
    StartEngine();
    EXPECT_EQ(ReadFile(folder + "app.ini"), "[SYSTEM]\nWindowed=1\n");
    EXPECT_EQ(engine->strings->Lookup("HELLO"), nullptr) << "no language: the default table, not the other one";
}

TEST_F(EngineTest, FailedStartupTearsDownOnlyWhatExists)
{
    // A missing pack file makes start-up fail before the EntityManager exists.
    StartEngine<CEngine>([this](CEngine& e) { e.packFile = folder + "no-such-pack.zip"; });
    EXPECT_FALSE(started);
    EXPECT_EQ(engine->entities, nullptr);
    StopEngine();
    const auto rows = LogRows(ReadFile(folder + "Log.html"));
    // The error is followed only by the AudioManager and HGE teardown rows; no row mentions
    // EntityManager.
    EXPECT_TRUE(LinesInOrder(rows, {"Error: Error ResPack attaching.", "Info: AudioManager is destroyed: 0",
                                    "Info: HGE is destroyed."}));
    for (const std::string& row : rows)
        EXPECT_EQ(row.find("EntityManager"), std::string::npos) << row;
    EXPECT_TRUE(LinesInOrder(ReadLines(folder + "app.log"), {"ERORR: Error ResPack attaching."}));
}

TEST_F(EngineTest, ExceptionsReachingTheEntryBecomeOneErrorRowAndExitCodeOne)
{
    Brannok::GetLog().SetPath(folder + "Log.html");
    Brannok::GetLog().OpenRun();
    struct Case {
        std::function<void()> thrower;
        std::string row;
    };
    // Each thrown type maps to one fixed Error row, and a non-standard value such as 42 gets the
    // generic row. The CFileReadException row spans three lines.
    const Case cases[] = {
        {[] { throw std::bad_alloc(); }, "Error: std::bad_alloc: std::bad_alloc"},
        {[] { throw std::bad_cast(); }, "Error: std::bad_cast: std::bad_cast"},
        {[] { throw Brannok::CFileReadException("(134)"); },
         "Error: CFileReadError: (134)\nSome files are corrupt.\nReinstalling application will help resolve the problem."},
        {[] { throw std::runtime_error("boom"); }, "Error: std::exception: boom"},
        {[] { throw 42; }, "Error: Unexpected fatal error"},
    };
    for (const Case& c : cases) {
        // The lambda returns an int, as RunGuarded expects, but never gets to return it here.
        // Every case must yield kExitFailure.
        EXPECT_EQ(Brannok::RunGuarded([&] {
                      c.thrower();
                      return 0;
                  }),
                  Brannok::kExitFailure);
        EXPECT_EQ(LogRows(ReadFile(folder + "Log.html")).back(), c.row);
    }
    // A normal return is passed through unchanged.
    EXPECT_EQ(Brannok::RunGuarded([] { return Brannok::kExitSuccess; }), Brannok::kExitSuccess);
}

namespace {

// Starts, then fails the way a missing data file does.
struct ThrowingApp : CEngine {
    // Init runs Startup and then throws, so the engine is half started when the exception leaves.
    explicit ThrowingApp(const std::string& folder) { saveFolder = folder; }
    bool Init()
    {
        Startup();
        throw Brannok::CFileReadException("(134)");
    }
};

}  // namespace

TEST_F(EngineTest, ApplicationIsDestroyedWhileTheExceptionUnwinds)
{
    // The held headless instance is the one the app's HGE will use; it is released only after
    // RunGuarded returns.
    HGE* held = hgeCreate(HGE_VERSION);
    held->System_SetStateBool(HGE_HEADLESS, true);
    const int code = Brannok::RunGuarded([this] {
        ThrowingApp app(folder);
        app.Init();
        return 0;
    });
    held->Release();
    EXPECT_EQ(code, Brannok::kExitFailure);
    // The app is destroyed during unwinding: "HGE is destroyed" comes before the error row, and no
    // instance is left afterwards.
    EXPECT_TRUE(LinesInOrder(LogRows(ReadFile(folder + "Log.html")),
                             {"Info: HGE is destroyed.", "Error: CFileReadError: (134)\nSome files are corrupt.\n"
                                                         "Reinstalling application will help resolve the problem."}));
    EXPECT_EQ(CEngine::GetInstance(), nullptr);
}
