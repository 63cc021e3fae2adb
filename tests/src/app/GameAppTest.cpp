/** @file GameAppTest.cpp Start-up of the game application: defaults copied once, the data check, the first screen, window mode, the close request. */
#include "app/AppTestSupport.h"
#include "data/TestSupport.h"

#include "app/GameFolder.h"
#include "data/CLevelParser.h"
#include "dialogs/CHintScreen.h"
#include "dialogs/CNewPowerupScreen.h"
#include "hidden/CHiddenField.h"
#include "menus/MenuLinks.h"
#include "play/CPlayScreen.h"
#include "profiles/SFieldRecord.h"

#include "Engine/AudioManager.h"
#include "Engine/CLog.h"
#include "Engine/EntityManager.h"
#include "Engine/ProcessEntry.h"
#include "Engine/Paths.h"

#include "StringManager.h"

#include <filesystem>
#include <vector>

namespace fs = std::filesystem;
using namespace AppTest;

namespace {

class GameAppTest : public AppFixture {};

TEST_F(GameAppTest, InitOpensTheFirstLogoAndHandsCloseRequestsToTheWindowUntilTheMenu)
{
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->saveFolder, saveFolder());
    EXPECT_EQ(app->title, "Marelune 3");
    EXPECT_GT(manager->GetLevelCount(), 0);
    EXPECT_EQ(manager->quitWithoutAsking, 1);
    EXPECT_EQ(Brannok::exitHandledByGame, 0);
    EXPECT_NE(app->audio->FindMusic("Intro"), nullptr);
    // The effects are first heard at the menu: the first logo does not wait for their files.
    EXPECT_EQ(app->audio->FindSound("JwlFind2"), nullptr);
    Step();
    auto* logo = Find("Distr1LogoScreen");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->layer, 1);
    Steps(10);
    EXPECT_NE(app->audio->FindSound("JwlFind2"), nullptr);
    EXPECT_NE(app->audio->FindSound("PlanetsReset"), nullptr);
    // Defaults reached the save folder.
    EXPECT_TRUE(fs::exists(saveFolder() + "app.ini"));
    EXPECT_TRUE(fs::exists(saveFolder() + "scores.hsc"));
}

// A level file or a stored field of a kind nobody registered would only show up as an error row in play.
TEST_F(GameAppTest, EveryLevelModeAndStoredFieldKindIsRegisteredAtStart)
{
    ASSERT_TRUE(Start());
    for (const char* mode : TarnFramework::CLevelParser::kModes) {
        auto reader = TarnFramework::CLevelParser::RegisterMode(mode, nullptr);
        EXPECT_TRUE(reader) << mode;
        TarnFramework::CLevelParser::RegisterMode(mode, reader);
    }
    for (int kind = 1; kind <= 5; ++kind) {
        EXPECT_TRUE(TarnFramework::SFieldRecord::Create(kind)) << "record of kind " << kind;
        auto restore = TarnFramework::CPlayScreen::SetRestoreFactory(kind, nullptr);
        EXPECT_TRUE(restore) << "restoring kind " << kind;
        TarnFramework::CPlayScreen::SetRestoreFactory(kind, restore);
    }
}

TEST_F(GameAppTest, ExistingSettingsAndScoresAreNeverReplacedByTheDefaults)
{
    const std::string ini = "[SYSTEM]\nWindowed=1\nMusicVolume=0.25\n";
    const std::string scores = "not the default table";
    WriteFile(saveFolder() + "app.ini", ini);
    WriteFile(saveFolder() + "scores.hsc", scores);
    ASSERT_TRUE(Start());
    EXPECT_EQ(ReadFile(saveFolder() + "app.ini"), ini);
    EXPECT_EQ(ReadFile(saveFolder() + "scores.hsc"), scores);
    EXPECT_FLOAT_EQ(app->hge->Ini_GetFloat("SYSTEM", "MusicVolume", 0), 0.25f);
    // Settings older than the languages still offer all of them, from the shipped defaults.
    EXPECT_EQ(app->Languages(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_TRUE(app->SetLanguage(2));
    EXPECT_STREQ(app->strings->Lookup("PLAY"), "Jouer");
}

// XDG_DATA_HOME naming a file (or HOME unset, a read-only or full disk): the saves go
// to a private folder outside the game, and the player is told where and why.
TEST_F(GameAppTest, AnUnusableSaveFolderIsReplacedAndThePlayerIsToldWhereAndWhy)
{
    WriteFile(folder + "a-file", "not a folder");
    Brannok::Paths::SetSaveRoots({folder + "a-file"});
    Brannok::Paths::SetFallbackSaveRoot(folder + "temp");
    const std::string shippedIni = ReadFile(gameFolder + "data/app.ini");
    const std::string shippedScores = ReadFile(gameFolder + "data/scores.hsc");
    ASSERT_TRUE(Start());
    EXPECT_EQ(app->saveFolder, folder + "temp/");
    const std::string notice = "Progress is saved in " + folder + "temp/ because " + folder +
                               "a-file/: Not a directory. Files in that folder may be removed when the computer "
                               "restarts.";
    EXPECT_EQ(messageBoxes, std::vector<std::string>{"Save folder: " + notice});
    EXPECT_NE(ReadFile(folder + "temp/Log.html").find(notice), std::string::npos);
    app->Shutdown();
    app.reset();
    EXPECT_TRUE(fs::exists(folder + "temp/scores.hsc"));
    EXPECT_TRUE(fs::exists(folder + "temp/app.ini"));
    for (const char* name : {"Log.html", "app.log", "writetest.dat"}) {
        EXPECT_FALSE(fs::exists(gameFolder + name)) << name;
        EXPECT_FALSE(fs::exists(gameFolder + "data/" + name)) << name;
    }
    EXPECT_EQ(ReadFile(gameFolder + "data/app.ini"), shippedIni);
    EXPECT_EQ(ReadFile(gameFolder + "data/scores.hsc"), shippedScores);
}

TEST_F(GameAppTest, CloseAfterTheMenuStoresNothingAsksNothingAndEndsAtTheNextFrame)
{
    ASSERT_TRUE(Start());
    ASSERT_TRUE(ReachMenu());
    EXPECT_EQ(Brannok::exitHandledByGame, 1);
    EXPECT_FALSE(app->OnExit());  // the window stays for one more frame
    EXPECT_EQ(app->quit, 1);
    EXPECT_EQ(Find("Q_EXIT"), nullptr);
    app->Shutdown();
    EXPECT_TRUE(fs::exists(saveFolder() + "scores.hsc"));
}

TEST_F(GameAppTest, SmallDesktopForcesFullScreenOnceAndRefusesAWindow)
{
    WriteFile(saveFolder() + "app.ini", "[SYSTEM]\nWindowed=1\n");
    ASSERT_TRUE(Start({800, 600}));
    EXPECT_EQ(app->windowTooBig, 1);
    EXPECT_FALSE(app->hge->System_GetState(HGE_WINDOWED));
    ASSERT_EQ(messageBoxes.size(), 1u);
    EXPECT_NE(messageBoxes[0].find("full screen"), std::string::npos) << messageBoxes[0];
    EXPECT_FALSE(TarnFramework::CGameApp::MayToggleWindowMode());
    app->SetFullscreen(false);
    EXPECT_FALSE(app->hge->System_GetState(HGE_WINDOWED));
    // Focus coming back with the same small desktop does not warn again.
    app->OnFocusGain();
    EXPECT_EQ(messageBoxes.size(), 1u);
}

TEST_F(GameAppTest, UprightDesktopNeverForcesFullScreen)
{
    WriteFile(saveFolder() + "app.ini", "[SYSTEM]\nWindowed=1\n");
    ASSERT_TRUE(Start({600, 800}));
    EXPECT_TRUE(app->hge->System_GetState(HGE_WINDOWED));
    EXPECT_TRUE(messageBoxes.empty());
    app->SetFullscreen(true);
    EXPECT_TRUE(app->hge->System_GetState(HGE_WINDOWED));
    app->OnFocusGain();
    EXPECT_TRUE(messageBoxes.empty());
}

TEST_F(GameAppTest, MissingOrBrokenDataFileEndsWithExitCodeOneAndLeavesProfilesAlone)
{
    constexpr const char* kDataRow = "CFileReadError: .\\src\\GameApp(134)\nSome files are corrupt.\n"
                                     "Reinstalling application will help resolve the problem.";
    // The start-up group holds the logos, the loading screen and the font of every button.
    constexpr const char* kResourceRow = "Init resource group is NOT loaded.";
    struct Case {
        const char* folder;
        const char* file;
        const char* contents;  // null: the file is removed
        const char* row;
        bool box;  // the player sees a message box
    } cases[] = {
        {"Location", "levels.xml", nullptr, kDataRow, false},
        {"Level", "tokens.xml", "<tokens><token><res_type>1</res", kDataRow, false},
        {"Fish", "fish.xml", "<fishes><fish kind=\"0\"/></fishes>", kDataRow, false},
        {"Resource", "main.res", nullptr, kResourceRow, true},
        {"Resource", "main.res", "\x9e\x01\xfa{\x7f}Sprite\xc3\x28=\xff\xfe\x80\x81", kResourceRow, true},
        {"Resource", "main.res", "; Marelune 3 resource script\nInclude \"data\\Reso", kResourceRow, true},
        {"Fonts", "Main.fnt", "[HGEFONT]\nBitmap=Ma", kResourceRow, true},
    };
    // A good profile and score table that must survive byte for byte.
    TarnFramework::CGameManager writer;
    writer.SetSaveFolder(saveFolder());
    fs::create_directories(saveFolder());
    auto ann = writer.CreatePlayer("Ann");
    ann->score = 4242;
    ASSERT_TRUE(writer.SavePlayer(writer.GetProfilePath("Ann"), ann));
    ASSERT_TRUE(writer.SaveScores());
    const std::string profile = ReadFile(saveFolder() + "Ann.dat");
    const std::string table = ReadFile(saveFolder() + "scores.hsc");

    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string game = folder + "game-" + std::to_string(&c - cases) + "/";
        LinkDataExcept(GameFolder(), game, c.folder);
        const std::string target = game + "data/" + c.folder + "/" + c.file;
        if (c.contents)
            WriteFile(target, c.contents);
        else
            fs::remove(target);
        gameFolder = game;
        manager = std::make_unique<TarnFramework::CGameManager>();
        messageBoxes.clear();
        const int code = Brannok::RunGuarded([&] { return Start() ? Brannok::kExitSuccess : Brannok::kExitFailure; });
        EXPECT_EQ(code, Brannok::kExitFailure);
        const std::string rows = TarnTest::RecentLogRows();
        const size_t run = rows.rfind("Production name: ");
        ASSERT_NE(run, std::string::npos) << rows;
        EXPECT_NE(rows.find(c.row, run), std::string::npos) << rows.substr(run);
        if (c.box) {
            ASSERT_EQ(messageBoxes.size(), 1u);
            EXPECT_NE(messageBoxes[0].find("Initialization fail.: The game's pictures and fonts could not be read"),
                      std::string::npos)
                << messageBoxes[0];
        }
        app.reset();
        held->Release();
        held = nullptr;
        EXPECT_EQ(ReadFile(saveFolder() + "Ann.dat"), profile);
        EXPECT_EQ(ReadFile(saveFolder() + "scores.hsc"), table);
    }
}

// The scene's zone only asks for the window; the game has to give it one, or the power-up arrives unannounced.
TEST_F(GameAppTest, APowerupWonInASceneIsAnnouncedByItsWindow)
{
    ASSERT_TRUE(Start());
    auto opener = TarnFramework::CHiddenField::SetPowerupOpener(nullptr);
    TarnFramework::CHiddenField::SetPowerupOpener(opener);
    ASSERT_TRUE(opener);
    opener(1);
    Step();
    auto* window = dynamic_cast<TarnFramework::CNewPowerupScreen*>(Find(TarnFramework::CNewPowerupScreen::kName));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(app->entities->GetTopScreen(), window) << "it takes the keys until OK";
    EXPECT_NE(TarnFramework::CDialogScreen::Text("HELP_POWERUP_1"), "HELP_POWERUP_1");
}

// Without any of its words the game still runs and shows the keys, but the log has to say why.
TEST_F(GameAppTest, AStringTableThatCannotBeReadIsAnErrorRowAndTheGameStillStarts)
{
    for (const char* contents : {static_cast<const char*>(nullptr), "Welcome to the reef"}) {
        SCOPED_TRACE(contents ? "damaged" : "removed");
        const std::string game = folder + (contents ? "damaged/" : "removed/");
        LinkDataExcept(GameFolder(), game, "Text");
        // The chosen language's table and the one the game falls back on.
        for (const char* name : {"English.txt", "Strings.txt"}) {
            const std::string table = game + "data/Text/" + name;
            if (contents)
                WriteFile(table, contents);
            else
                fs::remove(table);
        }
        gameFolder = game;
        manager = std::make_unique<TarnFramework::CGameManager>();
        ASSERT_TRUE(Start());
        const std::string rows = TarnTest::RecentLogRows();
        const size_t run = rows.rfind("Production name: ");
        ASSERT_NE(run, std::string::npos) << rows;
        EXPECT_NE(rows.find("The string table cannot be read: data\\Text\\Strings.txt", run), std::string::npos)
            << rows.substr(run);
        app->Shutdown();
        app.reset();
        held->Release();
        held = nullptr;
    }
}

TEST_F(GameAppTest, MessageWindowTextsStayAboveTheirOkButton)
{
    ASSERT_TRUE(Start());
    // The damaged-profile notice first: its last word used to sit under OK.
    for (const char* key : {"SOME_PROFILES_WERE_CORRUPTED", "LEVEL_UNREADABLE", "MSG_ONLY_ONE_BUY", "NOT_ENOUGH_RES",
                            "HELP_LM_GENERAL", "HELP_TOOL_OBSTACLE", "HELP_CRAB_MOTION", "HELP_PANELS"}) {
        SCOPED_TRACE(key);
        auto* hint = dynamic_cast<TarnFramework::CHintScreen*>(TarnFramework::MenuLinks::OpenHint(key, 50, 0));
        ASSERT_NE(hint, nullptr);
        const auto layout = hint->LayOutText();
        ASSERT_EQ(layout.lines.size(), 1u);
        EXPECT_GE(layout.lines[0], 1);
        EXPECT_LE(layout.bottom, hint->ButtonTop());
        EXPECT_GE(layout.top, hint->centre.y - 120) << "above the window";
        EXPECT_GE(layout.scale, 0.6f);
        hint->Kill();
        Step();
    }
}

TEST(GameFolderTest, DataBesideTheProgramWinsOverTheInstalledShareFolder)
{
    TarnTest::ScratchFolder scratch;
    const std::string root = scratch.Folder();
    fs::create_directories(root + "bin");
    fs::create_directories(root + "share/marelune3/data");
    EXPECT_EQ(TarnFramework::ChooseGameFolder(root + "bin/"), root + "share/marelune3/");
    fs::create_directories(root + "bin/data");
    EXPECT_EQ(TarnFramework::ChooseGameFolder(root + "bin/"), root + "bin/");
    // Neither: the program's own folder, where the data check will report what is missing.
    fs::create_directories(root + "elsewhere/bin");
    EXPECT_EQ(TarnFramework::ChooseGameFolder(root + "elsewhere/bin/"), root + "elsewhere/bin/");
}

}  // namespace
