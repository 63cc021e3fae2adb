/** @file PlayTestSupport.cpp The headless engine, the test levels and the scripted board of the play-flow tests. */
#include "play/PlayTestSupport.h"

#include "manager/CGameManager.h"
#include "match3/level/CMatch3Screen.h"
#include "play/CFieldListener.h"
#include "profiles/SFieldRecord.h"

#include "Engine/CLog.h"
#include "Engine/CScreenEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/MessageBox.h"
#include "Engine/Paths.h"

#include <filesystem>
#include <fstream>

using namespace TarnFramework;

namespace PlayTest {

namespace {

// The HGE interface the current test holds. SetUp releases any one still held before it creates a
// new one, and TearDown releases it and sets it back to null, so at most one exists at a time.
HGE* heldSystem = nullptr;

std::string LevelFolder()
{
    // A function-local static runs its initialiser once per process, so every test shares one
    // folder and its seven level files. mkdtemp replaces the Xs in the buffer of pattern itself,
    // so on success pattern names the new folder. On failure the files go straight into /tmp/.
    static std::string made = [] {
        std::string pattern = (std::filesystem::temp_directory_path() / "play-levels-XXXXXX").string();
        std::string result = ::mkdtemp(pattern.data()) ? pattern + "/" : std::string("/tmp/");
        for (int n = 1; n <= 7; ++n) {
            std::ofstream out(result + "level" + std::to_string(n) + ".xml");
            // Odd numbers get "replace" and even numbers "click", so levels 1, 3, 5 and 7 are one
            // type and 2, 4 and 6 the other. The active string has twelve characters, one for each
            // cell of the 4 by 3 field.
            out << "<?xml version=\"1.0\"?>\n<match3 type=\"" << (n % 2 ? "replace" : "click") << "\">\n"
                << "<field x=\"150\" y=\"120\" c=\"4\" r=\"3\"><active>000000000000</active></field>\n"
                << "<time>60</time>\n</match3>\n";
        }
        return result;
    }();
    return made;
}

}  // namespace

// Any number gives a path, but only numbers 1 to 7 have a file behind it.
std::string LevelFile(int number) { return LevelFolder() + "level" + std::to_string(number) + ".xml"; }

CScriptedField::CScriptedField(const std::string& fieldName, CFieldListener* fieldListener, int fieldKind)
    : CFieldScreen(fieldName, fieldListener), kind(fieldKind)
{
}

void CScriptedField::Update(float dt)
{
    // The base update runs first. The field then reports its start once, on its first update, and
    // only if it has a listener.
    CFieldScreen::Update(dt);
    if (!started) {
        started = true;
        if (listener)
            listener->OnFieldStarted();
    }
    // Frame time is added to the time used only while counting is false.
    if (!counting)
        AddTimeUsed(dt);
}

bool CScriptedField::IsLevelComplete()
{
    // A skip is used up once it is read. A test sets skipRequest, the next poll clears it, marks
    // the field skipped and reports the level complete. Without a skip the level never completes.
    CGameManager& manager = GetGameManager();
    if (manager.skipRequest) {
        manager.skipRequest = false;
        skipped = true;
        return true;
    }
    return false;
}

std::shared_ptr<SFieldRecord> CScriptedField::GetRecord()
{
    // Only the shared part of a record is filled. The fixture registers plain SFieldRecord readers
    // for kinds 1 and 2, so such a record can be read back.
    auto record = std::make_shared<SFieldRecord>();
    FillRecord(*record);
    return record;
}

void CScriptedField::RestoreRecord(const std::shared_ptr<SFieldRecord>& record)
{
    // restored is set even for a null record, so a test can see that a restore was attempted even
    // when there was nothing to restore.
    if (record)
        RestoreBase(*record);
    restored = true;
}

// Each test gets its own temporary folder for saves and game data. The empty handler swallows
// message boxes so that no dialog can stop a headless run.
void PlayFixture::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "play-test-XXXXXX").string();
    // An ASSERT that fails in SetUp returns from SetUp at once, so nothing below runs on a failed
    // mkdtemp.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    folder = pattern + "/";
    std::filesystem::create_directories(folder + "game/data");
    Brannok::Paths::SetSaveRoots({folder + "home"});
    Brannok::Paths::SetGameFolder(folder + "game");
    Brannok::GetLog().SetPath("");
    Brannok::SetMessageBoxHandler([](const std::string&, const std::string&, Brannok::MessageIcon) {});

    if (heldSystem)
        heldSystem->Release();
    heldSystem = hgeCreate(HGE_VERSION);
    // Headless mode is set before the engine starts up, and saveFolder before Startup.
    heldSystem->System_SetStateBool(HGE_HEADLESS, true);
    engine = std::make_unique<Brannok::CEngine>();
    engine->saveFolder = folder;
    ASSERT_TRUE(engine->Startup());

    CGameManager& manager = GetGameManager();
    // Levels are added only when the manager has none. A manager that already holds the seven
    // levels from an earlier test keeps them, and they are not added twice.
    if (manager.GetLevelCount() == 0) {
        for (int n = 1; n <= kLevels; ++n) {
            auto level = std::make_shared<SLevelInfo>();
            level->name = std::to_string(n);
            level->file = LevelFile(n);
            level->number = n;
            manager.AddLevel(level);
        }
    }
    manager.SetSaveFolder(folder);
    manager.LoadScores();
    // Clearing skipRequest keeps a skip left over from an earlier test from completing the first
    // field of this one.
    manager.skipRequest = false;

    RegisterMatch3Mode();
    // A swap level gets the swap field name and kind 1, and any other level gets the click name
    // and kind 2. These are the kinds whose record readers are registered just below.
    CMatch3Screen::SetFieldFactory([](CMatch3Screen& screen, const SMatch3Level& level) -> CFieldScreen* {
        auto* field = new CScriptedField(level.swapVariant ? CMatch3Screen::kSwapFieldName
                                                           : CMatch3Screen::kClickFieldName,
                                         &screen, level.swapVariant ? 1 : 2);
        field->SetParent(&screen);
        field->SetDepth(CMatch3Screen::kFieldDepth);
        field->SetPosition(level.x, level.y);
        Brannok::CEngine::GetInstance()->entities->AddEntity(field);
        return field;
    });
    for (int kind : {1, 2})
        SFieldRecord::RegisterKind(kind, [] { return std::make_shared<SFieldRecord>(); });
    // Each opener records the screen name and the place it is given. Only PauseScreen gets a real
    // entity; the others return nullptr. The lambdas capture this, so TearDown must clear them
    // before the fixture goes away.
    for (const std::string& screenName : openerNames) {
        CPlayScreen::SetScreenOpener(screenName,
                                     [this, screenName](CPlayScreen& from, float layer, int place) -> Brannok::CEntity* {
                                         opened.push_back(screenName);
                                         places[screenName] = place;
                                         return screenName == "PauseScreen" ? PlainPause(from, layer) : nullptr;
                                     });
    }
}

// A plain screen stands for the pause screen, so that a pause has something to hold and to close.
Brannok::CEntity* PlayFixture::PlainPause(CPlayScreen& from, float layer)
{
    auto* plain = new Brannok::CScreenEntity("PauseScreen", &from);
    plain->SetParent(&from);
    plain->SetLayer(layer);
    engine->entities->AddEntity(plain);
    return plain;
}

void PlayFixture::TearDown()
{
    // The hooks that capture the fixture are cleared first. Players are deleted from a copy of the
    // list, because DeletePlayer changes the list being walked.
    for (const std::string& screenName : openerNames)
        CPlayScreen::SetScreenOpener(screenName, nullptr);
    CMatch3Screen::SetFieldFactory(nullptr);
    for (int kind : {1, 2})
        SFieldRecord::RegisterKind(kind, nullptr);
    CGameManager& manager = GetGameManager();
    for (const auto& player : std::vector(manager.GetPlayers()))
        manager.DeletePlayer(player->name);
    manager.SetCurrentPlayer(nullptr);
    play = nullptr;
    // The engine is reset before the HGE interface is released. The folder is removed with an
    // error_code, so a failed removal does not throw out of TearDown.
    engine.reset();
    if (heldSystem) {
        heldSystem->Release();
        heldSystem = nullptr;
    }
    Brannok::SetMessageBoxHandler(nullptr);
    Brannok::Paths::Reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void PlayFixture::Step(float dt) { engine->hge->System_RunFrame(dt); }

void PlayFixture::Run(float seconds, float dt)
{
    // Stopping half a step short keeps float drift from adding an extra frame. For Run(2.1f) with
    // dt 0.01, t runs from 0 to 2.09, which is 210 frames.
    for (float t = 0; t < seconds - dt / 2; t += dt)
        Step(dt);
}

void PlayFixture::Mouse(int type, float x, float y)
{
    hgeInputEvent event;
    event.type = type;
    event.key = HGEK_LBUTTON;
    event.x = x;
    event.y = y;
    engine->hge->Input_InjectEvent(event);
    Step();
}

void PlayFixture::Key(int key)
{
    // The press and the release each get their own frame, so the game sees the key down in one
    // frame and up in the next.
    hgeInputEvent down;
    down.type = INPUT_KEYDOWN;
    down.key = key;
    engine->hge->Input_InjectEvent(down);
    Step();
    hgeInputEvent up = down;
    up.type = INPUT_KEYUP;
    engine->hge->Input_InjectEvent(up);
    Step();
}

std::shared_ptr<SPlayerInfo> PlayFixture::NewPlayer(const std::string& playerName, bool timed, int level)
{
    CGameManager& manager = GetGameManager();
    // The player is made current before SetLevel and LoadTempData, so both act on it. A timed
    // player gets untimed 0, an untimed one gets 1.
    auto player = manager.CreatePlayer(playerName);
    EXPECT_TRUE(player);
    manager.SetCurrentPlayer(player);
    player->untimed = timed ? 0 : 1;
    manager.SetLevel(level);
    manager.LoadTempData();
    return player;
}

CPlayScreen* PlayFixture::StartPlay(const std::string& file)
{
    // The screen is kept in play so that Field can reach its board.
    play = new CPlayScreen(file);
    engine->entities->AddEntity(play);
    return play;
}

CScriptedField* PlayFixture::Field() const
{
    // This is null when there is no play screen, when the screen has no level screen yet, or when
    // the field is not a CScriptedField.
    return play && play->GetLevelScreen() ? dynamic_cast<CScriptedField*>(play->GetLevelScreen()->GetField())
                                          : nullptr;
}

// 2.1 seconds is 210 frames of 0.01.
void PlayFixture::PlayIntro() { Run(2.1f); }

}  // namespace PlayTest
