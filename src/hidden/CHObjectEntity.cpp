/** @file CHObjectEntity.cpp The object's fades and flight, kept on its own clock so a long frame cannot skip the end. */
#include "hidden/CHObjectEntity.h"

#include "entities/CParticleSystemEntity.h"
#include "hidden/CHObjectListener.h"
#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/EntityManager.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hge.h"
#include "hgePixelHit.h"
#include "hgeQuadSprite.h"

#include <algorithm>

namespace TarnFramework {

namespace {

float RandomFloat(float low, float high)
{
    // Without an HGE system every random value is 0, so flights lose their random spread and the
    // control points sit at their plain offsets.
    HGE* hge = PlayHelpers::System();
    return hge ? hge->Random_Float(low, high) : 0.0f;
}

}  // namespace

CHObjectEntity::CHObjectEntity(CHObjectListener* objectListener, int unit, const std::string& unitName,
                               const std::string& spriteName)
    : listener(objectListener), unitId(unit), sprite(spriteName), objectName(unitName)
{
    // Every object carries this same entity name; the unit's own name is kept in objectName.
    name = "HObject";
}

// The picture is looked up by name on every call. With an empty name, no engine or no resources it
// is null, and then Render draws nothing and HitTest always misses.
hgeQuadSprite* CHObjectEntity::Sprite() const
{
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    if (sprite.empty() || !running || !running->resources)
        return nullptr;
    return running->resources->GetSprite(sprite.c_str());
}

void CHObjectEntity::FadeIn(float seconds)
{
    // A taken object is flying or fading out, and a late fade-in must not restart its alpha.
    if (taken)
        return;
    // Example: a fade of 0 s becomes 0.05 s. Alpha starts at 0 here, and Update raises it.
    fadeTime = std::max(seconds, kShortestFade);
    elapsed = 0;
    stage = Stage::kFadingIn;
    SetAlpha(0.0f);
}

void CHObjectEntity::FlyTo(float targetX, float targetY)
{
    if (taken)
        return;
    // Set first, so any later FlyTo, FadeIn or FadeOut is ignored, and clicks and hit tests stop.
    taken = true;
    stage = Stage::kFlying;
    elapsed = 0;
    // An object clicked during its fade-in flies fully visible, because the stage change ends the
    // fade.
    SetAlpha(1.0f);
    SetLayer(kFlightLayer);

    Brannok::EntityManager* manager = GetManager();
    // Without a manager the object still counts as flying: Update hides it after kFlightTime and
    // finishes it, just with no path or trail.
    if (!manager)
        return;
    using Track = Brannok::CAnimationEffector::Track;
    auto& path = manager->Create<Brannok::CAnimationEffector>();
    path.SetParent(this);
    // The scale keys are relative to the larger axis. With s = 1 the object pulses 1, 1.5, 1, 1.5,
    // 1 by 1.1 s, then shrinks to 0.3 at 2.3 s, which is the moment kFlightTime ends the flight.
    const float s = std::max(scaleX, scaleY);
    for (auto [time, value] : {std::pair{0.0f, s}, {0.3f, 1.5f * s}, {0.6f, s}, {0.9f, 1.5f * s}, {1.1f, s},
                               {2.3f, 0.3f * s}})
        path.AddKey(Track::kTrackScale, time, value);
    // Each value lies between -256 and 256. r2 and r3 move the control point near the start and r1
    // moves the one beside the target, so no two flights follow the same curve.
    const float r1 = RandomFloat(-256, 256), r2 = RandomFloat(-256, 256), r3 = RandomFloat(-256, 256);
    path.AddBezierKeys(hgeVector(x, y), hgeVector(x + r2, y + r3), hgeVector(targetX, targetY),
                       hgeVector(targetX + r1, targetY - 200), 20, 1.2f, 1.1f);
    path.Start();
    flight = &path;

    // The trail is a child of the object, so it follows the flight. Its handle is kept so Update
    // can stop it emitting when the flight ends.
    if (CParticleSystemEntity* trail =
            MakeParticleEntity("ZoneHighlightParticle", "data/Particle/ObjectMoveTail.psi")) {
        trail->SetParent(this);
        trail->SetDepth(1.0f);
        trail->SetScale(1.1f);
        trail->StartEmitting(0.0f);
        tail = trail;
    }
}

void CHObjectEntity::FadeOut()
{
    // A taken object is already flying and finishes through its flight, so closing does not cut it
    // short.
    if (taken || stage == Stage::kFinished)
        return;
    taken = true;
    // Update computes the fade from full alpha, so an object caught mid-fade-in jumps to full
    // alpha and then fades.
    stage = Stage::kFadingOut;
    elapsed = 0;
}

void CHObjectEntity::Update(float dt)
{
    CGUIEntityEx::Update(dt);
    // The clock advances in every stage and is reset when a stage starts. The >= checks let one
    // long frame finish a stage in a single update; for example, a 3 s frame during a flight hides
    // the object at once. Lingering then starts from 0 on the next update.
    elapsed += dt;
    switch (stage) {
    case Stage::kFadingIn:
        // Example: with a fadeTime of 0.4 s and 0.1 s elapsed, alpha is 0.25; min keeps it at most
        // 1 when a frame overshoots.
        SetAlpha(std::min(1.0f, elapsed / fadeTime));
        if (elapsed >= fadeTime)
            stage = Stage::kIdle;
        break;
    case Stage::kFlying:
        // After the flight the object is hidden and its trail stops. Finish comes kLinger (0.7 s)
        // later, with the clock reset for that wait.
        if (elapsed >= kFlightTime) {
            SetVisible(false);
            if (CParticleSystemEntity* trail = tail.Get())
                trail->StopEmitting();
            stage = Stage::kLingering;
            elapsed = 0;
        }
        break;
    case Stage::kLingering:
        if (elapsed >= kLinger)
            Finish();
        break;
    case Stage::kFadingOut:
        // Example: 0.2 s into the 0.5 s fade, alpha is 1 - 0.4 = 0.6.
        SetAlpha(std::max(0.0f, 1.0f - elapsed / kFadeOutTime));
        if (elapsed >= kFadeOutTime)
            Finish();
        break;
    default:
        break;
    }
}

void CHObjectEntity::Finish()
{
    // The stage is marked before the listener is told, because the listener may remove and kill
    // the object inside the call.
    stage = Stage::kFinished;
    taken = true;
    if (listener)
        listener->OnObjectFinished(*this);
}

void CHObjectEntity::Render()
{
    // The entity draws the named picture itself rather than through the base class. The colour is
    // saved and restored because the same sprite resource is shared with anything else that draws
    // it.
    hgeQuadSprite* picture = Sprite();
    if (!picture || !visible)
        return;
    const DWORD saved = picture->GetColour();
    // The tint carries the entity's absolute alpha, so the fades and the parents' alpha show.
    picture->SetColour(Brannok::WhiteAt(GetAbsAlpha()));
    picture->DrawTransformed(GetAbsX(), GetAbsY(), GetAbsAngle(), GetAbsScaleX(), GetAbsScaleY());
    picture->SetColour(saved);
}

void CHObjectEntity::OnLeftButton(bool down)
{
    // Only the press acts, not the release; a taken object ignores clicks.
    if (down && listener && !taken)
        listener->OnObjectClicked(*this);
}

bool CHObjectEntity::HitTest(float px, float py)
{
    // Taken or hidden objects can never be hit, so a flying object cannot be clicked twice.
    hgeQuadSprite* picture = Sprite();
    if (!picture || taken || !visible)
        return false;
    hgeHitPlacement at;
    at.x = GetAbsX();
    at.y = GetAbsY();
    at.angle = GetAbsAngle();
    at.scaleX = GetAbsScaleX();
    at.scaleY = GetAbsScaleY();
    // The test uses the absolute transform and the picture's pixels, so transparent parts of the
    // picture do not count as a hit.
    return SpritePixelHit(at, *picture, px, py);
}

}  // namespace TarnFramework
