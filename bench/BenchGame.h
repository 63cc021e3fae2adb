/** @file BenchGame.h What the benchmarks that play a level share: their folders, the start to a bare menu, a player. */
#pragma once

#include "BenchApp.h"
#include "app/CGameApp.h"
#include "manager/CGameManager.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/MessageBox.h"
#include "Engine/Paths.h"

#include <filesystem>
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

}  // namespace BenchGame
