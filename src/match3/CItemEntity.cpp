/** @file CItemEntity.cpp The item's animations, its removal and its flight to the counters. */
#include "match3/CItemEntity.h"

#include "manager/CGameManager.h"
#include "match3/BoardArt.h"
#include "match3/CItemListener.h"
#include "play/PlayHelpers.h"

#include "Engine/Effectors/CAnimationEffector.h"

namespace TarnFramework {

using Track = Brannok::CAnimationEffector::Track;
using BoardArt::kCellSize;

namespace {

// This is the time a piece takes to glide from its current y to its row's position.
constexpr float kSettleTime = 0.1f;
constexpr float kFlyDepth = 12.0f;
constexpr float kBurstDepth = 22.0f;
constexpr float kBurstLife = 0.8f;

}  // namespace

// The start position is the grid cell scaled by the cell size, so column 3 starts at x = 3 ×
// kCellSize.
CItemEntity::CItemEntity(CItemListener* itemListener, const std::string& pictureName, int itemKind, int itemColumn,
                         int itemRow)
    : listener(itemListener), picture(pictureName), kind(itemKind), column(itemColumn), row(itemRow)
{
    SetPosition(column * kCellSize, row * kCellSize);
}

void CItemEntity::Appear(float delay)
{
    SetVisible(true);
    // The piece spins in from angle -2.5 while it grows to 1.3× and fades in, then shrinks back to
    // 1.0. With delay 0 the overshoot peaks at 0.3 s and ends at 0.5 s. The clamps keep key times
    // increasing: delay -0.4 gives keys at 0.01 s and 0.1 s.
    if (Brannok::CAnimationEffector* keys = BoardArt::Animate(appear, this)) {
        keys->AddKey(Track::kTrackScale, 0.0f, 0.0f);
        keys->AddKey(Track::kTrackAngle, 0.0f, -2.5f);
        keys->AddKey(Track::kTrackAlpha, 0.0f, 0.0f);
        // A negative delay starts part-way: the keys before 0 s are simply never seen.
        const float full = std::max(0.01f, delay + 0.3f);
        keys->AddKey(Track::kTrackScale, full, 1.3f);
        keys->AddKey(Track::kTrackAngle, full, 0.0f);
        keys->AddKey(Track::kTrackAlpha, full, 1.0f);
        keys->AddKey(Track::kTrackScale, std::max(full + 0.01f, delay + 0.5f), 1.0f);
        BoardArt::StartNow(appear);
    }
}

void CItemEntity::MoveStep(char direction, float verticalOffset)
{
    // Only one step runs at a time. An unknown direction returns before anything changes.
    if (move)
        return;
    int toColumn = column, toRow = row;
    switch (direction) {
    case 'L': --toColumn; break;
    case 'R': ++toColumn; break;
    case 'U': --toRow; break;
    case 'D': ++toRow; break;
    // '<' and '>' are the two downward diagonals, down-left and down-right.
    case '<': ++toRow; --toColumn; break;
    case '>': ++toRow; ++toColumn; break;
    default: return;
    }
    if (direction == 'L' || direction == 'R')
        verticalOffset = 0;
    const bool diagonal = direction == '<' || direction == '>';
    // A diagonal covers more ground and takes 1.2× the step time, so a 0.2 s step becomes 0.24 s.
    const float length = diagonal ? stepTime * 1.2f : stepTime;
    // A running settle would fight the step over the Y track.
    BoardArt::Drop(settle);
    const int fromColumn = column, fromRow = row;
    // column and row hold the destination from the start of the step, so the end-of-move report
    // names the new cell.
    column = toColumn;
    row = toRow;
    if (Brannok::CAnimationEffector* keys = BoardArt::Animate(move, this)) {
        keys->AddKey(Track::kTrackX, 0.0f, fromColumn * kCellSize);
        keys->AddKey(Track::kTrackX, length, toColumn * kCellSize);
        keys->AddKey(Track::kTrackY, 0.0f, fromRow * kCellSize + verticalOffset);
        keys->AddKey(Track::kTrackY, length, toRow * kCellSize + verticalOffset);
        BoardArt::StartNow(move);
    }
    // Without an animation the piece jumps straight to its new cell.
    if (!move)
        SetPosition(column * kCellSize, row * kCellSize);
}

void CItemEntity::PlayRemoval()
{
    if (removal)
        return;
    // Dropping the other animations leaves the removal as the only one driving the tracks.
    BoardArt::Drop(appear);
    BoardArt::Drop(move);
    BoardArt::Drop(settle);
    marked = false;
    const float base = row * kCellSize;
    if (Brannok::CAnimationEffector* keys = BoardArt::Animate(removal, this)) {
        // The piece hops 15 px up, falls to 30 px below its cell by 0.5 s, shrinks to 0.3 and
        // fades out between 0.3 s and 0.5 s.
        keys->AddKey(Track::kTrackY, 0.0f, base);
        keys->AddKey(Track::kTrackY, 0.2f, base - 15.0f);
        keys->AddKey(Track::kTrackY, 0.5f, base + 30.0f);
        keys->AddKey(Track::kTrackAngle, 0.0f, 0.0f);
        keys->AddKey(Track::kTrackAngle, 0.5f, BoardArt::RandomFloat(-4.0f, 4.0f));
        keys->AddKey(Track::kTrackScale, 0.0f, 1.0f);
        keys->AddKey(Track::kTrackScale, 0.5f, 0.3f);
        keys->AddKey(Track::kTrackAlpha, 0.3f, 1.0f);
        keys->AddKey(Track::kTrackAlpha, 0.5f, 0.0f);
        BoardArt::StartNow(removal);
    }
}

void CItemEntity::Fly(float targetX, float targetY)
{
    if (removal)
        return;
    BoardArt::Drop(appear);
    BoardArt::Drop(move);
    BoardArt::Drop(settle);
    marked = false;
    SetDepth(kFlyDepth);
    // The random extra time staggers the arrival of several pieces. With r = 0.3 the piece lands
    // at 0.8 s and fades out between 0.7 s and 0.8 s.
    const float r = BoardArt::RandomFloat(0.2f, 0.4f);
    const float startX = GetAbsX(), startY = GetAbsY();
    // The flight uses the removal handle, so SettleAnimations treats its end like a removal: it
    // reports and kills the piece.
    if (Brannok::CAnimationEffector* keys = BoardArt::Animate(removal, this)) {
        // The keys are absolute screen coordinates taken from the piece's absolute position, so
        // the target is reached wherever the board sits.
        keys->absolute = 1;
        keys->AddKey(Track::kTrackY, 0.0f, startY);
        keys->AddKey(Track::kTrackY, 0.2f, startY - 15.0f);
        keys->AddKey(Track::kTrackY, 0.5f + r, targetY);
        keys->AddKey(Track::kTrackX, 0.0f, startX);
        // X holds still until 0.2 s, so the piece hops before it heads off.
        keys->AddKey(Track::kTrackX, 0.2f, startX);
        keys->AddKey(Track::kTrackX, 0.5f + r, targetX);
        keys->AddKey(Track::kTrackAngle, 0.0f, 0.0f);
        keys->AddKey(Track::kTrackAngle, 0.5f + r, BoardArt::RandomFloat(-4.0f, 4.0f));
        keys->AddKey(Track::kTrackScale, 0.3f, 1.0f);
        keys->AddKey(Track::kTrackScale, 0.5f + r, 0.3f);
        keys->AddKey(Track::kTrackAlpha, 0.4f + r, 1.0f);
        keys->AddKey(Track::kTrackAlpha, 0.5f + r, 0.0f);
        BoardArt::StartNow(removal);
    }
}

void CItemEntity::FlyToMagic(float targetX, float targetY) { Fly(targetX, targetY); }

void CItemEntity::FlyToCounter()
{
    const hgeVector target = GetGameManager().GetScrResourcePos(static_cast<RES_TYPE>(kind));
    Fly(target.x, target.y);
}

void CItemEntity::Destroy()
{
    // A piece that is appearing, being removed or moving is left alone.
    if (IsBusy() || IsMoving())
        return;
    CGameManager& manager = GetGameManager();
    float targetX = 0, targetY = 0;
    // Only kinds 1 to 3 have a counter token. A kind-4 piece flies to a magic when the listener
    // gives it a target, and extraOnRemoval then makes its arrival report OnMagicArrived(0).
    auto token = kind >= 1 && kind <= 3 ? manager.GetCurrToken(static_cast<RES_TYPE>(kind)) : nullptr;
    if (kind == 4 && listener && listener->MagicTarget(0, targetX, targetY)) {
        FlyToMagic(targetX, targetY);
        extraOnRemoval = true;
    } else if (token && token->res != 0) {
        FlyToCounter();
    } else {
        PlayRemoval();
    }
    // A kind-5 piece reports OnSecondMagicArrived when its removal ends, whichever way it leaves.
    if (kind == 5)
        extraOnRemoval = true;
    dying = true;
    // A small spray of sparks where the piece stood, so a match reads at a glance.
    BoardArt::Burst(parent, column * kCellSize, row * kCellSize, kBurstDepth, "Part01", "data\\Particle\\piece_expl.psi",
                    kBurstLife);
    PlayHelpers::PlaySound("ItemDes");
}

void CItemEntity::FinishNearlyDone()
{
    // Settling right afterwards sends the usual reports within the same call.
    BoardArt::FinishIfNearlyDone(appear);
    BoardArt::FinishIfNearlyDone(move);
    BoardArt::FinishIfNearlyDone(removal);
    SettleAnimations();
}

void CItemEntity::FinishMoveIfNearlyDone()
{
    // A move that is not nearly done is left running.
    if (!move || !BoardArt::FinishIfNearlyDone(move))
        return;
    BoardArt::Drop(move);
    if (listener)
        listener->OnItemMoved(column, row);
    AfterMove();
}

void CItemEntity::SettleAnimations()
{
    // The settle is checked before the move. This way a step that ended off its row, after a
    // vertical offset, can start its glide in the same call.
    if (BoardArt::FinishIfEnded(settle))
        BoardArt::Drop(settle);
    if (BoardArt::FinishIfEnded(move)) {
        BoardArt::Drop(move);
        if (listener)
            listener->OnItemMoved(column, row);
        AfterMove();
    }
    // A settle starts only when nothing else animates and y differs from row × kCellSize.
    if (!appear && !move && !removal && !settle && y != row * kCellSize) {
        if (Brannok::CAnimationEffector* keys = BoardArt::Animate(settle, this)) {
            keys->AddKey(Track::kTrackY, 0.0f, y);
            keys->AddKey(Track::kTrackY, kSettleTime, row * kCellSize);
            BoardArt::StartNow(settle);
        }
    }
    if (BoardArt::FinishIfEnded(appear)) {
        BoardArt::Drop(appear);
        if (listener)
            listener->OnItemAppeared(column, row);
    }
    // The dead check stops the reports and Kill from running twice.
    if (BoardArt::FinishIfEnded(removal) && !dead) {
        BoardArt::Drop(removal);
        // The magic reports come before OnItemRemoved. Kill is last, after every report.
        if (extraOnRemoval && listener) {
            if (kind == 4)
                listener->OnMagicArrived(0);
            else if (kind == 5)
                listener->OnSecondMagicArrived();
        }
        if (listener)
            listener->OnItemRemoved(column, row);
        Kill();
    }
}

// The effectors advance the animations; the frame only checks their ends.
void CItemEntity::Update(float) { SettleAnimations(); }

void CItemEntity::Render()
{
    // Subclasses get the full absolute transform and change only the look.
    DrawBody(GetAbsX(), GetAbsY(), GetAbsAngle(), GetAbsScaleX(), GetAbsAlpha());
}

void CItemEntity::DrawBody(float px, float py, float angle, float scale, float alpha)
{
    BoardArt::Draw(BoardArt::Sprite(picture), px, py, angle, scale, alpha);
}

}  // namespace TarnFramework
