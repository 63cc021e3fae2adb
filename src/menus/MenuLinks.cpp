/** @file MenuLinks.cpp The destinations that exist so far; the others say so in the log and open nothing. */
#include "menus/MenuLinks.h"

#include "menus/CPlayersScreen.h"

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
Brannok::CEntity* OpenOptions(float) { return Missing("OptionsScreen"); }
Brannok::CEntity* OpenScores(float, int, Brannok::CScreenListener*) { return Missing("ScoresScreen"); }
Brannok::CEntity* OpenCredits(float) { return Missing("CreditsScreen"); }
Brannok::CEntity* OpenMoreGames(float) { return Missing("MoreGamesScreen"); }
Brannok::CEntity* OpenHint(const std::string& key, float, float) { return Missing("HintScreen (" + key + ")"); }

bool OpenPlayScreen(float) { return Missing("PlayScreen") != nullptr; }
bool OpenMapScreen(float) { return Missing("MapScreen") != nullptr; }
bool OpenLocalMapScreen(float) { return Missing("LocalMapScreen") != nullptr; }

}  // namespace TarnFramework::MenuLinks
