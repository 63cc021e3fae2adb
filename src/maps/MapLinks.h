/** @file MapLinks.h Where the menus and the play flow open the world map and the local map. */
#pragma once

namespace TarnFramework {

// False (with a log row) when there is no player, no local map for the player, or no engine to show it.
bool OpenMapScreen(float layer);
bool OpenLocalMapScreen(float layer);
// Lets the play flow hand over to both maps; called once at start-up.
void RegisterMapScreens();

}  // namespace TarnFramework
