/** @file PanelArt.cpp Sprite children, rings, glows and the engine cursor for the side panels and magics. */
#include "match3/panels/PanelArt.h"

#include "effectors/CGlowEffector.h"
#include "effectors/CMortalEffector.h"
#include "match3/BoardArt.h"
#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/EntityManager.h"

namespace TarnFramework::PanelArt {

using Track = Brannok::CAnimationEffector::Track;

namespace {

// The speeds passed to the ready glow's CGlowEffector, and the scale of its sprite.
constexpr float kGlowTurn = 0.2f;
constexpr float kGlowPulse = 0.4f;
constexpr float kGlowScale = 0.8f;

}  // namespace

Brannok::CSpriteEntity* AddSprite(Brannok::CEntity* parent, const std::string& name, float depth)
{
    // The result is null only when there is no parent or the parent has no manager. A name with no
    // shared sprite still gives an entity, just with no picture set.
    Brannok::EntityManager* manager = parent ? parent->GetManager() : nullptr;
    if (!manager)
        return nullptr;
    auto& sprite = manager->Create<Brannok::CSpriteEntity>();
    if (hgeQuadSprite* shared = BoardArt::Sprite(name))
        sprite.SetSprite(shared);
    sprite.SetParent(parent);
    sprite.SetDepth(depth);
    return &sprite;
}

void RemoveLater(Brannok::CEntity* entity, float seconds)
{
    if (!entity)
        return;
    // The effector is made with new, parented to the entity and handed to
    // PlayHelpers::AdoptEntity, rather than created through a manager.
    auto* mortal = new CMortalEffector(seconds);
    mortal->SetParent(entity);
    PlayHelpers::AdoptEntity(mortal);
}

void Shock(Brannok::CEntity* parent, float x, float y, float depth, float fromScale, float shrinkTime,
           float fadeInTime, float lifetime)
{
    Brannok::CSpriteEntity* ring = AddSprite(parent, "Shock", depth);
    if (!ring)
        return;
    ring->SetPosition(x, y);
    ring->SetScale(fromScale);
    // Alpha is 0 before the animation starts. With fromScale 2, shrinkTime 0.5 and fadeInTime 0.2,
    // the ring is opaque at 0.2 s and has shrunk to scale 0 by 0.5 s.
    ring->SetAlpha(0.0f);
    auto* animation = BoardArt::NewAnimation(ring);
    animation->AddKey(Track::kTrackScale, 0.0f, fromScale);
    animation->AddKey(Track::kTrackScale, shrinkTime, 0.0f);
    animation->AddKey(Track::kTrackAlpha, 0.0f, 0.0f);
    animation->AddKey(Track::kTrackAlpha, fadeInTime, 1.0f);
    BoardArt::Start(animation);
    RemoveLater(ring, lifetime);
}

void Blastwave(Brannok::CEntity* parent, float x, float y, float depth)
{
    Brannok::CSpriteEntity* wave = AddSprite(parent, "Blastwave", depth);
    if (!wave)
        return;
    wave->SetPosition(x, y);
    wave->SetAlpha(0.0f);
    auto* animation = BoardArt::NewAnimation(wave);
    // Scale drops from 3.5 to 0.7 over 0.3 s. Meanwhile alpha rises to 0.8 at 0.1 s and falls to 0
    // at 0.3 s, which is the same delay passed to RemoveLater.
    animation->AddKey(Track::kTrackScale, 0.0f, 3.5f);
    animation->AddKey(Track::kTrackScale, 0.3f, 0.7f);
    animation->AddKey(Track::kTrackAlpha, 0.0f, 0.0f);
    animation->AddKey(Track::kTrackAlpha, 0.1f, 0.8f);
    animation->AddKey(Track::kTrackAlpha, 0.3f, 0.0f);
    BoardArt::Start(animation);
    RemoveLater(wave, 0.3f);
}

Brannok::CSpriteEntity* ReadyGlow(Brannok::CEntity* parent, float depth)
{
    Brannok::CSpriteEntity* glow = AddSprite(parent, "Shock", depth);
    if (!glow)
        return nullptr;
    glow->SetScale(kGlowScale);
    auto* pulse = new CGlowEffector();
    pulse->SetSpeeds(kGlowTurn, kGlowPulse);
    pulse->SetParent(glow);
    PlayHelpers::AdoptEntity(pulse);
    // The glow starts hidden and paused; only ShowGlow(true) brings it on.
    ShowGlow(glow, false);
    return glow;
}

void ShowGlow(Brannok::CSpriteEntity* glow, bool on)
{
    if (!glow)
        return;
    // Pause and Resume follow visibility, so a hidden glow is also paused.
    glow->SetVisible(on);
    if (on)
        glow->Resume();
    else
        glow->Pause();
}

void ShowSystemCursor(bool visible)
{
    // Nothing happens without an engine instance.
    if (Brannok::CEngine* engine = Brannok::CEngine::GetInstance())
        engine->cursorVisible = visible ? 1 : 0;
}

}  // namespace TarnFramework::PanelArt
