/** @file CObstacleEntity.cpp Obstacles: their picture, their hit area over the cells they cover, appearing and going. */
#include "match3/CObstacleEntity.h"

#include "data/SObstacleInfo.h"
#include "match3/BoardArt.h"
#include "match3/CObstacleListener.h"

#include "Engine/Effectors/CAnimationEffector.h"

namespace TarnFramework {

using Track = Brannok::CAnimationEffector::Track;
using BoardArt::kCellSize;

namespace {

// Counted down by Update's dt before Kill. It is slightly longer than the 0.3 shrink keys in
// Clear, so the shrink finishes before removal.
constexpr float kClearTime = 0.35f;

}  // namespace

CObstacleEntity::CObstacleEntity(CObstacleListener* obstacleListener, std::shared_ptr<SObstacleInfo> obstacleInfo,
                                 int obstacleColumn, int obstacleRow)
    : listener(obstacleListener), info(std::move(obstacleInfo)), column(obstacleColumn), row(obstacleRow)
{
    if (info)
        name = info->name;
    // The position marks the centre of the top-left covered cell, which HitTest relies on.
    SetPosition(column * kCellSize, row * kCellSize);
    // Stays hidden until Appear.
    SetVisible(false);
}

bool CObstacleEntity::HitTest(float px, float py)
{
    if (!info)
        return false;
    // The area starts half a cell up and left of the centre and spans sizeX by sizeY cells; for
    // example, sizeX 2 gives a width of 2 * kCellSize.
    const float left = GetAbsX() - kCellSize / 2, top = GetAbsY() - kCellSize / 2;
    return px >= left && py >= top && px < left + info->sizeX * kCellSize && py < top + info->sizeY * kCellSize;
}

void CObstacleEntity::OnLeftButton(bool down)
{
    if (down && listener)
        listener->OnObstaclePressed(name, this);
}

// Starts at scale 0, angle -2.5 and alpha 0, with alpha at 0.4 by 0.5. All tracks end at delay +
// 0.7, so delay lengthens the spin-in rather than postponing it.
void CObstacleEntity::Appear(float delay)
{
    SetVisible(true);
    if (Brannok::CAnimationEffector* keys = BoardArt::Animate(appear, this)) {
        keys->AddKey(Track::kTrackScale, 0.0f, 0.0f);
        keys->AddKey(Track::kTrackAngle, 0.0f, -2.5f);
        keys->AddKey(Track::kTrackAlpha, 0.0f, 0.0f);
        keys->AddKey(Track::kTrackAlpha, 0.5f, 0.4f);
        keys->AddKey(Track::kTrackScale, delay + 0.7f, 1.0f);
        keys->AddKey(Track::kTrackAngle, delay + 0.7f, 0.0f);
        keys->AddKey(Track::kTrackAlpha, delay + 0.7f, 1.0f);
        BoardArt::Start(appear);
    }
}

void CObstacleEntity::Vanish()
{
    // A vanish already set up is never restarted by repeated calls.
    if (vanish)
        return;
    // The appear keys are dropped first so their alpha does not fight the fade.
    BoardArt::Drop(appear);
    if (Brannok::CAnimationEffector* keys = BoardArt::Animate(vanish, this)) {
        keys->AddKey(Track::kTrackAlpha, 0.0f, 1.0f);
        keys->AddKey(Track::kTrackAlpha, 0.5f, 0.0f);
        BoardArt::Start(vanish);
    }
}

void CObstacleEntity::Clear()
{
    BoardArt::Drop(appear);
    BoardArt::Drop(vanish);
    auto* shrink = BoardArt::NewAnimation(this);
    shrink->AddKey(Track::kTrackScale, 0.0f, 1.0f);
    shrink->AddKey(Track::kTrackScale, 0.3f, 0.0f);
    shrink->AddKey(Track::kTrackAlpha, 0.0f, 1.0f);
    shrink->AddKey(Track::kTrackAlpha, 0.3f, 0.0f);
    BoardArt::Start(shrink);
    // Without a listener, presses during the shrink go nowhere.
    listener = nullptr;
    clearLeft = kClearTime;
}

void CObstacleEntity::Update(float dt)
{
    CGUIEntityEx::Update(dt);
    if (BoardArt::IsDone(appear))
        BoardArt::Drop(appear);
    // -1 means no countdown is running; Kill happens once, on the frame the time drops below 0.
    if (clearLeft >= 0) {
        clearLeft -= dt;
        if (clearLeft < 0)
            Kill();
    }
}

void CObstacleEntity::Render()
{
    if (!info)
        return;
    BoardArt::Draw(BoardArt::Sprite(info->spriteName), GetAbsX(), GetAbsY(), GetAbsAngle(), GetAbsScaleX(),
                   GetAbsAlpha());
}

}  // namespace TarnFramework
