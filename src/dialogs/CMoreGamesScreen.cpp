/** @file CMoreGamesScreen.cpp The link buttons: a file under "data/Links" handed to the desktop, never to a shell. */
#include "dialogs/CMoreGamesScreen.h"

#include "entities/CButtonEntityEx.h"

#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/Paths.h"

#include <filesystem>

namespace TarnFramework {

namespace {
// All positions below are offsets from this centre.
constexpr float kCentreX = 400, kCentreY = 300;
}

CMoreGamesScreen::CMoreGamesScreen() : CDialogScreen(kName, nullptr)
{
    if (!engine || !engine->entities)
        return;
    AddSprite("WindowCredits", kCentreX, kCentreY, -1);
    AddSprite("MoreGamesContent", kCentreX, kCentreY - 20, 0);
    AddButton("MORE1", "ButtonMore", kCentreX - 150, kCentreY + 150, 0);
    AddButton("MORE2", "ButtonMore", kCentreX + 150, kCentreY + 150, 0);
    // OK closes on Escape through its shortcut; escapeButton is not set here.
    AddButton("OK", "ButtonOk", kCentreX, kCentreY + 210, kEscapeKey);
}

std::string CMoreGamesScreen::ResolveLink(const std::string& dataFolder, const std::string& fileName)
{
    namespace fs = std::filesystem;
    // An empty name gives an empty path, which OnPress treats as no link.
    if (fileName.empty())
        return {};
    const fs::path name(fileName);
    // Only a plain file name: no folders, no way up and no absolute path.
    if (name.is_absolute() || name.has_parent_path() || fileName.find('\\') != std::string::npos ||
        fileName == "." || fileName == "..")
        return {};
    // Only a name that passed the checks above is joined under <dataFolder>/data/Links.
    const fs::path full = fs::path(dataFolder) / "data" / "Links" / name;
    std::error_code error;
    // The error_code forms do not throw. A missing file, a folder or an error all give an empty
    // result.
    if (!fs::is_regular_file(full, error))
        return {};
    // On an error, std::filesystem::absolute gives an empty path, so the result is again empty.
    return fs::absolute(full, error).string();
}

void CMoreGamesScreen::OnPress(const std::string& button)
{
    if (!Accepting())
        return;
    PlayPress();
    if (button == "OK") {
        CloseDialog();
        return;
    }
    if (button != "MORE1" && button != "MORE2")
        return;
    // MORE1 reads MORE_GAMES_1 and MORE2 reads MORE_GAMES_2.
    const std::string key = std::string("MORE_GAMES_") + (button == "MORE1" ? "1" : "2");
    const std::string file = Text(key);
    // Text returning the key itself means the table has no entry, and that counts as no link.
    const std::string path = file == key ? std::string() : ResolveLink(Brannok::Paths::GameFolder(), file);
    if (path.empty()) {
        Brannok::GetLog().Error("The link \"" + key + "\" names no file under data/Links.");
    } else if (engine && engine->hge) {
        engine->hge->System_Launch(path.c_str());
    }
    // The pressed button is disabled whether or not the launch happened, so each link answers once
    // while this window is open.
    for (CEntity* child : children)
        if (auto* pressed = dynamic_cast<CButtonEntityEx*>(child); pressed && pressed->name == button)
            pressed->SetEnabled(false);
}

}  // namespace TarnFramework
