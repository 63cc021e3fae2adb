/** @file CHiddenPanel.cpp Drawing the panel just below the screen's bottom edge, offset by the slide. */
#include "hidden/CHiddenPanel.h"

#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeQuadSprite.h"

#include <algorithm>

namespace TarnFramework {

namespace {

hgeQuadSprite* PanelSprite()
{
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    // Null when there is no engine or no resource manager, so Height falls back to kDefaultHeight
    // and Render draws nothing.
    return running && running->resources ? running->resources->GetSprite(CHiddenPanel::kSprite) : nullptr;
}

}  // namespace

CHiddenPanel::CHiddenPanel() { name = "HiddenPanel"; }

float CHiddenPanel::Height() const
{
    hgeQuadSprite* sprite = PanelSprite();
    return sprite ? sprite->GetHeight() : kDefaultHeight;
}

void CHiddenPanel::Slide(float dy)
{
    // The slide starts from the current y and not from an earlier target, so a Slide called
    // mid-slide restarts from wherever the panel is now: at y = -40 with dy = -100 it heads for
    // -140.
    fromY = y;
    toY = y + dy;
    elapsed = 0;
    sliding = true;
}

void CHiddenPanel::Update(float dt)
{
    if (!sliding)
        return;
    elapsed += dt;
    // t is clamped at 1, so the last frame lands exactly on toY. For example, with elapsed 0.25
    // and kSlideTime 1, y is a quarter of the way from fromY to toY.
    const float t = std::min(1.0f, elapsed / kSlideTime);
    SetY(fromY + (toY - fromY) * t);
    if (t >= 1.0f)
        sliding = false;
}

void CHiddenPanel::Render()
{
    hgeQuadSprite* sprite = PanelSprite();
    if (!sprite)
        return;
    sprite->SetColour(Brannok::WhiteAt(GetAbsAlpha()));
    // Half the sprite's height is added below the screen's bottom edge, so at y = 0 the panel sits
    // out of view; a negative slide brings it up.
    sprite->DrawTransformed(GetAbsX() + PlayHelpers::ScreenWidth() * 0.5f,
                            GetAbsY() + PlayHelpers::ScreenHeight() + sprite->GetHeight() * 0.5f, 0.0f);
    // The colour is reset because the sprite comes from the shared resource manager.
    sprite->SetColour(0xFFFFFFFF);
}

}  // namespace TarnFramework
