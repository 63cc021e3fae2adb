/** @file CStoneEntity.cpp Stones: appearing, flashing to draw the eye, shaking and breaking. */
#include "match3/CStoneEntity.h"

#include "match3/BoardArt.h"
#include "play/PlayHelpers.h"

#include "Engine/Effectors/CAnimationEffector.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

using Track = Brannok::CAnimationEffector::Track;

namespace {

// One flash ring lasts 0.7 s. Over that time it grows from scale 1 to 1.5 while fading from an
// alpha of 0.4.
constexpr float kFlashLength = 0.7f;
// A shake lasts 4 s, with an offset of at most 2 units that fades linearly.
constexpr float kShakeTime = 4.0f;
constexpr float kShakeAmplitude = 2.0f;
constexpr float kBurstDepth = 20.0f;
constexpr float kBurstLife = 1.0f;

}  // namespace

CStoneEntity::CStoneEntity(CStoneListener* stoneListener, const std::string& pictureName, char gridChar, int content,
                           const std::string& name)
    : listener(stoneListener), picture(pictureName), ch(gridChar), contentId(content), contentName(name)
{
    // The stone stays hidden until Appear.
    SetVisible(false);
}

void CStoneEntity::Appear(float delay)
{
    SetVisible(true);
    if (Brannok::CAnimationEffector* keys = BoardArt::Animate(appear, this)) {
        keys->AddKey(Track::kTrackScale, 0.0f, 0.0f);
        keys->AddKey(Track::kTrackAngle, 0.0f, -2.5f);
        keys->AddKey(Track::kTrackAlpha, 0.0f, 0.0f);
        // Scale overshoots to 1.3 and settles at 1 while angle and alpha reach rest. With delay 0,
        // the overshoot comes at 0.3 s and rest at 0.5 s. The max floors keep key times positive
        // and increasing.
        keys->AddKey(Track::kTrackScale, std::max(0.01f, delay + 0.3f), 1.3f);
        keys->AddKey(Track::kTrackAngle, std::max(0.01f, delay + 0.3f), 0.0f);
        keys->AddKey(Track::kTrackAlpha, std::max(0.01f, delay + 0.3f), 1.0f);
        keys->AddKey(Track::kTrackScale, std::max(0.02f, delay + 0.5f), 1.0f);
        BoardArt::Start(appear);
    }
}

void CStoneEntity::Flash(float delay, float lifetime)
{
    // Times run on the stone's own clock. FlashStones(0.3, 1) flashes at +0.3 s. At +1 s
    // flashUntil cancels the next flash, due at +5.3 s, so exactly one flash shows.
    flashNext = time + delay;
    flashEvery = std::max(5.0f, delay);
    flashUntil = lifetime > 0 ? time + lifetime : -1;
}

void CStoneEntity::Shake() { shakeLeft = kShakeTime; }

void CStoneEntity::Break()
{
    // A second Break does nothing.
    if (breaking)
        return;
    breaking = true;
    BoardArt::Burst(parent, x, y, kBurstDepth, "Part03", "data\\Particle\\piece_expl.psi", kBurstLife);
    PlayHelpers::PlaySound("StoneDes");
    Kill();
}

void CStoneEntity::Update(float dt)
{
    time += dt;
    if (BoardArt::IsDone(appear))
        BoardArt::Drop(appear);
    // flashAge -1 means no ring is drawn. A due flash restarts it at 0; otherwise it ages until it
    // passes kFlashLength.
    if (flashUntil >= 0 && time >= flashUntil)
        flashNext = -1;
    if (flashNext >= 0 && time >= flashNext) {
        flashAge = 0;
        flashNext += flashEvery;
    } else if (flashAge >= 0) {
        flashAge = flashAge + dt > kFlashLength ? -1 : flashAge + dt;
    }
    shakeLeft = std::max(0.0f, shakeLeft - dt);
}

void CStoneEntity::Render()
{
    // The shake fades out over its time: the stone trembles, then rests.
    const float damp = shakeLeft / kShakeTime;
    // At full shake the offsets swing up to 2 units. At rest damp is 0 and the stone sits still.
    const float dx = kShakeAmplitude * damp * std::sin(time * 15.0f * 2.0f);
    const float dy = kShakeAmplitude * damp * std::cos(time * 15.0f * 1.7f);
    const float cx = GetAbsX() + dx, cy = GetAbsY() + dy;
    BoardArt::Draw(BoardArt::Sprite(picture), cx, cy, GetAbsAngle(), GetAbsScaleX(), GetAbsAlpha());
    if (flashAge >= 0) {
        const float k = flashAge / kFlashLength;
        BoardArt::Draw(BoardArt::Sprite("CellSelect"), cx, cy, 0, 1.0f + 0.5f * k, 0.4f * (1.0f - k) * GetAbsAlpha());
    }
}

}  // namespace TarnFramework
