/** @file MenuLinks.cpp The destinations that exist so far; the others say so in the log and open nothing. */
#include "menus/MenuLinks.h"

#include "dialogs/CCreditsScreen.h"
#include "dialogs/CHintScreen.h"
#include "dialogs/CMoreGamesScreen.h"
#include "dialogs/COptionsScreen.h"
#include "dialogs/CPlayersScreen.h"
#include "dialogs/CScoresScreen.h"
#include "play/CPlayScreen.h"

#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/EntityManager.h"

namespace TarnFramework::MenuLinks {

namespace {

Brannok::CEntity* Missing(const std::string& what)
{
    Brannok::GetLog().Info(what + " is not part of this build.");
    return nullptr;
}

Brannok::CEntity* Add(Brannok::CEntity* screen, float layer)
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    if (!engine || !engine->entities) {
        delete screen;
        return nullptr;
    }
    screen->SetLayer(layer);
    engine->entities->AddEntity(screen);
    return screen;
}

}  // namespace

Brannok::CEntity* OpenPlayers(float layer) { return Add(new CPlayersScreen(), layer); }
Brannok::CEntity* OpenOptions(float layer) { return Add(new COptionsScreen(), layer); }
Brannok::CEntity* OpenScores(float layer, int highlightRow, Brannok::CScreenListener* listener)
{
    // Places count from 1; the window's rows from 0.
    return Add(new CScoresScreen(highlightRow > 0 ? highlightRow - 1 : -1, listener), layer);
}
Brannok::CEntity* OpenCredits(float layer) { return Add(new CCreditsScreen(), layer); }
Brannok::CEntity* OpenMoreGames(float layer) { return Add(new CMoreGamesScreen(), layer); }
Brannok::CEntity* OpenHint(const std::string& key, float layer, float closeAfter)
{
    auto* hint = new CHintScreen(0, 0, 0, 0, false, {key});
    hint->CloseAfter(closeAfter);
    return Add(hint, layer);
}

bool OpenPlayScreen(float layer)
{
    // An unreadable level throws on purpose: the game cannot go on without its data.
    return Add(new CPlayScreen(), layer) != nullptr;
}
bool OpenMapScreen(float) { return Missing("MapScreen") != nullptr; }
bool OpenLocalMapScreen(float) { return Missing("LocalMapScreen") != nullptr; }

}  // namespace TarnFramework::MenuLinks
