/** @file CBuildSpriteEntity.cpp Swapping the building's pictures and easing its highlight in and out. */
#include "maps/CBuildSpriteEntity.h"

#include "entities/ChildTimer.h"

#include "Engine/CEngine.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/Effectors/CTimer.h"
#include "Engine/Effectors/RunMode.h"
#include "Engine/EntityManager.h"

#include "ResourceManager.h"

#include <algorithm>

namespace TarnFramework {

namespace {

// An empty name, a missing engine and a missing resource manager all give null, so callers treat
// every failure as having no picture.
hgeQuadSprite* FindSprite(const std::string& sprite)
{
    Brannok::CEngine* current = Brannok::CEngine::GetInstance();
    if (sprite.empty() || !current || !current->resources)
        return nullptr;
    return current->resources->GetSprite(sprite.c_str());
}

// A made sprite is with a manager, so its effector goes there too.
Brannok::CAnimationEffector& AddFade(Brannok::CSpriteEntity& target)
{
    // The effector is parented to the sprite whose alpha its keys animate.
    auto& effector = target.GetManager()->Create<Brannok::CAnimationEffector>();
    effector.SetParent(&target);
    return effector;
}

}  // namespace

CBuildSpriteEntity::CBuildSpriteEntity() { name = "BuildSprite"; }

// This returns null when the name finds no sprite or this entity is not yet with an entity
// manager. The sprite is made a child of this entity, so it follows the building's position.
Brannok::CSpriteEntity* CBuildSpriteEntity::MakeSprite(const std::string& sprite, float spriteDepth)
{
    hgeQuadSprite* picture = FindSprite(sprite);
    if (!picture)
        return nullptr;
    Brannok::EntityManager* entities = GetManager();
    if (!entities)
        return nullptr;
    auto& made = entities->Create<Brannok::CSpriteEntity>();
    made.name = sprite;
    made.SetSprite(picture);
    made.SetParent(this);
    made.SetDepth(spriteDepth);
    return &made;
}

// The old picture is killed first, so an empty or unknown name leaves no picture at all. The built
// picture sits at depth 0, and the highlight at kHighlightDepth.
void CBuildSpriteEntity::SetBuilt(const std::string& sprite)
{
    if (built)
        built->Kill();
    built = MakeSprite(sprite, 0);
}

void CBuildSpriteEntity::SetHighlight(const std::string& sprite, float seconds)
{
    // While a removal timer runs, both new highlights and fade requests are dropped until OnTimer
    // clears the handle.
    if (removal)
        return;
    if (!sprite.empty()) {
        // A new highlight replaces any old one outright, together with its effector.
        RemoveHighlight();
        Brannok::CSpriteEntity* shown = MakeSprite(sprite, kHighlightDepth);
        highlight = shown;
        if (!shown)
            return;
        shown->SetAlpha(0);
        Brannok::CAnimationEffector& effector = AddFade(*shown);
        // Alpha rises from 0 to 0.8 at 0.8 s and falls back to 0 at 1.6 s, looping. kPulsePeak
        // serves as both the key time and the alpha value.
        effector.AddKey(Brannok::CAnimationEffector::kTrackAlpha, 0, 0);
        effector.AddKey(Brannok::CAnimationEffector::kTrackAlpha, kPulsePeak, kPulsePeak);
        effector.AddKey(Brannok::CAnimationEffector::kTrackAlpha, kPulseLength, 0);
        effector.mode = Brannok::kRunLoop;
        effector.Start();
        pulse = &effector;
        // Zero seconds means the pulse loops until an empty-name call fades it out.
        if (seconds != 0)
            StartRemoval(seconds);
        return;
    }
    // An empty name fades the current pulse out. Without both a highlight and a running pulse
    // there is nothing to fade.
    Brannok::CSpriteEntity* shown = highlight.Get();
    Brannok::CAnimationEffector* running = pulse.Get();
    if (!shown || !running)
        return;
    // The fade ends where the running pulse would have reached 0, so the eye sees no jump.
    const float t = std::clamp(running->time, 0.0f, kPulseLength);
    const float from = shown->alpha;
    running->Kill();
    Brannok::CAnimationEffector& fade = AddFade(*shown);
    fade.AddKey(Brannok::CAnimationEffector::kTrackAlpha, 0, from);
    if (t < kPulsePeak)
        fade.AddKey(Brannok::CAnimationEffector::kTrackAlpha, kPulsePeak - t, kPulsePeak);
    // The 0.01 s floor keeps the last key after the first when t equals kPulseLength. The removal
    // timer runs for this same length.
    const float end = std::max(kPulseLength - t, 0.01f);
    fade.AddKey(Brannok::CAnimationEffector::kTrackAlpha, end, 0);
    fade.Start();
    pulse = &fade;
    StartRemoval(end);
}

void CBuildSpriteEntity::StartRemoval(float seconds)
{
    removal = StartChildTimer(*this, this, kRemovalTimer, {{kRemovalEvent, seconds}});
}

// This kills the effector, then the sprite, and clears both handles, so HasHighlight reads false
// afterwards.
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
    // Only the removal event is handled. Afterwards the timer is killed and its handle cleared, so
    // SetHighlight accepts calls again.
    if (timerId != kRemovalTimer || eventId != kRemovalEvent)
        return;
    RemoveHighlight();
    if (removal)
        removal->Kill();
    removal = nullptr;
}

}  // namespace TarnFramework
