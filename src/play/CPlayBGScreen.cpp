/** @file CPlayBGScreen.cpp The background texture and the black overlay that dims it. */
#include "play/CPlayBGScreen.h"

#include "entities/CDistortionEntity.h"
#include "play/PlayHelpers.h"

#include "Engine/CSpriteEntity.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

CPlayBGScreen::CPlayBGScreen() : CScreenEntity("PlayBGScreen", nullptr)
{
    SetLayer(0);
    alpha = kStartAlpha;
    Show();
}

void CPlayBGScreen::SetBackground(const std::string& texture)
{
    if (background)
        background->Kill();
    backgroundName = texture;
    background = new CDistortionEntity(texture, 2, 2);
    background->SetParent(this);
    background->SetPosition(0, 0);
    background = PlayHelpers::Adopt(background);
}

void CPlayBGScreen::SetDimming(int percent)
{
    const float wanted = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    if (wanted == target)
        return;
    // A change while fading starts from where the last fade was heading.
    current = target;
    if (overlay)
        overlay->Kill();
    overlay = new Brannok::CSpriteEntity();
    overlay->name = "Dimming";
    overlay->CreateSprite("", 0, 0, PlayHelpers::ScreenWidth(), PlayHelpers::ScreenHeight());
    overlay->SetParent(this);
    overlay->SetPosition(PlayHelpers::ScreenWidth() / 2, PlayHelpers::ScreenHeight() / 2);
    overlay->SetLayer(kOverlayLayer);
    overlay->SetDepth(1.0f);
    overlay = PlayHelpers::Adopt(overlay);
    direction = wanted > current ? 1.0f : -1.0f;
    target = wanted;
    ApplyOverlay();
}

void CPlayBGScreen::ApplyOverlay()
{
    if (!overlay)
        return;
    const auto shade = static_cast<uint32_t>(std::lround(std::clamp(current, 0.0f, 1.0f) * 255.0f));
    overlay->colour = shade << 24;
}

void CPlayBGScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    if (direction == 0)
        return;
    current += dt * direction * kDimRate;
    if ((direction > 0 && current >= target) || (direction < 0 && current <= target)) {
        current = target;
        direction = 0;
    }
    ApplyOverlay();
}

}  // namespace TarnFramework
