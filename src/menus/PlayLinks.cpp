/** @file PlayLinks.cpp The in-game menu, the pause overlay, the score table, the new-fish and new-power-up windows, and the way back to the main menu. */
#include "menus/PlayLinks.h"

#include "dialogs/CDialogScreen.h"
#include "dialogs/CNewFishScreen.h"
#include "dialogs/CNewPowerupScreen.h"
#include "fields/CFieldScreen.h"
#include "hidden/CHiddenField.h"
#include "manager/CGameManager.h"
#include "dialogs/CPauseScreen.h"
#include "dialogs/CPlayMenuScreen.h"
#include "menus/CMenuScreen.h"
#include "menus/MenuLinks.h"
#include "menus/MenuScreens.h"
#include "play/CPlayScreen.h"

#include "Engine/CEngine.h"

namespace TarnFramework {

void RegisterNewFishScreen()
{
    CFieldScreen::SetNewFishOpener([](int kind, float x, float y) {
        constexpr float kNewFishLayer = 120.0f;
        auto* play = dynamic_cast<CPlayScreen*>(GetGameManager().GetPlayScreen());
        auto* window = new CNewFishScreen(kind, x, y);
        // It goes with the level's screens; a window outliving them would greet the fish into another aquarium.
        if (play)
            window->SetParent(play);
        window->onGone = [](int fish) {
            auto* current = dynamic_cast<CPlayScreen*>(GetGameManager().GetPlayScreen());
            if (current && current->IsAlive())
                current->AddFishToAquarium(fish);
        };
        CDialogScreen::Open(window, kNewFishLayer);
    });
}

void RegisterNewPowerupScreen()
{
    CHiddenField::SetPowerupOpener([](int powerup) {
        // Among the other announcement windows, above the scene and under the in-game menu.
        constexpr float kNewPowerupLayer = 120.0f;
        auto* window = new CNewPowerupScreen(powerup);
        if (auto* play = dynamic_cast<CPlayScreen*>(GetGameManager().GetPlayScreen()))
            window->SetParent(play);
        CDialogScreen::Open(window, kNewPowerupLayer);
    });
}

void RegisterPlayLinks()
{
    RegisterNewFishScreen();
    RegisterNewPowerupScreen();
    CPlayScreen::SetScreenOpener("MENU", [](CPlayScreen& play, float layer, int) -> Brannok::CEntity* {
        auto* menu = new CPlayMenuScreen(&play);
        // The play screen must hear when its menu is gone, or it would never offer it again.
        menu->listener = &play;
        return CDialogScreen::Open(menu, layer);
    });
    CPlayScreen::SetScreenOpener("PauseScreen", [](CPlayScreen& play, float layer, int) -> Brannok::CEntity* {
        auto* pause = new CPauseScreen();
        pause->listener = &play;
        pause->SetParent(&play);
        return CDialogScreen::Open(pause, layer);
    });
    CPlayScreen::SetScreenOpener("ScoresScreen", [](CPlayScreen&, float layer, int place) {
        // No listener: after a game over the play screen is gone long before the table closes.
        return MenuLinks::OpenScores(layer, place, nullptr);
    });
    CPlayScreen::SetScreenOpener("MenuScreen", [](CPlayScreen&, float layer, int) -> Brannok::CEntity* {
        Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
        if (!engine || !engine->entities)
            return nullptr;
        auto* menu = new CMenuScreen();
        OpenScreen(menu, layer, kStartAlpha);
        return menu;
    });
}

}  // namespace TarnFramework
