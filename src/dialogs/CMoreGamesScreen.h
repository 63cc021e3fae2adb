/** @file CMoreGamesScreen.h The more-games window: two links to other games, opened by the desktop. */
#pragma once

#include "dialogs/CDialogScreen.h"

#include <string>

namespace TarnFramework {

class CMoreGamesScreen : public CDialogScreen {
public:
    static constexpr const char* kName = "MoreGamesScreen";

    CMoreGamesScreen();

    void OnPress(const std::string& button) override;

    // The file a link key names inside the data folder's "Links", or empty when the name could
    // leave that folder or the file is not there.
    static std::string ResolveLink(const std::string& dataFolder, const std::string& fileName);
};

}  // namespace TarnFramework
