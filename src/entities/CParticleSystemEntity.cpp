/** @file CParticleSystemEntity.cpp The start delay, endless emission, the clamped step and placement at the world transform. */
#include "entities/CParticleSystemEntity.h"

#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"

#include "ResourceManager.h"
#include "hgeEmitter.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

CParticleSystemEntity::~CParticleSystemEntity() { delete system; }

void CParticleSystemEntity::CreateSystem(const std::string& spriteName, const std::string& particleFile)
{
    hgeQuadSprite* sprite = engine && engine->resources ? engine->resources->GetSprite(spriteName.c_str()) : nullptr;
    // Any previous system is replaced. The sprite may be null when the resource is missing.
    delete system;
    system = new hgeEmitter(particleFile.c_str(), sprite);
    // Placed at once, so the first particles start from the entity's world position.
    PlaceSystem();
}

void CParticleSystemEntity::StartEmitting(float delay)
{
    emitting = 1;
    // Update counts the delay down. A delay of 0 fires on the next update.
    startDelay = delay;
}

void CParticleSystemEntity::StopEmitting() { emitting = 0; }

void CParticleSystemEntity::PlaceSystem()
{
    if (!system)
        return;
    const float scale = std::max(GetAbsScaleX(), GetAbsScaleY());
    float px = GetAbsX();
    float py = GetAbsY();
    // The position is divided by the scale before MoveTo. For example, (200, 100) at scale 2 moves
    // the system to (100, 50).
    if (scalePosition) {
        // At scale 0 there is nothing to draw; dividing would lose the system for good.
        if (!(scale > 0) || !std::isfinite(px / scale) || !std::isfinite(py / scale))
            return;
        px /= scale;
        py /= scale;
    }
    system->SetScale(scale);
    system->MoveTo(px, py, false);
}

void CParticleSystemEntity::Update(float dt)
{
    if (!system)
        return;
    // Only the particle step is capped at kMaxStep. The start delay still counts down by the full
    // dt.
    const float step = std::min(dt, kMaxStep);
    if (emitting) {
        if (startDelay > 0)
            startDelay -= dt;
        // Fire is called on every frame after the delay, for as long as emitting stays set.
        if (startDelay <= 0)
            system->Fire();
    } else {
        system->Stop(false);
    }
    // While hidden, the emitting state still follows the flags, but particles neither move nor
    // advance.
    if (IsHiddenInChain())
        return;
    PlaceSystem();
    if (rotateWithParent) {
        const float turn = GetAbsAngle();
        // The world angle is added only for this step and then taken off again. For example, a
        // direction of 1.0 at angle 0.5 updates with 1.5 and is stored again as 1.0.
        system->Info().direction += turn;
        system->Update(step);
        system->Info().direction -= turn;
    } else {
        system->Update(step);
    }
}

void CParticleSystemEntity::Render()
{
    if (!system)
        return;
    // Placed again before drawing, since the world transform may have changed since Update.
    PlaceSystem();
    if (drawWithAlpha)
        system->RenderFaded(GetAbsAlpha());
    else
        system->Render();
}

CParticleSystemEntity* MakeParticleEntity(const std::string& spriteName, const std::string& particleFile)
{
    Brannok::CEngine* engine = Brannok::CEngine::GetInstance();
    if (!engine || !engine->entities) {
        // Nobody would own it: the caller places it and forgets it.
        auto* loose = new CParticleSystemEntity();
        loose->CreateSystem(spriteName, particleFile);
        return loose;
    }
    // Created by the entity manager, which then holds it along with the others.
    auto& made = engine->entities->Create<CParticleSystemEntity>();
    made.CreateSystem(spriteName, particleFile);
    return &made;
}

}  // namespace TarnFramework
