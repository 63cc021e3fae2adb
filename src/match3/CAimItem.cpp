/** @file CAimItem.cpp How each kind of goal looks and opens. */
#include "match3/CAimItem.h"

#include "match3/BoardArt.h"
#include "play/PlayHelpers.h"

#include "hgeFrameAnimation.h"

#include <algorithm>

namespace TarnFramework {

// A goal has no sprite name of its own; DrawBody picks its animation by goalKind.
CAimItem::CAimItem(CItemListener* itemListener, int index, int kindOfGoal, int column, int row)
    : CItemEntity(itemListener, "", kGoalKind, column, row), goalIndex(index), goalKind(kindOfGoal)
{
}

void CAimItem::Update(float dt)
{
    CItemEntity::Update(dt);
    // The item keeps its own clock, which drives both the idle loop and the opening frames.
    time += dt;
}

// Opening happens only once, and the time is stamped for the opening animation. Any kind other
// than bubble or whirl plays the chest sound.
void CAimItem::Open()
{
    if (reached)
        return;
    reached = true;
    openedAt = time;
    if (goalKind != kBubble && goalKind != kWhirl)
        PlayHelpers::PlaySound("ChestOpn");
}

// Frames come from the item's own clock. A bubble loops 24 frames at 12 per second, then bursts at
// 18 per second; from frame 9, at 0.5 s, nothing is drawn. A whirl loops at 8 per second. A chest
// stays on frame 0 until opened, then runs at 12 per second up to frame 4, e.g. 0.25 s after
// opening gives frame 3.
void CAimItem::DrawBody(float px, float py, float angle, float scale, float alpha)
{
    const float since = reached ? time - openedAt : 0.0f;
    hgeFrameAnimation* look = nullptr;
    int frame = 0;
    if (goalKind == kBubble) {
        look = BoardArt::Animation(reached ? "EndBubbleBurst" : "EndBubble");
        frame = reached ? std::min(9, static_cast<int>(since * 18.0f)) : static_cast<int>(time * 12.0f) % 24;
        if (reached && frame >= 9)
            return;  // burst: nothing is left
    } else if (goalKind == kWhirl) {
        look = BoardArt::Animation("Eddy");
        frame = static_cast<int>(time * 8.0f) % 24;
    } else {
        look = BoardArt::Animation("Chest");
        frame = reached ? std::min(4, static_cast<int>(since * 12.0f)) : 0;
    }
    if (!look)
        return;
    look->SetFrame(frame);
    BoardArt::Draw(look, px, py, angle, scale, alpha);
}

}  // namespace TarnFramework
