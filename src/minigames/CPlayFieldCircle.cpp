/** @file CPlayFieldCircle.cpp Turning the disks, swapping a column's stones, the locks and the win. */
#include "minigames/CPlayFieldCircle.h"

#include "entities/ButtonFactory.h"
#include "manager/ErrorReport.h"
#include "minigames/CGameObject.h"
#include "play/PlayHelpers.h"

#include "Engine/CButtonEntity.h"
#include "Engine/Effectors/CAnimationEffector.h"

#include <cmath>
#include <utility>

namespace TarnFramework {

namespace {

using Track = Brannok::CAnimationEffector;

// Seconds the disk glow takes to fade in when the pointer enters a disk or one of its stones, and
// to fade out when it leaves.
constexpr float kHoverFade = 0.15f;
// A swapped stone starts at 1.25 times its scale and shrinks back to its own scale over a quarter
// second.
constexpr float kSwapPulse = 1.25f, kSwapPulseTime = 0.25f;

// Disks count from 0 in code but from 1 in the level's names, so disk 0 is "Disk_1".
std::string DiskName(int disk) { return "Disk_" + std::to_string(disk + 1); }
// Stone 2 of disk 0 is "Button_1_3"; SetColour builds its texture names from the same one-based
// pair.
std::string StoneName(int disk, int position)
{
    return "Button_" + std::to_string(disk + 1) + "_" + std::to_string(position + 1);
}
// Numbered("Lock_", 0) gives "Lock_1".
std::string Numbered(const char* stem, int index) { return stem + std::to_string(index + 1); }

}  // namespace

CPlayFieldCircle::CPlayFieldCircle(const std::string& fieldName, CFieldListener* fieldListener)
    : CPlayField(fieldName, fieldListener)
{
}

void CPlayFieldCircle::SetUpGame()
{
    std::vector<std::string> needed = {"Magic"};
    for (int d = 0; d < kDisks; ++d) {
        needed.push_back(DiskName(d));
        for (int p = 0; p < kPositions; ++p)
            needed.push_back(StoneName(d, p));
    }
    for (int p = 0; p < kPositions; ++p) {
        needed.push_back(Numbered("Static_", p));
        needed.push_back(Numbered("Lock_", p));
    }
    // Every missing object is reported, not only the first, before the game gives up.
    bool complete = true;
    for (const std::string& wanted : needed) {
        if (!FindObject(wanted)) {
            ReportError("Circles minigame object missing", "name", wanted);
            complete = false;
        }
    }
    if (!complete) {
        // Nothing to play: the level goes on as if the game had been skipped.
        skipped = true;
        return;
    }

    // Each stone becomes a child of its disk so that it turns with it. Its world offset, depth and
    // angle are first converted into the disk's own frame.
    for (int d = 0; d < kDisks; ++d) {
        CGameObject* disk = FindObject(DiskName(d));
        // Rotating by minus the disk's angle takes the offset into the disk's unturned frame. For
        // example, an offset of (10, 0) on a disk at a quarter turn gives c = 0 and s = -1, so the
        // child position is (0, -10).
        const float c = std::cos(-disk->angle), s = std::sin(-disk->angle);
        // A zero scale would divide by zero on the next lines, so it counts as 1.
        const float sx = disk->scaleX != 0 ? disk->scaleX : 1.0f, sy = disk->scaleY != 0 ? disk->scaleY : 1.0f;
        for (int p = 0; p < kPositions; ++p) {
            CGameObject* stone = FindObject(StoneName(d, p));
            const float dx = stone->x - disk->x, dy = stone->y - disk->y;
            stone->SetParent(disk);
            stone->SetPosition((dx * c - dy * s) / sx, (dx * s + dy * c) / sy);
            stone->SetDepth(stone->depth - disk->depth);
            stone->angle -= disk->angle;
            // SetColour also fills colours, so the board state starts from kStartColours and not
            // from the zeroed array.
            SetColour(d, p, kStartColours[d][p]);
        }
        // The glow is optional. It is not in the needed list, and Highlight looks it up the same
        // way.
        if (CGameObject* glow = FindObject(Numbered("Glow_", d)))
            glow->SetAlpha(0);
    }
    FindObject("Magic")->SetAlpha(0);
    for (int p = 0; p < kPositions; ++p) {
        FindObject(Numbered("Lock_", p))->SetAlpha(0);
        // The Static pictures only mark where the column buttons go. Each one is hidden and taken
        // out of picking, and a button named ColorButton_n takes its place; OnGameButton matches
        // that name.
        CGameObject* base = FindObject(Numbered("Static_", p));
        base->Hide();
        ExcludeFromPick(base->name);
        colourButtons[p] = MakeButton("", Numbered("ColorButton_", p), this, this, Numbered("mg_circles_Static_", p),
                                      base->x, base->y, base->depth, 0);
    }
    // Every input handler and WinTest does nothing until this is set, so a level with missing
    // objects stays inert.
    ready = true;
}

int CPlayFieldCircle::PositionInColumn(int disk, int column) const
{
    // Adding kPositions before the second modulo keeps a negative remainder in range. For column 0
    // after one turn: ((0 - 1) % 4 + 4) % 4 = 3.
    return ((column - turns[disk]) % kPositions + kPositions) % kPositions;
}

// A column is done when, for each disk, the stone lying in that column now has the column's number
// as its colour.
bool CPlayFieldCircle::ColumnDone(int column) const
{
    for (int d = 0; d < kDisks; ++d)
        if (colours[d][PositionInColumn(d, column)] != column)
            return false;
    return true;
}

bool CPlayFieldCircle::Solved() const
{
    for (int c = 0; c < kPositions; ++c)
        if (!ColumnDone(c))
            return false;
    return true;
}

int CPlayFieldCircle::DiskOf(const CGameObject* object) const
{
    if (!object)
        return -1;
    // A disk's own name or any of its stones' names maps to it, so pressing a stone turns its
    // disk.
    for (int d = 0; d < kDisks; ++d) {
        if (object->name == DiskName(d))
            return d;
        for (int p = 0; p < kPositions; ++p)
            if (object->name == StoneName(d, p))
                return d;
    }
    return -1;
}

void CPlayFieldCircle::SetColour(int disk, int position, int colour)
{
    colours[disk][position] = colour;
    if (CGameObject* stone = FindObject(StoneName(disk, position)))
        stone->SetTexture("mg_circles_Button_" + std::to_string(disk + 1) + "_" + std::to_string(colour + 1));
}

void CPlayFieldCircle::OnObjectDown(CGameObject* object)
{
    const int disk = DiskOf(object);
    // A press on a disk that is still turning is ignored. The other disk can still turn.
    if (disk < 0 || !ready || won || busy[disk])
        return;
    Turn(disk);
}

void CPlayFieldCircle::Turn(int disk)
{
    CGameObject* wheel = FindObject(DiskName(disk));
    if (!wheel)
        return;
    // busy stays set until this disk's kTurnDone timer clears it in OnGameTimer.
    busy[disk] = true;
    Animate(*wheel, Track::kTrackAngle, wheel->angle, wheel->angle + kQuarterTurn, kTurnTime);
    // The glow fades out during the first quarter of the turn.
    Highlight(disk, false, kTurnTime / 4);
    // turns changes at once, before the animation ends, and PositionInColumn reads it. Four
    // presses bring it back to 0.
    turns[disk] = (turns[disk] + 1) % kPositions;
    PlayHelpers::PlaySound("CirclesRotate");
    // The timer group is the disk number plus one, so disks use groups 1 and 2, apart from
    // kWinTimer (3).
    StartTimer(disk + 1, {{kTurnDone, kTurnTime}});
}

void CPlayFieldCircle::Highlight(int disk, bool on, float seconds)
{
    if (CGameObject* glow = FindObject(Numbered("Glow_", disk)))
        Animate(*glow, Track::kTrackAlpha, glow->alpha, on ? 1.0f : 0.0f, seconds);
}

void CPlayFieldCircle::OnObjectEnter(CGameObject* object)
{
    const int disk = DiskOf(object);
    if (disk >= 0 && ready && !won && !busy[disk])
        Highlight(disk, true, kHoverFade);
}

void CPlayFieldCircle::OnObjectLeave(CGameObject* object)
{
    const int disk = DiskOf(object);
    if (disk >= 0)
        Highlight(disk, false, kHoverFade);
}

void CPlayFieldCircle::OnGameTimer(int group, int event)
{
    if (group == kWinTimer && event == kWinEvent) {
        ReportComplete();
        return;
    }
    // A turn timer arriving after the win is ignored, so every busy flag set by WinTest stays set.
    if (event != kTurnDone || group < 1 || group > kDisks || won)
        return;
    busy[group - 1] = false;
    // Snap away the effector's rounding so that four turns come back to the start exactly.
    if (CGameObject* wheel = FindObject(DiskName(group - 1)))
        wheel->SetAngle(std::round(wheel->angle / kQuarterTurn) * kQuarterTurn);
    // Locks and the win are checked when a turn lands, not when it starts.
    ShowLocks();
    WinTest();
}

void CPlayFieldCircle::OnGameButton(const std::string& button)
{
    for (int p = 0; p < kPositions; ++p) {
        // ColorButton_1 to ColorButton_4 stand for columns 0 to 3.
        if (button == Numbered("ColorButton_", p) && ready && !won) {
            SwapColumn(p);
            return;
        }
    }
}

void CPlayFieldCircle::SwapColumn(int column)
{
    // Only the two stones lying in this column trade colours, one from each disk, found through
    // their own positions. With turns {1, 0}, column 0 swaps disk 0's position 3 with disk 1's
    // position 0.
    const int first = PositionInColumn(0, column), second = PositionInColumn(1, column);
    const int a = colours[0][first], b = colours[1][second];
    SetColour(0, first, b);
    SetColour(1, second, a);
    for (const auto& [d, p] : {std::pair{0, first}, std::pair{1, second}}) {
        if (CGameObject* stone = FindObject(StoneName(d, p)))
            Animate(*stone, Track::kTrackScale, stone->scaleX * kSwapPulse, stone->scaleX, kSwapPulseTime);
    }
    PlayHelpers::PlaySound("CirclesColorSwap");
    ShowLocks();
    WinTest();
}

void CPlayFieldCircle::ShowLocks()
{
    for (int c = 0; c < kPositions; ++c) {
        const bool done = ColumnDone(c);
        // A column broken again puts its lock out again, or the board would lie.
        if (done == lockShown[c])
            continue;
        lockShown[c] = done;
        if (CGameObject* lock = FindObject(Numbered("Lock_", c)))
            Animate(*lock, Track::kTrackAlpha, lock->alpha, done ? 1.0f : 0.0f, kTurnTime / 3);
    }
}

void CPlayFieldCircle::WinTest()
{
    // A disk still turning finishes first: the win shows a board at rest.
    if (!ready || won || busy[0] || busy[1] || !Solved())
        return;
    ShowLocks();
    won = true;
    // Setting every busy flag blocks further turns and hover glow for good, because OnGameTimer no
    // longer clears them once won is set.
    busy.fill(true);
    for (const auto& kept : colourButtons)
        if (Brannok::CButtonEntity* button = kept.Get())
            button->Pause();
    if (CGameObject* magic = FindObject("Magic")) {
        magic->SetDepth(kMagicDepth);
        Animate(*magic, Track::kTrackAlpha, 0.0f, 1.0f, kMagicFade);
    }
    PlayHelpers::PlaySound("CirclesShine");
    // ReportComplete waits kWinDelay, so the magic has faded in before the level is told.
    StartTimer(kWinTimer, {{kWinEvent, kWinDelay}});
}

// When the base check passes, this returns true at once. Otherwise it polls WinTest and returns
// false, and completion arrives later through the win timer's ReportComplete.
bool CPlayFieldCircle::IsLevelComplete()
{
    if (CPlayField::IsLevelComplete())
        return true;
    WinTest();
    return false;
}

void CPlayFieldCircle::UpdateGame(float dt)
{
    CPlayField::UpdateGame(dt);
    // The stones keep their light from the top left however the disk stands.
    for (int d = 0; d < kDisks && ready; ++d) {
        CGameObject* wheel = FindObject(DiskName(d));
        if (!wheel)
            continue;
        for (int p = 0; p < kPositions; ++p)
            if (CGameObject* stone = FindObject(StoneName(d, p)))
                stone->angle = -wheel->angle;
    }
}

}  // namespace TarnFramework
