/** @file Desktop.cpp The desktop the game window is on and the window's icon, asked of the system layer. */
#include "app/CGameApp.h"

#include "hgeDesktop.h"

namespace TarnFramework {

std::pair<int, int> CGameApp::QueryDesktopSize()
{
    int width = 0, height = 0;
    if (!hgeGetDesktopSize(hge, width, height))
        return {0, 0};
    return {width, height};
}

void CGameApp::ApplyWindowIcon(const std::string& file) { hgeSetWindowIcon(hge, file.c_str()); }

}  // namespace TarnFramework
