/** @file ResourceGroups.h The resource script's groups, named by the screens that draw with them. */
#pragma once

namespace TarnFramework::ResourceGroups {

// Logos, the loading screen, the cursor and the font Main: loaded before the first frame.
constexpr int kStartup = 1;
// Fonts, dialogs and the in-game menus: used everywhere, loaded behind the loading bar.
constexpr int kShared = 101;
// The main menu and its new-game question.
constexpr int kMenu = 102;
// Maps, boards, panels, tools and fish: held by the map and play screens while they are open.
constexpr int kGame = 103;

}  // namespace TarnFramework::ResourceGroups
