/** @file PlayLinks.h The windows and screens the play flow opens, tied to the play screen's named seams. */
#pragma once

namespace TarnFramework {

// Gives the play screen its in-game menu, pause overlay, score table and main menu.
void RegisterPlayLinks();

}  // namespace TarnFramework
