/** @file CDistrLogoScreen.cpp The logo in the middle of the screen and the hand-over to the next start-up screen. */
#include "menus/CDistrLogoScreen.h"

#include "menus/CVornLogoScreen.h"
#include "menus/MenuScreens.h"
#include "menus/ScreenInput.h"

#include "Engine/CEngine.h"

namespace TarnFramework {

CDistrLogoScreen::CDistrLogoScreen(const std::string& screenName, const std::string& sprite, bool anotherFollows)
    : CScreenEntity(screenName, nullptr), logoSprite(sprite), moreLogos(anotherFollows ? 1 : 0)
{
    AddCentredSprite(this, logoSprite, 0);
}

void CDistrLogoScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    if (done)
        return;
    elapsed += dt;
    if (!AnyKeyPressed() && elapsed <= kShowSeconds)
        return;
    done = 1;
    if (moreLogos)
        OpenScreen(new CDistrLogoScreen("DistrLogoScreen", "DistrLogo", false), 1, kStartAlpha);
    else
        OpenScreen(new CVornLogoScreen(), 1, kStartAlpha);
    Close();
}

}  // namespace TarnFramework
