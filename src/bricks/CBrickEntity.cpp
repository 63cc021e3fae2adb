/** @file CBrickEntity.cpp The tile's turns and its removal, kept on its own clocks so a long frame cannot skip an end. */
#include "bricks/CBrickEntity.h"

#include "bricks/BricksRules.h"
#include "bricks/CBrickListener.h"
#include "effectors/CShakeEffector.h"
#include "entities/ChildTimer.h"
#include "match3/BoardArt.h"
#include "play/PlayHelpers.h"

#include "Engine/CAnimEntity.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/Effectors/CTimer.h"
#include "Engine/EntityManager.h"

#include "hgeFrameAnimation.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

namespace {

// The list is a function-local static, so it exists before any tile registers. It holds every
// constructed tile of every field, in construction order, until each one's destructor runs.
std::vector<CBrickEntity*>& Everyone()
{
    static std::vector<CBrickEntity*> list;
    return list;
}

using Track = Brannok::CAnimationEffector::Track;

constexpr float kShakeAmplitude = 2.0f;
constexpr float kShakeSpeed = 15.0f;
constexpr float kShakeDamping = 100.0f;

}  // namespace

const std::vector<CBrickEntity*>& CBrickEntity::All() { return Everyone(); }

CBrickEntity::CBrickEntity(CBrickListener* brickListener, int brickPicture, int brickContent,
                           const std::string& pictureAnimation)
    : listener(brickListener), picture(brickPicture), content(brickContent), animationName(pictureAnimation)
{
    name = "Brick";
    // Registered here and removed only in the destructor, so All() and IsFree see dead tiles that
    // are not yet destroyed. IsFree skips them.
    Everyone().push_back(this);
}

CBrickEntity::~CBrickEntity()
{
    auto& list = Everyone();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

void CBrickEntity::Enter()
{
    // The home point is taken before the shake moves the tile, so cover tests use where it rests.
    // Position must be set before Enter.
    homeX = x;
    homeY = y;
    SetRect(kWidth, kHeight);
    Brannok::EntityManager* manager = GetManager();
    if (manager) {
        auto& madeFace = manager->Create<Brannok::CAnimEntity>();
        madeFace.SetParent(this);
        madeFace.CreateAnimation(kFaceTexture, kFaceFrames, kFaceFps, 0, 0, kFaceSize, kFaceSize);
        madeFace.SetScale(kFaceScale);
        // The face waits on frame 0, stopped; TurnUp plays it forward and TurnDown plays it
        // backwards.
        if (madeFace.animation) {
            madeFace.animation->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
            madeFace.animation->SetFrame(0);
            madeFace.animation->Stop();
        }
        face = &madeFace;
    }
    // Only plain tiles get a picture sprite. A content tile shows none and removes itself once
    // turned up.
    if (content == 0 && manager) {
        auto& madePicture = manager->Create<Brannok::CAnimEntity>();
        madePicture.SetParent(this);
        madePicture.SetDepth(kPictureDepth);
        madePicture.SetScale(kPictureScale);
        if (hgeFrameAnimation* shared = BoardArt::Animation(animationName)) {
            madePicture.CopyAnimation(shared);
            // Token art is drawn for 50 x 50 cells; a bigger one is brought to that size.
            const float width = std::max(1.0f, shared->GetWidth());
            // For example, art 100 wide gives 0.9 * 50 / 100 = 0.45, while art 40 wide gives 0.9,
            // because the max with 50 keeps small art from being enlarged.
            madePicture.SetScale(kPictureScale * 50.0f / std::max(50.0f, width));
            madePicture.animation->Play();
        }
        // The picture stays hidden until the face has nearly finished turning up.
        madePicture.SetVisible(false);
        pictureSprite = &madePicture;
    }
    if (manager) {
        auto& madeShake = manager->Create<CShakeEffector>();
        madeShake.SetParent(this);
        madeShake.SetUp(kShakeAmplitude, kShakeAmplitude, kShakeSpeed);
        madeShake.damping = kShakeDamping;
        madeShake.dampingOn = false;
        // The shake is built paused; StartShake resumes it for a hint.
        madeShake.Pause();
        shake = &madeShake;
    }
    if (Brannok::CAnimationEffector* keys = BoardArt::Animate(appear, this)) {
        // Scale and alpha share the keys: 0, overshoot to 1.2 at half a second, settle at 1 by
        // kAppearTime.
        for (auto [time, value] : {std::pair{0.0f, 0.0f}, {0.5f, 1.2f}, {1.0f, 1.0f}}) {
            keys->AddKey(Track::kTrackScale, time, value);
            keys->AddKey(Track::kTrackAlpha, time, value);
        }
        BoardArt::Start(appear);
    }
    // The tile starts invisible at zero size; the appear keys bring it up.
    SetScale(0.0f);
    SetAlpha(0.0f);
}

void CBrickEntity::ShowPicture(bool shown)
{
    if (pictureSprite)
        pictureSprite->SetVisible(shown);
}

void CBrickEntity::TurnUp()
{
    // Only a live face-down tile turns, so clicks during a turn are ignored.
    if (state != kFaceDown || dying)
        return;
    if (face && face->animation) {
        face->animation->SetMode(HGEANIM_FWD | HGEANIM_NOLOOP);
        face->animation->Play();
    }
    PlayHelpers::PlaySound("ItemSlct");
    state = kTurningUp;
}

void CBrickEntity::TurnDown()
{
    // A turn down is accepted from any state. The picture hides at once while the face plays
    // backwards.
    if (dying)
        return;
    if (face && face->animation) {
        face->animation->SetMode(HGEANIM_REV | HGEANIM_NOLOOP);
        face->animation->Play();
    }
    ShowPicture(false);
    state = kTurningDown;
}

void CBrickEntity::Remove()
{
    if (dying)
        return;
    // Setting dying first makes a second Remove, clicks, turns and shakes all do nothing.
    dying = true;
    StopShake();
    // The appear keys would fight the removal keys over scale and alpha. A pending face-up timer
    // could otherwise call OnTimer and change state after the tile is gone.
    if (appear) {
        appear->Kill();
        appear = nullptr;
    }
    if (faceUpTimer) {
        faceUpTimer->Kill();
        faceUpTimer = nullptr;
    }
    if (Brannok::CAnimationEffector* keys = BoardArt::Animate(removal, this)) {
        // The removal starts from the current scale, so a tile removed while still growing in does
        // not jump.
        const float scale = scaleX;
        keys->AddKey(Track::kTrackScale, 0.0f, scale);
        keys->AddKey(Track::kTrackScale, 0.2f, 1.3f);
        keys->AddKey(Track::kTrackScale, kRemoveTime, 0.0f);
        keys->AddKey(Track::kTrackAlpha, 0.0f, 1.0f);
        keys->AddKey(Track::kTrackAlpha, 0.2f, 1.0f);
        keys->AddKey(Track::kTrackAlpha, kRemoveTime, 0.0f);
        keys->AddKey(Track::kTrackAngle, 0.0f, 0.0f);
        keys->AddKey(Track::kTrackAngle, 0.2f, 0.0f);
        keys->AddKey(Track::kTrackAngle, kRemoveTime, BoardArt::RandomFloat(-2.0f, 2.0f));
        BoardArt::Start(removal);
    }
    PlayHelpers::PlaySound("ItemDes");
}

void CBrickEntity::StartShake()
{
    // Setting the shake up again on each start restarts it at full amplitude.
    if (!shake || dying || IsShaking())
        return;
    shake->SetUp(kShakeAmplitude, kShakeAmplitude, kShakeSpeed);
    shake->Resume();
}

void CBrickEntity::StopShake()
{
    if (shake && IsShaking())
        shake->Pause();
}

bool CBrickEntity::IsShaking() const { return shake && !shake->paused; }

bool CBrickEntity::Overlaps(const CBrickEntity& other) const
{
    // Only the positions are filled in, since the rule compares x and y alone.
    SBrickRecord mine, theirs;
    mine.x = homeX;
    mine.y = homeY;
    theirs.x = other.homeX;
    theirs.y = other.homeY;
    return BricksRules::Overlaps(mine, theirs);
}

bool CBrickEntity::IsFree() const
{
    // Every registered tile counts, of any field, so a tile is judged against all live tiles lying
    // higher and overlapping it.
    for (const CBrickEntity* other : Everyone())
        if (other != this && !other->dead && other->depth > depth && Overlaps(*other))
            return false;
    return true;
}

void CBrickEntity::Update(float dt)
{
    SetRect(kWidth, kHeight);
    CGUIEntity::Update(dt);
    appearTime += dt;
    // Covered tiles lie a little in shadow, so the free ones stand out in a pile.
    Brannok::CAnimEntity* shown = face.Get();
    // A dying tile is always drawn lit, whether or not it is covered.
    if (shown)
        shown->colour = dying || IsFree() ? kLitColour : kShadedColour;
    hgeFrameAnimation* turning = shown ? shown->animation : nullptr;
    if (state == kTurningUp && !faceUpTimer && !dying) {
        // With 16 frames, the picture shows from frame 13 on. A missing or stopped animation
        // counts as up, so the turn cannot hang.
        const bool nearlyUp = !turning || !turning->IsPlaying() || turning->GetFrame() >= kFaceFrames - 3;
        if (nearlyUp) {
            ShowPicture(content == 0);
            // The face-up state comes after kFaceUpDelay. If no timer could be made, OnTimer runs
            // at once, so the state still reaches kFaceUp.
            faceUpTimer = StartChildTimer(*this, this, kFaceUpTimer, {{kFaceUpEvent, kFaceUpDelay}});
            if (!faceUpTimer)
                OnTimer(kFaceUpTimer, kFaceUpEvent);
        }
    } else if (state == kTurningDown && (!turning || !turning->IsPlaying())) {
        state = kFaceDown;
    }
    if (dying && !reported) {
        // Removal is timed on the tile's own clock, not by the removal keys. The report therefore
        // comes after kRemoveTime even without an animation, and reported makes it come once.
        removeTime += dt;
        if (removeTime >= kRemoveTime) {
            reported = true;
            // The tile is killed before the listener is told, so the field sees it dead when it
            // drops it from its lists.
            Kill();
            if (listener)
                listener->OnBrickRemoved(*this);
        }
    }
}

void CBrickEntity::OnLeftButton(bool down)
{
    if (down && state == kFaceDown && !dying && IsFree() && listener)
        listener->OnBrickClicked(*this);
}

void CBrickEntity::OnTimer(int timerId, int eventId)
{
    // Other timers' events are ignored.
    if (timerId != kFaceUpTimer || eventId != kFaceUpEvent)
        return;
    if (faceUpTimer) {
        faceUpTimer->Kill();
        faceUpTimer = nullptr;
    }
    // A content tile removes itself once up. A plain tile stays up until the field's CheckPair
    // matches or turns it down.
    if (content != 0)
        Remove();
    state = kFaceUp;
}

}  // namespace TarnFramework
