/** @file MapLinks.cpp Opening the maps for whoever asks, and telling the play flow how. */
#include "maps/MapLinks.h"

#include "dialogs/CDialogScreen.h"
#include "maps/CLocalMapScreen.h"
#include "maps/CMapScreen.h"
#include "play/CPlayScreen.h"

namespace TarnFramework {

namespace {

// A screen that found no player (or no local map) has made no children yet and can simply go.
Brannok::CEntity* OpenMap(float layer)
{
    auto* screen = new CMapScreen();
    if (!screen->picture) {
        delete screen;
        return nullptr;
    }
    return CDialogScreen::Open(screen, layer);
}

Brannok::CEntity* OpenLocalMap(float layer)
{
    auto* screen = new CLocalMapScreen();
    if (!screen->map) {
        delete screen;
        return nullptr;
    }
    return CDialogScreen::Open(screen, layer);
}

}  // namespace

bool OpenMapScreen(float layer) { return OpenMap(layer) != nullptr; }
bool OpenLocalMapScreen(float layer) { return OpenLocalMap(layer) != nullptr; }

void RegisterMapScreens()
{
    CPlayScreen::SetScreenOpener("MapScreen", [](CPlayScreen&, float layer, int) { return OpenMap(layer); });
    CPlayScreen::SetScreenOpener("LocalMapScreen",
                                 [](CPlayScreen&, float layer, int) { return OpenLocalMap(layer); });
}

}  // namespace TarnFramework
