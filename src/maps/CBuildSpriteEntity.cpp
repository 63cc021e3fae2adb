/** @file CBuildSpriteEntity.cpp Swapping the building's pictures and easing its highlight in and out. */
#include "maps/CBuildSpriteEntity.h"

#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/Effectors/CTimer.h"
#include "Engine/Effectors/RunMode.h"

#include "ResourceManager.h"

#include <algorithm>

namespace TarnFramework {

namespace {

hgeQuadSprite* FindSprite(const std::string& sprite)
{
    Brannok::CEngine* current = Brannok::CEngine::GetInstance();
    if (sprite.empty() || !current || !current->resources)
        return nullptr;
    return current->resources->GetSprite(sprite.c_str());
}

}  // namespace

CBuildSpriteEntity::CBuildSpriteEntity() { name = "BuildSprite"; }

Brannok::CSpriteEntity* CBuildSpriteEntity::MakeSprite(const std::string& sprite, float spriteDepth)
{
    hgeQuadSprite* picture = FindSprite(sprite);
    if (!picture)
        return nullptr;
    auto* made = new Brannok::CSpriteEntity();
    made->name = sprite;
    made->SetSprite(picture);
    made->SetParent(this);
    made->SetDepth(spriteDepth);
    return PlayHelpers::Adopt(made);
}

void CBuildSpriteEntity::SetBuilt(const std::string& sprite)
{
    if (built)
        built->Kill();
    built = MakeSprite(sprite, 0);
}

void CBuildSpriteEntity::SetHighlight(const std::string& sprite, float seconds)
{
    if (removal)
        return;
    if (!sprite.empty()) {
        RemoveHighlight();
        highlight = MakeSprite(sprite, kHighlightDepth);
        if (!highlight)
            return;
        highlight->SetAlpha(0);
        auto* effector = new Brannok::CAnimationEffector();
        effector->SetParent(highlight);
        effector->AddKey(Brannok::CAnimationEffector::kTrackAlpha, 0, 0);
        effector->AddKey(Brannok::CAnimationEffector::kTrackAlpha, kPulsePeak, kPulsePeak);
        effector->AddKey(Brannok::CAnimationEffector::kTrackAlpha, kPulseLength, 0);
        effector->mode = Brannok::kRunLoop;
        effector->Start();
        pulse = PlayHelpers::Adopt(effector);
        if (seconds != 0)
            StartRemoval(seconds);
        return;
    }
    if (!highlight || !pulse)
        return;
    // The fade ends where the running pulse would have reached 0, so the eye sees no jump.
    const float t = std::clamp(pulse->time, 0.0f, kPulseLength);
    const float from = highlight->alpha;
    pulse->Kill();
    auto* fade = new Brannok::CAnimationEffector();
    fade->SetParent(highlight);
    fade->AddKey(Brannok::CAnimationEffector::kTrackAlpha, 0, from);
    if (t < kPulsePeak)
        fade->AddKey(Brannok::CAnimationEffector::kTrackAlpha, kPulsePeak - t, kPulsePeak);
    const float end = std::max(kPulseLength - t, 0.01f);
    fade->AddKey(Brannok::CAnimationEffector::kTrackAlpha, end, 0);
    fade->Start();
    pulse = PlayHelpers::Adopt(fade);
    StartRemoval(end);
}

void CBuildSpriteEntity::StartRemoval(float seconds)
{
    auto* timer = new Brannok::CTimer(kRemovalTimer, this);
    timer->SetParent(this);
    timer->AddEvent(kRemovalEvent, seconds);
    removal = PlayHelpers::Adopt(timer);
    if (removal)
        removal->Resume();
}

void CBuildSpriteEntity::RemoveHighlight()
{
    if (pulse)
        pulse->Kill();
    if (highlight)
        highlight->Kill();
    pulse = nullptr;
    highlight = nullptr;
}

void CBuildSpriteEntity::OnTimer(int timerId, int eventId)
{
    if (timerId != kRemovalTimer || eventId != kRemovalEvent)
        return;
    RemoveHighlight();
    if (removal)
        removal->Kill();
    removal = nullptr;
}

}  // namespace TarnFramework
