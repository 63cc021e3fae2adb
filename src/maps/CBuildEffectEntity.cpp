/** @file CBuildEffectEntity.cpp Eight trails from the building's outline to its target point, then a burst there. */
#include "maps/CBuildEffectEntity.h"

#include "entities/CParticleSystemEntity.h"
#include "entities/ChildTimer.h"
#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/Effectors/CTimer.h"

#include "ResourceManager.h"
#include "hgeQuadSprite.h"

namespace TarnFramework {

// The constructor only measures: it looks up the built picture, reads its size and hot spot, and
// turns the building's position into the picture's top-left corner for ComputePoints. No child
// entity is made until OnAdded.
CBuildEffectEntity::CBuildEffectEntity(const SBuildingInfo& building)
{
    name = kName;
    Brannok::CEngine* current = Brannok::CEngine::GetInstance();
    hgeQuadSprite* sprite = current && current->resources && !building.builtSpriteName.empty()
                                ? current->resources->GetSprite(building.builtSpriteName.c_str())
                                : nullptr;
    // Without its picture the building still gets a small sparkle around its point.
    float w = 0, h = 0, hotX = 0, hotY = 0;
    // Without a sprite, w and h stay 0, so all eight start points collapse onto the building's own
    // point.
    if (sprite) {
        w = sprite->GetWidth();
        h = sprite->GetHeight();
        sprite->GetHotSpot(&hotX, &hotY);
    }
    // The building's position is the picture's hot spot, so position minus hot spot gives the
    // top-left corner. For example, posX 300 with hotX 32 gives left 268.
    points = ComputePoints(building, building.posX - hotX, building.posY - hotY, w, h);
}

// The starts run clockwise from the top-left corner: top middle, top-right, right middle,
// bottom-right, bottom middle, bottom-left, left middle. For example, left 100, top 50, w 64, h 40
// gives a middle of 132,70 and a bottom-right of 164,90.
CBuildEffectEntity::Points CBuildEffectEntity::ComputePoints(const SBuildingInfo& building, float left, float top,
                                                              float w, float h)
{
    Points p;
    const float right = left + w, bottom = top + h, midX = left + w / 2, midY = top + h / 2;
    p.starts = {hgeVector(left, top),     hgeVector(midX, top),     hgeVector(right, top),
                hgeVector(right, midY),   hgeVector(right, bottom), hgeVector(midX, bottom),
                hgeVector(left, bottom),  hgeVector(left, midY)};
    // Only the pair -1,-1 means no target and picks the picture's centre. A single -1 coordinate
    // is used as it stands.
    if (building.targetX == -1 && building.targetY == -1)
        p.end = hgeVector(midX, midY);
    else
        p.end = hgeVector(building.targetX, building.targetY);
    return p;
}

void CBuildEffectEntity::OnAdded()
{
    CEntity::OnAdded();
    // The flag keeps a second OnAdded from making a second set of trails and a second timer.
    if (made)
        return;
    made = true;
    // There is one trail per start point, and trails and starts both hold eight, so index i
    // matches. A trail the factory cannot make leaves its handle empty, and the rest of the effect
    // still runs.
    for (size_t i = 0; i < trails.size(); ++i) {
        CParticleSystemEntity* trail = MakeParticleEntity(kTrailSprite, kTrailFile);
        if (!trail)
            continue;
        trail->SetParent(this);
        trail->SetLayer(kEffectLayer);
        trail->SetDepth(kEffectDepth);
        trail->SetPosition(points.starts[i].x, points.starts[i].y);
        trail->StartEmitting(0);
        // Each trail moves in a straight line from its start to the shared end point over
        // kGatherTime (0.5 s), driven by an effector parented to the trail.
        auto* move = new Brannok::CAnimationEffector();
        move->SetParent(trail);
        move->AddKey(Brannok::CAnimationEffector::kTrackX, 0, points.starts[i].x);
        move->AddKey(Brannok::CAnimationEffector::kTrackY, 0, points.starts[i].y);
        move->AddKey(Brannok::CAnimationEffector::kTrackX, kGatherTime, points.end.x);
        move->AddKey(Brannok::CAnimationEffector::kTrackY, kGatherTime, points.end.y);
        move->Start();
        PlayHelpers::AdoptEntity(move);
        trails[i] = trail;
    }
    // One timer carries three events: burst at 0.5 s, stop at 1.1 s and end at 2.3 s, each the sum
    // of the phase lengths before it.
    timer = StartChildTimer(*this, this, kTimerGroup,
                            {{kBurstEvent, kGatherTime},
                             {kStopEvent, kGatherTime + kBurstTime},
                             {kEndEvent, kGatherTime + kBurstTime + kFadeTime}});
}

void CBuildEffectEntity::OnTimer(int timerId, int eventId)
{
    if (timerId != kTimerGroup)
        return;
    // Stopping halts new sparks but keeps the burst alive, so sparks already out have kFadeTime to
    // fade before the end event.
    if (eventId == kStopEvent) {
        if (burst)
            burst->StopEmitting();
        return;
    }
    if (eventId == kEndEvent) {
        // The entity itself stays, empty, for whoever holds it; its owner removes it.
        if (burst)
            burst->Kill();
        burst = nullptr;
        if (timer)
            timer->Kill();
        timer = nullptr;
        return;
    }
    if (eventId != kBurstEvent)
        return;
    // At the burst time the trails have reached the end point, so each is killed and its handle
    // cleared. A trail already gone is skipped.
    for (Brannok::Handle<CParticleSystemEntity>& trail : trails) {
        if (trail)
            trail->Kill();
        trail = nullptr;
    }
    // This local shadows the member flag of the same name; the member is not touched here.
    CParticleSystemEntity* made = MakeParticleEntity(kBurstSprite, kBurstFile);
    burst = made;
    if (!made)
        return;
    made->SetParent(this);
    made->SetLayer(kEffectLayer);
    made->SetDepth(kEffectDepth);
    made->SetPosition(points.end.x, points.end.y);
    made->StartEmitting(0);
}

}  // namespace TarnFramework
