/** @file CPlayFieldPicture.cpp Shuffling the picture, picking two parts, their swap, the lit parts and the win. */
#include "minigames/CPlayFieldPicture.h"

#include "manager/ErrorReport.h"
#include "minigames/CGameObject.h"
#include "play/PlayHelpers.h"

#include "Engine/Effectors/CAnimationEffector.h"
#include "hge.h"

#include <cstdlib>
#include <tuple>

namespace TarnFramework {

namespace {

using Track = Brannok::CAnimationEffector;

// Gives a value in 0..last inclusive. It uses the engine's generator when there is one, and rand()
// modulo last + 1 otherwise.
int RandomIndex(int last)
{
    HGE* hge = PlayHelpers::System();
    return hge ? hge->Random_Int(0, last) : std::rand() % (last + 1);
}

}  // namespace

CPlayFieldPicture::CPlayFieldPicture(const std::string& fieldName, CFieldListener* fieldListener)
    : CPlayField(fieldName, fieldListener)
{
}

int CPlayFieldPicture::PartOf(const CGameObject* object)
{
    // rfind at position 0 is a prefix test.
    if (!object || object->name.rfind("Part_", 0) != 0)
        return 0;
    const std::string digits = object->name.substr(5);
    // Only one or two plain digits pass, so stoi never sees a sign or overflows. "Part_07" still
    // gives 7.
    if (digits.empty() || digits.size() > 2 || digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    const int part = std::stoi(digits);
    // A number outside 1..25 counts as 0, the same as an unrelated object.
    return part >= 1 && part <= kParts ? part : 0;
}

void CPlayFieldPicture::SetUpGame()
{
    bool complete = FindObject("Border") != nullptr;
    if (!complete)
        ReportError("Picture minigame object missing", "name", "Border");
    for (int part = 1; part <= kParts; ++part) {
        if (!FindObject(PartName(part))) {
            ReportError("Picture minigame object missing", "name", PartName(part));
            complete = false;
        }
    }
    if (!complete) {
        skipped = true;  // nothing to play: the level goes on as if skipped
        return;
    }
    for (int i = 0; i < kParts; ++i)
        slots[static_cast<size_t>(i)] = i;
    // Part 13 (slot 12) is locked from the start, so it can never be selected.
    locked.insert(kCentreSlot + 1);
    // Swaps until no part but the centre is at home; the centre never moves.
    for (;;) {
        // A draw that touches the centre swaps nothing. The loop repeats until none of the other
        // 24 parts is on its own slot.
        const int a = RandomIndex(kParts - 1), b = RandomIndex(kParts - 1);
        if (a != kCentreSlot && b != kCentreSlot)
            std::swap(slots[static_cast<size_t>(a)], slots[static_cast<size_t>(b)]);
        bool anyHome = false;
        for (int i = 0; i < kParts; ++i)
            anyHome = anyHome || (i != kCentreSlot && slots[static_cast<size_t>(i)] == i);
        if (!anyHome)
            break;
    }
    for (int part = 1; part <= kParts; ++part) {
        CGameObject* piece = FindObject(PartName(part));
        // The centre part is never swapped, so it stays on slot 12.
        piece->SetPosition(SlotX(SlotOf(part)), SlotY(SlotOf(part)));
        piece->SetTint(part == kCentreSlot + 1 ? kLitTint : kDimTint);
        piece->SetDepth(part == kCentreSlot + 1 ? kHomeDepth : kRestDepth);
    }
    FindObject("Border")->Hide();
    // The frame lies over the chosen part's edge: clicks there belong to the parts.
    ExcludeFromPick("Border");
    ready = true;
}

// locked holds the parts that cannot be picked: the centre, parts already home and parts in
// flight.
bool CPlayFieldPicture::IsLocked(int part) const { return locked.count(part) > 0; }

bool CPlayFieldPicture::AllHome() const
{
    for (int i = 0; i < kParts; ++i)
        if (slots[static_cast<size_t>(i)] != i)
            return false;
    return true;
}

void CPlayFieldPicture::OnObjectDown(CGameObject* object)
{
    const int part = PartOf(object);
    if (!part || !ready || won || IsLocked(part))
        return;
    CGameObject* border = FindObject("Border");
    // The first press only selects a part and frames it. The second press swaps.
    if (!selected) {
        selected = part;
        border->SetPosition(object->x - 1, object->y - 1);
        border->Show();
        PlayHelpers::PlaySound("PictureSelect");
        return;
    }
    const int first = selected;
    selected = 0;
    border->Hide();
    Swap(first, part);
}

void CPlayFieldPicture::Swap(int first, int second)
{
    PlayHelpers::PlaySound("PictureSwap");
    // The sound plays even when the same part is pressed twice.
    if (first == second)
        return;  // the selected part again: the choice is simply dropped
    CGameObject* a = FindObject(PartName(first));
    CGameObject* b = FindObject(PartName(second));
    // Both positions are copied before either part starts moving.
    const float ax = a->x, ay = a->y, bx = b->x, by = b->y;
    for (const auto& [piece, part, toX, toY] :
         {std::tuple{a, first, bx, by}, std::tuple{b, second, ax, ay}}) {
        // Raised depth carries the moving parts over the resting ones.
        piece->SetDepth(kMovingDepth);
        Animate(*piece, Track::kTrackX, piece->x, toX, kSwapTime);
        Animate(*piece, Track::kTrackY, piece->y, toY, kSwapTime);
        locked.insert(part);
        // The part number is the timer group, so the arrival event names the part. The extra 0.01
        // s lets the animation end first.
        StartTimer(part, {{kArrived, kSwapTime + 0.01f}});
    }
    // slots swap at once, indexed by part minus one. If part 3 is on slot 7 and part 9 on slot 2,
    // afterwards part 3 is on 2 and part 9 on 7.
    std::swap(slots[static_cast<size_t>(first - 1)], slots[static_cast<size_t>(second - 1)]);
}

void CPlayFieldPicture::OnGameTimer(int group, int event)
{
    if (event == kWinEvent && group == kWinTimer) {
        ReportComplete();
        return;
    }
    // Group 1 is both part 1 and kWinTimer; the event number (100 or 105) tells them apart.
    if (event != kArrived || group < 1 || group > kParts)
        return;
    CGameObject* piece = FindObject(PartName(group));
    if (!piece)
        return;
    // The effector may stop a hair short: the part sits exactly on its slot.
    piece->SetPosition(SlotX(SlotOf(group)), SlotY(SlotOf(group)));
    // A part that lands home stays locked and lit. Any other part is unlocked again.
    if (SlotOf(group) == group - 1) {
        piece->SetTint(kLitTint);
        piece->SetDepth(kHomeDepth);
        PlayHelpers::PlaySound("PictureLight");
    } else {
        locked.erase(group);
        piece->SetDepth(kRestDepth);
    }
    if (!won && AllHome())
        StartWin();
}

void CPlayFieldPicture::StartWin()
{
    won = true;
    StartTimer(kWinTimer, {{kWinEvent, kWinDelay}});
}

bool CPlayFieldPicture::IsLevelComplete()
{
    // Nothing happens until the base reports completion, for example through a skip.
    if (!CPlayField::IsLevelComplete())
        return false;
    if (!ready)
        return true;  // a broken level has nothing to show
    // A skip rebuilds the solved state directly and starts the win timer. The function still
    // returns false, so the level hears only through ReportComplete.
    if (!won) {
        // Skipped: the picture puts itself together before the level is told.
        for (int part = 1; part <= kParts; ++part) {
            CGameObject* piece = FindObject(PartName(part));
            Animate(*piece, Track::kTrackX, piece->x, SlotX(part - 1), kSwapTime);
            Animate(*piece, Track::kTrackY, piece->y, SlotY(part - 1), kSwapTime);
            piece->SetTint(kLitTint);
            slots[static_cast<size_t>(part - 1)] = part - 1;
            locked.insert(part);
        }
        if (CGameObject* border = FindObject("Border"))
            border->Hide();
        selected = 0;
        StartWin();
    }
    return false;
}

}  // namespace TarnFramework
