/** @file CPlayBGScreen.cpp The background texture and the black overlay that dims it. */
#include "play/CPlayBGScreen.h"

#include "entities/CDistortionEntity.h"
#include "play/PlayHelpers.h"

#include "Engine/CSpriteEntity.h"
#include "Engine/EntityManager.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

CPlayBGScreen::CPlayBGScreen() : CScreenEntity("PlayBGScreen", nullptr)
{
    // Layer 0 puts the background under everything else the play screen shows.
    SetLayer(0);
    alpha = kStartAlpha;
    Show();
}

void CPlayBGScreen::SetBackground(const std::string& texture)
{
    // The old picture is killed before a new one is made. The name is kept even when there is no
    // manager to make the picture with.
    if (background)
        background->Kill();
    backgroundName = texture;
    background = nullptr;
    Brannok::EntityManager* entities = GetManager();
    if (!entities)
        return;
    auto& picture = entities->Create<CDistortionEntity>(texture, 2, 2);
    picture.SetParent(this);
    picture.SetPosition(0, 0);
    background = &picture;
}

void CPlayBGScreen::SetDimming(int percent)
{
    // The percent is clamped: 150 becomes 1.0 and -5 becomes 0.0. An unchanged target returns
    // early, so a running fade is not restarted.
    const float wanted = static_cast<float>(std::clamp(percent, 0, 100)) / 100.0f;
    if (wanted == target)
        return;
    // A change while fading starts from where the last fade was heading.
    current = target;
    // A fresh full-screen black sprite replaces the old overlay on each change of target.
    if (overlay)
        overlay->Kill();
    overlay = nullptr;
    if (Brannok::EntityManager* entities = GetManager()) {
        auto& shade = entities->Create<Brannok::CSpriteEntity>();
        shade.name = "Dimming";
        shade.CreateSprite("", 0, 0, PlayHelpers::ScreenWidth(), PlayHelpers::ScreenHeight());
        shade.SetParent(this);
        shade.SetPosition(PlayHelpers::ScreenWidth() / 2, PlayHelpers::ScreenHeight() / 2);
        shade.SetLayer(kOverlayLayer);
        shade.SetDepth(1.0f);
        overlay = &shade;
    }
    // The sign sets which way Update moves current toward the target.
    direction = wanted > current ? 1.0f : -1.0f;
    target = wanted;
    ApplyOverlay();
}

void CPlayBGScreen::ApplyOverlay()
{
    if (!overlay)
        return;
    // current becomes the alpha byte of a black colour: 0.5 rounds to 128, giving 0x80000000.
    const auto shade = static_cast<uint32_t>(std::lround(std::clamp(current, 0.0f, 1.0f) * 255.0f));
    overlay->colour = shade << 24;
}

void CPlayBGScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    if (direction == 0)
        return;
    // At 0.5 per second a fade from clear to fully dark takes 2 s. An overshoot is cut back to the
    // target, and the fade stops there.
    current += dt * direction * kDimRate;
    if ((direction > 0 && current >= target) || (direction < 0 && current <= target)) {
        current = target;
        direction = 0;
    }
    ApplyOverlay();
}

}  // namespace TarnFramework
