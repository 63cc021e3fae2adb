/** @file MenuLinks.h The screens the menus and the application open but do not own: one seam per destination. */
#pragma once

#include <string>

namespace Brannok {
class CEntity;
class CScreenListener;
}  // namespace Brannok

namespace TarnFramework::MenuLinks {

// Each returns the opened screen, or null when there is no engine to show it.
Brannok::CEntity* OpenPlayers(float layer);
Brannok::CEntity* OpenOptions(float layer);
// highlightRow is the place counted from 1 (the best); 0 highlights nothing. The listener hears when the table closes.
Brannok::CEntity* OpenScores(float layer, int highlightRow, Brannok::CScreenListener* listener);
Brannok::CEntity* OpenCredits(float layer);
Brannok::CEntity* OpenMoreGames(float layer);
// A hint with one text key that closes itself after the given seconds.
Brannok::CEntity* OpenHint(const std::string& key, float layer, float closeAfter);

// Where the menu hands over to the game. False when it cannot: the menu then stays.
bool OpenPlayScreen(float layer);
bool OpenMapScreen(float layer);
bool OpenLocalMapScreen(float layer);

}  // namespace TarnFramework::MenuLinks
