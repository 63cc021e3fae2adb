/** @file PlayLinks.h The windows and screens the play flow opens, tied to the play screen's named seams. */
#pragma once

namespace TarnFramework {

// Gives the play screen its in-game menu, pause overlay, score table and main menu.
void RegisterPlayLinks();
// A fish found in a level is greeted by its window, then joins the aquarium of the play background.
void RegisterNewFishScreen();
// A power-up won in a hidden-object scene's zone is announced by its window.
void RegisterNewPowerupScreen();

}  // namespace TarnFramework
