/** @file AppTestSupport.cpp Scratch folders, the headless system layer and key presses for the application tests. */
#include "app/AppTestSupport.h"

#include "fields/CFieldScreen.h"
#include "menus/CQuestionScreen.h"
#include "play/CPlayScreen.h"
#include "play/CTheGameScreen.h"
#include "profiles/SFieldRecord.h"

#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/CScreenEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/MessageBox.h"
#include "Engine/Paths.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace AppTest {

// `MARELUNE_GAME_DIR` must be a string literal, since it is joined to "/" at compile time. The
// slash lets callers append "data" directly.
std::string GameFolder() { return MARELUNE_GAME_DIR "/"; }

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    // The whole file is read as bytes. A file that cannot be opened leaves the stream failed, and
    // the result is an empty string.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes)
{
    // Parent folders are made first. `trunc` drops whatever the file held before.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

void LinkDataExcept(const std::string& from, const std::string& to, const std::string& replacedFolder)
{
    namespace fs = std::filesystem;
    fs::create_directories(to + "data");
    // Every entry of the build's data folder is linked except the replaced one. That one is copied
    // whole, so a test can overwrite its files without touching the build's data.
    for (const auto& entry : fs::directory_iterator(from + "data")) {
        if (entry.path().filename() == replacedFolder)
            fs::copy(entry.path(), to + "data/" + replacedFolder, fs::copy_options::recursive);
        else
            fs::create_directory_symlink(entry.path(), to + "data/" + entry.path().filename().string());
    }
}

TestApp::TestApp(std::pair<int, int> size, TarnFramework::CGameManager* gameManager) : desktop(size)
{
    UseGameManager(gameManager);
}

void AppFixture::SetUp()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "app-test-XXXXXX").string();
    // `mkdtemp` fills in the six X characters in place, which is why the pattern is a writable
    // string. If it fails, the assertion ends SetUp before anything else is set.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder = pattern + "/";
    gameFolder = GameFolder();
    ASSERT_TRUE(std::filesystem::is_directory(gameFolder + "data")) << gameFolder;
    Brannok::Paths::SetSaveRoots({folder + "home"});
    Brannok::GetLog().SetPath("");
    // Message boxes are collected as "caption: text" rows instead of being shown, so a test can
    // assert on them.
    Brannok::SetMessageBoxHandler([this](const std::string& text, const std::string& caption, Brannok::MessageIcon) {
        messageBoxes.push_back(caption + ": " + text);
    });
    manager = std::make_unique<TarnFramework::CGameManager>();
    // Screens reach the manager through the global accessor; they must see the application's.
    TarnFramework::UseGameManager(manager.get());
}

void AppFixture::TearDown()
{
    // The order is the reverse of Start: the application goes before the engine reference held
    // here. The manager is unhooked from the global accessor before it is destroyed.
    app.reset();
    if (held) {
        held->Release();
        held = nullptr;
    }
    TarnFramework::UseGameManager(nullptr);
    manager.reset();
    // Each global the engine keeps is put back, so the next test starts as a fresh process would.
    Brannok::CScreenEntity::SetSharedGameManager(nullptr);
    Brannok::GetLog().SetPath("");
    Brannok::SetMessageBoxHandler(nullptr);
    Brannok::Paths::Reset();
    Brannok::exitHandledByGame = 0;
    std::error_code ignored;
    // The `error_code` overload keeps a failed removal from throwing out of TearDown.
    std::filesystem::remove_all(folder, ignored);
}

bool AppFixture::Start(std::pair<int, int> desktop)
{
    Brannok::Paths::SetGameFolder(gameFolder);
    // Our reference keeps the headless setting on the instance the engine gets.
    held = hgeCreate(HGE_VERSION);
    // The setting is made before the application exists, so its Init already finds the instance
    // headless.
    held->System_SetStateBool(HGE_HEADLESS, headless);
    app = std::make_unique<TestApp>(desktop, manager.get());
    return app->Init();
}

bool AppFixture::StartAgain()
{
    app.reset();
    // The old engine reference is released before a new one is created by Start.
    if (held)
        held->Release();
    held = nullptr;
    // Field record kinds 1 to 5 are unregistered, so the new start has to register them again, as
    // a new process would.
    for (int kind = 1; kind <= 5; ++kind)
        TarnFramework::SFieldRecord::RegisterKind(kind, nullptr);
    manager = std::make_unique<TarnFramework::CGameManager>();
    TarnFramework::UseGameManager(manager.get());
    return Start();
}

// One engine frame of `dt` game seconds.
void AppFixture::Step(float dt) { app->hge->System_RunFrame(dt); }

void AppFixture::Steps(int count, float dt)
{
    for (int i = 0; i < count; ++i)
        Step(dt);
}

void AppFixture::PressKey(int key)
{
    hgeInputEvent down;
    down.type = INPUT_KEYDOWN;
    down.key = key;
    // Each injected event is followed by its own frame, so the game sees the key down and the key
    // up in separate frames.
    app->hge->Input_InjectEvent(down);
    Step();
    hgeInputEvent up = down;
    up.type = INPUT_KEYUP;
    app->hge->Input_InjectEvent(up);
    Step();
}

void AppFixture::Mouse(int type, float x, float y)
{
    hgeInputEvent event;
    event.type = type;
    // Every mouse event, even a move, carries the left button as its key.
    event.key = HGEK_LBUTTON;
    event.x = x;
    event.y = y;
    app->hge->Input_InjectEvent(event);
    Step();
}

void AppFixture::Click(float x, float y)
{
    // Three frames in all: the move, the press and the release.
    Mouse(INPUT_MOUSEMOVE, x, y);
    Mouse(INPUT_MBUTTONDOWN, x, y);
    Mouse(INPUT_MBUTTONUP, x, y);
}

Brannok::CEntity* AppFixture::Find(const std::string& name) const
{
    for (Brannok::CEntity* entity : app->entities->GetEntities()) {
        // Only live top-level entities count, so a child with the same name is skipped. The first
        // match in the entity list wins.
        if (entity->name == name && !entity->dead && !entity->parent)
            return entity;
    }
    return nullptr;
}

TarnFramework::CPlayScreen* AppFixture::Play() const
{
    return dynamic_cast<TarnFramework::CPlayScreen*>(Find("PlayScreen"));
}

TarnFramework::CFieldScreen* AppFixture::Field() const
{
    TarnFramework::CPlayScreen* play = Play();
    // Null when there is no play screen or it has no level screen yet.
    return play && play->GetLevelScreen() ? play->GetLevelScreen()->GetField() : nullptr;
}

bool AppFixture::RunUntilField(float seconds)
{
    // At most `seconds / 0.05` frames, for example 200 frames for the default 10 seconds.
    for (float t = 0; t < seconds && !Field(); t += 0.05f)
        Step();
    return Field() != nullptr;
}

void AppFixture::Answer(const std::string& question, bool yes)
{
    ASSERT_TRUE(RunUntil(question, 3)) << question;
    Steps(12);  // a window takes no answer while it fades in
    auto* screen = dynamic_cast<TarnFramework::CQuestionScreen*>(Find(question));
    ASSERT_NE(screen, nullptr);
    screen->OnPress(yes ? "YES" : "NO");
}

bool AppFixture::RunUntil(const std::string& screen, float seconds)
{
    for (float t = 0; t < seconds; t += 0.05f) {
        // The check comes before the step, so a screen already present costs no frame. The final
        // check covers the frame run last in the loop.
        if (Find(screen))
            return true;
        Step();
    }
    return Find(screen) != nullptr;
}

bool AppFixture::ReachMenu()
{
    // Each logo has to appear in this order and is then skipped with Space. Any logo that never
    // shows up fails the whole walk.
    for (const char* screen : {"Distr1LogoScreen", "DistrLogoScreen", "VornLogoScreen"}) {
        if (!RunUntil(screen))
            return false;
        PressKey(HGEK_SPACE);
    }
    if (!RunUntil("LoadScreen"))
        return false;
    // Space is pressed while the load screen stands, at most 200 times. Each press takes two
    // frames, so this is at most 20 game seconds.
    for (int i = 0; i < 200 && Find("LoadScreen") && !Find("MenuScreen"); ++i)
        PressKey(HGEK_SPACE);
    return RunUntil("MenuScreen");
}

}  // namespace AppTest
