/** @file CVornLogoScreen.cpp A black quad over the whole screen under the logo, and the hand-over to loading. */
#include "menus/CVornLogoScreen.h"

#include "menus/CLoadScreen.h"
#include "menus/MenuScreens.h"
#include "menus/ScreenInput.h"

#include "Engine/CEngine.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/EntityManager.h"

namespace TarnFramework {

namespace {
constexpr float kBehindLayer = 0.5f;
}

CVornLogoScreen::CVornLogoScreen() : CScreenEntity("VornLogoScreen", nullptr)
{
    if (!engine || !engine->entities)
        return;
    auto* black = new Brannok::CSpriteEntity();
    black->SetParent(this);
    black->CreateSprite("", 0, 0, 800, 600);
    black->colour = 0xFF000000;
    black->SetPosition(400, 300);
    engine->entities->AddEntity(black);
    AddCentredSprite(this, "VornLogo", 1);
}

void CVornLogoScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    if (done)
        return;
    elapsed += dt;
    const bool skipped = AnyKeyPressed();
    if (!skipped && elapsed <= kShowSeconds)
        return;
    done = 1;
    // Loading waits for its screen's fade-in: a player who skipped the logo is not made to wait for
    // it, and the loading picture, opaque, stands at once.
    OpenScreen(new CLoadScreen(), 1, skipped ? 1.0f : kStartAlpha);
    // The logo fades out behind the loading picture, never over it.
    SetLayer(kBehindLayer);
    Close();
}

}  // namespace TarnFramework
