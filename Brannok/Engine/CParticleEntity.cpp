/** @file CParticleEntity.cpp Delayed firing, the clamped time step and following the entity. */
#include "Engine/CParticleEntity.h"

#include "Engine/CEngine.h"

#include "ResourceManager.h"
#include "hgeEmitter.h"

#include <algorithm>

namespace Brannok {

CParticleEntity::~CParticleEntity() { delete system; }

void CParticleEntity::SetSystem(const std::string& particleFile, const std::string& spriteName)
{
    hgeQuadSprite* sprite =
        engine && engine->resources ? engine->resources->GetSprite(spriteName.c_str()) : nullptr;
    AdoptSystem(new hgeEmitter(particleFile.c_str(), sprite));
}

void CParticleEntity::AdoptSystem(hgeEmitter* made)
{
    // Adopting the same pointer again keeps it; any other pointer deletes the old system first.
    if (made != system)
        delete system;
    system = made;
    if (system) {
        // Placed without dragging particles, and scaled by the larger axis scale: 0.5 and 2 give
        // 2.
        system->MoveTo(GetAbsX(), GetAbsY(), false);
        system->SetScale(std::max(GetAbsScaleX(), GetAbsScaleY()));
    }
}

void CParticleEntity::FireNow()
{
    if (system)
        system->FireAt(GetAbsX(), GetAbsY());
}

void CParticleEntity::Fire()
{
    elapsed = 0;
    // With a delay, Fire only restarts the clock, and Update fires once elapsed reaches fireDelay.
    if (fireDelay == 0)
        FireNow();
}

void CParticleEntity::Update(float dt)
{
    // Fired before the step, so the system emits in the very update its delay runs out.
    if (fireDelay != 0) {
        elapsed += dt;
        if (elapsed >= fireDelay) {
            FireNow();
            elapsed = 0;
            // The delay is cleared, so it holds for one firing; a later Fire fires at once unless
            // fireDelay is set again.
            fireDelay = 0;
        }
    }
    if (system)
        system->Update(std::min(dt, kMaxStep));
}

void CParticleEntity::Render()
{
    if (system)
        system->Render();
}

void CParticleEntity::OnMoved()
{
    CEntity::OnMoved();
    if (system)
        system->MoveTo(GetAbsX(), GetAbsY(), moveParticles != 0);
}

void CParticleEntity::OnScaled()
{
    CEntity::OnScaled();
    if (system)
        system->SetScale(std::max(GetAbsScaleX(), GetAbsScaleY()));
}

}  // namespace Brannok
