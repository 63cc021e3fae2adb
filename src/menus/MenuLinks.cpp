/** @file MenuLinks.cpp Where the menus hand over: dialogs, the play screen and the maps. */
#include "menus/MenuLinks.h"

#include "dialogs/CCreditsScreen.h"
#include "dialogs/CDialogScreen.h"
#include "dialogs/CHintScreen.h"
#include "dialogs/CMoreGamesScreen.h"
#include "dialogs/COptionsScreen.h"
#include "dialogs/CPlayersScreen.h"
#include "dialogs/CScoresScreen.h"
#include "manager/CGameManager.h"
#include "maps/MapLinks.h"
#include "play/CPlayScreen.h"

namespace TarnFramework::MenuLinks {

// Each opener builds its window and passes it to CDialogScreen::Open at the given layer, returning
// what Open returns.
Brannok::CEntity* OpenPlayers(float layer) { return CDialogScreen::Open(new CPlayersScreen(), layer); }
Brannok::CEntity* OpenOptions(float layer) { return CDialogScreen::Open(new COptionsScreen(), layer); }
// For example, place 3 highlights row 2, while 0 or a negative place becomes -1.
Brannok::CEntity* OpenScores(float layer, int highlightRow, Brannok::CScreenListener* listener)
{
    // Places count from 1; the window's rows from 0.
    return CDialogScreen::Open(new CScoresScreen(highlightRow > 0 ? highlightRow - 1 : -1, listener), layer);
}
Brannok::CEntity* OpenCredits(float layer) { return CDialogScreen::Open(new CCreditsScreen(), layer); }
Brannok::CEntity* OpenMoreGames(float layer) { return CDialogScreen::Open(new CMoreGamesScreen(), layer); }
Brannok::CEntity* OpenHint(const std::string& key, float layer, float closeAfter)
{
    // No listener is passed, the two braced arguments are left empty, and closeAfter is handed on
    // unchanged.
    return CHintScreen::OpenMessage(key, layer, nullptr, {}, {}, closeAfter);
}

bool OpenPlayScreen(float layer)
{
    // TryCreate may return null. In that case nothing opens, and the notice is stored on the game
    // manager instead.
    CPlayScreen* play = CPlayScreen::TryCreate();
    if (!play) {
        // The menu stays and says why.
        GetGameManager().menuNotice = CPlayScreen::kUnreadableNotice;
        return false;
    }
    // True only when Open returned a screen.
    return CDialogScreen::Open(play, layer) != nullptr;
}
// The leading :: names the namespace-level functions, so these calls do not resolve back to
// themselves.
bool OpenMapScreen(float layer) { return ::TarnFramework::OpenMapScreen(layer); }
bool OpenLocalMapScreen(float layer) { return ::TarnFramework::OpenLocalMapScreen(layer); }

}  // namespace TarnFramework::MenuLinks
