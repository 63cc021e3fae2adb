/** @file GameFolder.h Where the game's "data" folder is: beside the program, or in the installed share folder. */
#pragma once

#include <string>

namespace TarnFramework {

// The folder holding "data" for a program in the given folder (ending with '/'):
// that folder itself when it has "data", else ../share/marelune3/ of it.
std::string ChooseGameFolder(const std::string& programFolder);

// Makes the chosen folder the game folder and the working directory, so that
// every relative data path starts there whoever started the program.
void EnterGameFolder();

}  // namespace TarnFramework
