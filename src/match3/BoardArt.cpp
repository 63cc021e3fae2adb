/** @file BoardArt.cpp Resource lookups, key-frame effectors and the engine's generator for the board entities. */
#include "match3/BoardArt.h"

#include "effectors/CMortalEffector.h"
#include "entities/CParticleSystemEntity.h"
#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/RenderColour.h"
#include "ResourceManager.h"
#include "hge.h"
#include "hgeFrameAnimation.h"

namespace TarnFramework::BoardArt {

namespace {

// Null when no engine instance exists, which every lookup below treats as "no resource".
ResourceManager* Resources()
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    return engine ? engine->resources : nullptr;
}

}  // namespace

// An empty name returns null without a lookup, as does a missing resource manager.
hgeQuadSprite* Sprite(const std::string& name)
{
    ResourceManager* resources = Resources();
    return resources && !name.empty() ? resources->GetSprite(name.c_str()) : nullptr;
}

hgeFrameAnimation* Animation(const std::string& name)
{
    ResourceManager* resources = Resources();
    return resources && !name.empty() ? resources->GetAnimation(name.c_str()) : nullptr;
}

// The sprite comes from the resource manager and may be drawn elsewhere too, so its colour is
// restored after this draw's alpha tint.
void Draw(hgeQuadSprite* sprite, float x, float y, float angle, float scale, float alpha)
{
    if (!sprite)
        return;
    const auto saved = sprite->GetColour();
    sprite->SetColour(Brannok::WhiteAt(alpha));
    sprite->DrawTransformed(x, y, angle, scale, scale);
    sprite->SetColour(saved);
}

Brannok::CAnimationEffector* NewAnimation(Brannok::CEntity* target)
{
    auto* animation = new Brannok::CAnimationEffector();
    animation->SetParent(target);
    return animation;
}

// The effector must already have its keys. After the call, the caller's pointer is null if the
// manager did not take it.
void Start(Brannok::CAnimationEffector*& animation)
{
    animation->Start();
    if (!PlayHelpers::AdoptEntity(animation))
        animation = nullptr;
}

// Drops any animation the handle still holds before making the new one, so each handle drives at
// most one effector on its target.
Brannok::CAnimationEffector* Animate(AnimationHandle& kept, Brannok::CEntity* target)
{
    Drop(kept);
    Brannok::EntityManager* manager = target ? target->GetManager() : nullptr;
    if (!manager)
        return nullptr;
    auto& animation = manager->Create<Brannok::CAnimationEffector>();
    animation.SetParent(target);
    kept = &animation;
    return &animation;
}

void Start(const AnimationHandle& animation)
{
    if (animation)
        animation->Start();
}

// Advances the just-started effector by this frame's delta times the engine's time scale, as the
// manager would on the next frame.
void StartNow(const AnimationHandle& animation)
{
    Brannok::CAnimationEffector* started = animation.Get();
    if (!started)
        return;
    started->Start();
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    HGE* system = PlayHelpers::System();
    if (engine && system)
        started->Update(system->Timer_GetDelta() * engine->timeScale);
}

namespace {

// An effector counts as finished when it has paused with its clock at or past its duration; a null
// one never does.
bool Done(const Brannok::CAnimationEffector* animation)
{
    return animation && animation->paused && animation->time >= animation->duration;
}

}  // namespace

bool IsDone(const AnimationHandle& animation) { return Done(animation.Get()); }

bool FinishIfEnded(const AnimationHandle& handle)
{
    // Frame times summed in floats land on the last key within rounding, or exactly on it; either way
    // everything has been shown, and waiting for the clock to pass the end costs every step one frame.
    constexpr float kRounding = 1e-4f;
    Brannok::CAnimationEffector* animation = handle.Get();
    if (animation && !animation->paused && animation->time >= animation->duration - kRounding)
        animation->Update(animation->duration - animation->time + 0.001f);
    return Done(animation);
}

bool FinishIfNearlyDone(const AnimationHandle& handle)
{
    Brannok::CAnimationEffector* animation = handle.Get();
    if (!animation || Done(animation))
        return Done(animation);
    if (animation->time < 0.95f * animation->duration)
        return false;
    animation->Update(animation->duration - animation->time + 0.001f);
    return true;
}

// Detaches the effector before killing it, then clears the handle even when it was already empty.
void Drop(AnimationHandle& animation)
{
    if (Brannok::CAnimationEffector* dropped = animation.Get()) {
        dropped->RemoveFromParent();
        dropped->Kill();
    }
    animation = nullptr;
}

// The CMortalEffector child ends the burst after `lifetime`. Without resources or a particle
// entity, nothing is made.
void Burst(Brannok::CEntity* owner, float x, float y, float depth, const char* sprite, const char* particleFile,
           float lifetime)
{
    if (!Resources())
        return;
    CParticleSystemEntity* burst = MakeParticleEntity(sprite, particleFile);
    if (!burst)
        return;
    if (owner)
        burst->SetParent(owner);
    burst->SetPosition(x, y);
    burst->SetDepth(depth);
    burst->StartEmitting(0.0f);
    auto* end = new CMortalEffector(lifetime);
    end->SetParent(burst);
    PlayHelpers::AdoptEntity(end);
}

// Without the HGE system, both functions return `low`.
float RandomFloat(float low, float high)
{
    HGE* system = PlayHelpers::System();
    return system ? system->Random_Float(low, high) : low;
}

int RandomInt(int low, int high)
{
    HGE* system = PlayHelpers::System();
    return system ? system->Random_Int(low, high) : low;
}

}  // namespace TarnFramework::BoardArt
