/** @file CCrabItem.cpp The crab's walk along its path and its walking animation. */
#include "match3/CCrabItem.h"

#include "match3/BoardArt.h"
#include "play/PlayHelpers.h"

#include "hgeFrameAnimation.h"

namespace TarnFramework {

namespace {

constexpr int kWalkFrames = 8;
constexpr float kWalkFps = 28.0f;

}  // namespace

CCrabItem::CCrabItem(CItemListener* itemListener, int index, int column, int row)
    : CItemEntity(itemListener, "", kCrabKind, column, row), crabIndex(index)
{
    stepTime = kWalkStepTime;
}

void CCrabItem::Update(float dt)
{
    CItemEntity::Update(dt);
    if (walking)
        walkTime += dt;
}

void CCrabItem::MoveStep(char direction, float)
{
    if (IsMoving())
        return;
    PlayHelpers::StopSound(crabIndex == 0 ? "CrabDance" : "Crab2Dance");
    CItemEntity::MoveStep(direction, 0.0f);
    walking = true;
    PlayHelpers::PlaySound("CrabWlk");
}

void CCrabItem::DrawBody(float px, float py, float angle, float scale, float alpha)
{
    hgeFrameAnimation* walk = BoardArt::Animation(crabIndex == 0 ? "CrabWalk" : "Crab2Walk");
    if (!walk)
        return;
    walk->SetFrame(walking ? static_cast<int>(walkTime * kWalkFps) % kWalkFrames : 0);
    BoardArt::Draw(walk, px, py, angle, scale, alpha);
}

}  // namespace TarnFramework
