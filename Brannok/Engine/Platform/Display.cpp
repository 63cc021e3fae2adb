/** @file Display.cpp The display check: the game needs a landscape desktop, whatever its size. */
#include "Engine/CEngine.h"
#include "Engine/MessageBox.h"
#include "hgeDesktop.h"

#include <string>

namespace Brannok {

bool CEngine::CheckDisplay(int width, int height)
{
    // No display mode is ever changed (the picture is scaled to the desktop), so only the desktop's
    // orientation matters. Video stays up for the window that follows: bringing the display
    // connection up again costs tens of milliseconds before the first picture.
    int desktopWidth = 0, desktopHeight = 0;
    if (!hgeGetDesktopSize(nullptr, desktopWidth, desktopHeight, true)) {
        ShowMessageBox("The application requires screen resolution " + std::to_string(width) + " x " +
                           std::to_string(height) + ".",
                       "Initialization fail.", MessageIcon::Error);
        return false;
    }
    if (desktopWidth < desktopHeight) {
        ShowMessageBox("The game cannot be run in Portrait mode.", "Portrait Mode", MessageIcon::Error);
        return false;
    }
    return true;
}

}  // namespace Brannok
