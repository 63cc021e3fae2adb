/** @file Paths.h The one place that decides the game folder and the save-folder candidates; tests override both. */
#pragma once

#include <string>
#include <vector>

namespace Brannok {

class Paths {
public:
    // Folder that the game's relative paths start from (it holds "data"): the
    // executable's folder unless overridden, never the working directory.
    // Ends with '/'.
    static std::string GameFolder();
    static void SetGameFolder(const std::string& folder);

    // Roots tried by FindSaveFolder, in order: the user's data folder, the
    // system-wide one, the user's local state folder. An empty entry means the
    // lookup failed and is skipped. Without HOME the account's home folder counts.
    static std::vector<std::string> SaveRoots();
    static void SetSaveRoots(const std::vector<std::string>& roots);

    // Used when no root can take the saves: a private folder of this user under
    // the temporary folder, never the game folder. Ends with '/'.
    static std::string FallbackSaveRoot();
    static void SetFallbackSaveRoot(const std::string& folder);

    // Back to what the running system says.
    static void Reset();

    // A path as the game's data writes it ("data\Text\English.txt") made usable here.
    static std::string ToNative(const std::string& path);
    // Relative paths resolve against GameFolder; absolute ones stay.
    static std::string InGameFolder(const std::string& path);
};

}  // namespace Brannok
