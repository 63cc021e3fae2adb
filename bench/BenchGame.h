/** @file BenchGame.h What the benchmarks that play a level share: their arguments, folders, the start to a bare menu, a player. */
#pragma once

#include "BenchApp.h"
#include "app/CGameApp.h"
#include "manager/CGameManager.h"
#include "match3/CReplaceField.h"
#include "play/CPlayScreen.h"
#include "play/CTheGameScreen.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/MessageBox.h"
#include "Engine/Paths.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace BenchGame {

// The data the build made, the saves in a scratch folder, no message box waiting for a click.
inline void UseFolders(const std::filesystem::path& saves)
{
    Brannok::Paths::SetGameFolder(MARELUNE_GAME_DIR);
    Brannok::Paths::SetSaveRoots({(saves / "home").string()});
    Brannok::SetMessageBoxHandler([](const std::string&, const std::string&, Brannok::MessageIcon) {});
}

// From the first logo to the main menu, skipping with clicks; then everything goes, as when a level opens.
inline void ReachBareMenu(TarnFramework::CGameApp& app, float frame)
{
    HGE* hge = app.hge;
    for (int frames = 0; !BenchApp::Exists(app, "MenuScreen") && frames < 10000; ++frames) {
        if (frames % 2 == 0)
            BenchApp::Click(hge);
        hge->System_RunFrame(frame);
    }
    for (Brannok::CEntity* entity : std::vector(app.entities->GetEntities()))
        if (!entity->parent)
            entity->Kill();
    hge->System_RunFrame(frame);
}

// "--shots DIR [more...]": pictures go to DIR; the words after it, when given, stand for the defaults.
struct ShotArgs {
    bool shots = false;
    std::string folder;
    std::vector<std::string> more;

    std::string More(size_t index, const std::string& otherwise) const
    {
        return index < more.size() ? more[index] : otherwise;
    }
};

inline ShotArgs ReadShotArgs(int argc, char** argv)
{
    ShotArgs args;
    args.shots = argc >= 3 && std::string(argv[1]) == "--shots";
    if (args.shots) {
        args.folder = argv[2];
        args.more.assign(argv + 3, argv + argc);
    }
    return args;
}

// A save folder of this run under the temporary folder.
inline std::filesystem::path ScratchFolder(const std::string& bench)
{
    const std::filesystem::path saves = std::filesystem::temp_directory_path() / (bench + "-" + std::to_string(getpid()));
    std::filesystem::create_directories(saves);
    return saves;
}

// The game over the build's data with its saves in the folder, headless unless on the display, taken to
// a bare menu; the body plays and gives the exit code (1 when the game does not start). The folder goes
// afterwards unless BENCH_KEEP_SAVES is set.
template <class Body>
int RunGame(const std::filesystem::path& saves, bool onDisplay, float frame, Body&& body)
{
    UseFolders(saves);
    HGE* held = hgeCreate(HGE_VERSION);
    held->System_SetStateBool(HGE_HEADLESS, !onDisplay);
    int code = 1;
    {
        TarnFramework::CGameApp app;
        if (app.Init()) {
            ReachBareMenu(app, frame);
            code = body(app);
        } else {
            std::fprintf(stderr, "the game did not start\n");
        }
    }
    held->Release();
    std::error_code ignored;
    if (!std::getenv("BENCH_KEEP_SAVES"))
        std::filesystem::remove_all(saves, ignored);
    return code;
}

// A new current player on the first level, with the clock or without.
inline auto NewPlayer(bool untimed)
{
    TarnFramework::CGameManager& manager = TarnFramework::GetGameManager();
    auto player = manager.CreatePlayer("Bench");
    manager.SetCurrentPlayer(player);
    player->untimed = untimed ? 1 : 0;
    manager.SetLevel(1);
    manager.LoadTempData();
    return player;
}

// A save folder of this run under the temporary folder, with the level text written into it as the named file.
inline std::string ScratchLevel(const std::string& bench, const std::string& fileName, const std::string& levelText,
                                std::filesystem::path& saves)
{
    saves = ScratchFolder(bench);
    const std::string levelFile = (saves / fileName).string();
    std::ofstream(levelFile) << levelText;
    return levelFile;
}

// The level file played until its board of that type runs; null when it never does.
template <class Field>
Field* StartBoard(TarnFramework::CGameApp& app, const std::string& levelFile, float frame)
{
    auto* play = new TarnFramework::CPlayScreen(levelFile);
    app.entities->AddEntity(play);
    Field* board = nullptr;
    for (int frames = 0; frames < 2000 && !(board && board->IsRunning()); ++frames) {
        app.hge->System_RunFrame(frame);
        board = play->GetLevelScreen() ? dynamic_cast<Field*>(play->GetLevelScreen()->GetField()) : nullptr;
    }
    return board && board->IsRunning() ? board : nullptr;
}

inline TarnFramework::CReplaceField* StartSwapBoard(TarnFramework::CGameApp& app, const std::string& levelFile,
                                                   float frame)
{
    return StartBoard<TarnFramework::CReplaceField>(app, levelFile, frame);
}

// A left-button event (move, press or release) at the point, taken by the next frame.
inline void MouseEvent(HGE* hge, int type, float x, float y)
{
    hgeInputEvent event;
    event.type = type;
    event.key = HGEK_LBUTTON;
    event.x = x;
    event.y = y;
    hge->Input_InjectEvent(event);
}

}  // namespace BenchGame
