/** @file CCrabItem.cpp The crab's walk along its path and its walking animation. */
#include "match3/CCrabItem.h"

#include "match3/BoardArt.h"
#include "play/PlayHelpers.h"

#include "hgeFrameAnimation.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace TarnFramework {

namespace {

// The walk cycle has this many frames. DrawBody shows frame int(walkTime × 28) % 8, so at walkTime
// 0.3 s it computes 8.4, truncates to 8 and wraps to frame 0.
constexpr int kWalkFrames = 8;
constexpr float kWalkFps = 28.0f;
constexpr float kIdleFps = 16.0f;

}  // namespace

// One idle turn lasts frames ÷ fps seconds. Update ends it once idleTime × fps reaches frames, so
// 16 frames at 16 fps play for 1 s and 91 frames play for about 5.7 s.
struct CCrabItem::SIdleTurn {
    const char* animation;
    int frames;
    float fps;
    const char* sound;
};

namespace {

// The tongue sounds are crossed and the yellow blink borrows the red one: that is how the crabs sound.
constexpr CCrabItem::SIdleTurn kRedTurns[] = {
    {"CrabScratch", 16, kIdleFps, "CrabSth"},   {"CrabBlink", 16, 24.0f, "CrabBlnk"},
    {"CrabLook", 16, kIdleFps, "CrabLook"},     {"CrabSwear", 8, kIdleFps, "CrabVc1"},
    {"CrabSwear", 8, kIdleFps, "CrabVc2"},      {"CrabSigh", 16, kIdleFps, "CrabVc3"},
    {"CrabDance", 91, kIdleFps, "CrabDance"},   {"CrabTongue", 30, kIdleFps, "CrabTongue2"},
    {"CrabTongue2", 41, kIdleFps, "CrabTongue"}, {"CrabGymnastic", 92, kIdleFps, "CrabGymnastic"},
};
constexpr CCrabItem::SIdleTurn kYellowTurns[] = {
    {"Crab2Blow", 51, kIdleFps, "Crab2Blow"},       {"Crab2Gymnastic", 91, kIdleFps, "Crab2Gymnastic"},
    {"Crab2Dance", 91, kIdleFps, "Crab2Dance"},     {"Crab2Wry", 51, kIdleFps, "Crab2Wry"},
    {"Crab2Blink", 16, kIdleFps, "CrabBlnk"},       {"Crab2Look", 16, kIdleFps, "Crab2Look"},
    {"Crab2Laugh", 21, kIdleFps, "Crab2Laugh"},     {"Crab2Sombrero", 91, kIdleFps, "Crab2Sombrero"},
    {"Crab2Tongue", 41, kIdleFps, "Crab2Tongue"},
};

}  // namespace

CCrabItem::CCrabItem(CItemListener* itemListener, int index, int column, int row)
    : CItemEntity(itemListener, "", kCrabKind, column, row), crabIndex(index)
{
    // A crab step takes 0.6 s instead of the base item's step time.
    stepTime = kWalkStepTime;
}

void CCrabItem::Update(float dt)
{
    CItemEntity::Update(dt);
    // While walking, only the walk clock runs. The idle wait is frozen, and AfterMove restarts it
    // from zero, so a crab always waits a full interval after it stops.
    if (walking) {
        walkTime += dt;
        return;
    }
    if (idleAnimation) {
        idleTime += dt;
        if (idleTime * idleAnimation->fps >= static_cast<float>(idleAnimation->frames))
            idleAnimation = nullptr;
    }
    idleWait += dt;
    const float wait = crabIndex == 0 ? kRedIdleWait : kYellowIdleWait;
    if (idleWait >= wait) {
        // Subtracting the wait instead of zeroing it keeps any overshoot. With a 20 s wait,
        // reaching 20.05 leaves 0.05 toward the next turn.
        idleWait -= wait;
        // The modulus equals the table sizes, 10 red turns and 9 yellow, so every turn can be
        // drawn.
        PlayIdle(std::rand() % (crabIndex == 0 ? 10 : 9));
    }
}

void CCrabItem::PlayIdle(int draw)
{
    const bool red = crabIndex == 0;
    const int count = red ? static_cast<int>(std::size(kRedTurns)) : static_cast<int>(std::size(kYellowTurns));
    // An out-of-range draw changes nothing and leaves any current turn playing.
    if (draw < 0 || draw >= count)
        return;
    idleAnimation = red ? &kRedTurns[draw] : &kYellowTurns[draw];
    idleTime = 0;
    PlayHelpers::PlaySound(idleAnimation->sound);
}

void CCrabItem::AfterMove()
{
    walking = false;
    idleWait = 0;
}

void CCrabItem::MoveStep(char direction, float)
{
    // A step is refused while a move runs, so the sounds and flags are not applied twice.
    if (IsMoving())
        return;
    // A step cuts off any idle turn, and the dance sound would otherwise outlast its animation.
    PlayHelpers::StopSound(crabIndex == 0 ? "CrabDance" : "Crab2Dance");
    CItemEntity::MoveStep(direction, 0.0f);
    walking = true;
    idleAnimation = nullptr;
    PlayHelpers::PlaySound("CrabWlk");
}

void CCrabItem::DrawBody(float px, float py, float angle, float scale, float alpha)
{
    if (idleAnimation && !walking) {
        if (hgeFrameAnimation* idle = BoardArt::Animation(idleAnimation->animation)) {
            const int frame = static_cast<int>(idleTime * idleAnimation->fps);
            // The frame is clamped to the art's last frame, so a table length larger than the
            // loaded animation holds on that frame.
            idle->SetFrame(std::min(frame, std::max(0, idle->GetFrames() - 1)));
            BoardArt::Draw(idle, px, py, angle, scale, alpha);
            return;
        }
    }
    hgeFrameAnimation* walk = BoardArt::Animation(crabIndex == 0 ? "CrabWalk" : "Crab2Walk");
    if (!walk)
        return;
    // A standing crab with no idle turn shows the first walk frame.
    walk->SetFrame(walking ? static_cast<int>(walkTime * kWalkFps) % kWalkFrames : 0);
    BoardArt::Draw(walk, px, py, angle, scale, alpha);
}

}  // namespace TarnFramework
