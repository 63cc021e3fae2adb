/** @file CBrickEntity.h One tile of a tile-pair level: it grows in, turns up and down, shakes for a hint and is removed. */
#pragma once

#include "Engine/CGUIEntity.h"
#include "Engine/Effectors/CTimerListener.h"
#include "Engine/EntityHandle.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Brannok {
class CAnimEntity;
class CAnimationEffector;
class CTimer;
}  // namespace Brannok

namespace TarnFramework {

class CBrickListener;
class CShakeEffector;

class CBrickEntity : public Brannok::CGUIEntity, public Brannok::CTimerListener {
public:
    enum State { kFaceDown = 0, kTurningUp = 1, kFaceUp = 2, kTurningDown = 3 };

    // The hit rectangle; the cover test uses the same size.
    static constexpr float kWidth = 50.0f, kHeight = 64.0f;
    static constexpr const char* kFaceTexture = "Mahjong";
    static constexpr int kFaceFrames = 16;
    static constexpr float kFaceFps = 64.0f;
    static constexpr float kFaceSize = 96.0f;
    static constexpr float kFaceScale = 0.9f;
    static constexpr float kPictureDepth = 0.1f;
    static constexpr float kPictureScale = 0.9f;
    static constexpr float kAppearTime = 1.0f;
    static constexpr float kRemoveTime = 0.6f;
    static constexpr float kFaceUpDelay = 0.2f;
    static constexpr int kFaceUpTimer = 3;
    static constexpr int kFaceUpEvent = 101;
    static constexpr uint32_t kLitColour = 0xFFFFFFFF, kShadedColour = 0xFFA8B4BC;

    // The animation is the token's; a content tile has none.
    CBrickEntity(CBrickListener* brickListener, int brickPicture, int brickContent, const std::string& pictureAnimation);
    ~CBrickEntity() override;

    // Once placed under the field: builds the face and the picture and grows in.
    void Enter();

    void Update(float dt) override;
    void OnLeftButton(bool down) override;
    void OnTimer(int timerId, int eventId) override;

    void TurnUp();
    void TurnDown();
    // Swells, spins away and reports OnBrickRemoved when gone; again does nothing.
    void Remove();
    void StartShake();
    void StopShake();
    bool IsShaking() const;

    // No other tile both overlaps this one and lies above it.
    bool IsFree() const;
    bool Overlaps(const CBrickEntity& other) const;
    bool IsAppearing() const { return appearTime < kAppearTime; }
    // Where the tile rests: the shake moves it around this point.
    float HomeX() const { return homeX; }
    float HomeY() const { return homeY; }

    // Every tile in existence, of every field.
    static const std::vector<CBrickEntity*>& All();

    CBrickListener* listener;
    int picture;
    int content;
    int state = kFaceDown;
    bool dying = false;
    std::string animationName;
    Brannok::Handle<Brannok::CAnimEntity> face;
    Brannok::Handle<Brannok::CAnimEntity> pictureSprite;

private:
    void ShowPicture(bool shown);

    Brannok::Handle<Brannok::CAnimationEffector> appear;
    Brannok::Handle<Brannok::CAnimationEffector> removal;
    Brannok::Handle<Brannok::CTimer> faceUpTimer;
    Brannok::Handle<CShakeEffector> shake;
    float homeX = 0, homeY = 0;
    float appearTime = 0;
    float removeTime = 0;
    bool reported = false;
};

}  // namespace TarnFramework
