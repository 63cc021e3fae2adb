/** @file CPlayFieldPuzzle.cpp Lifting, dragging within the screen, snapping home, the idle hint and the win. */
#include "minigames/CPlayFieldPuzzle.h"

#include "manager/ErrorReport.h"
#include "minigames/CGameObject.h"
#include "play/PlayHelpers.h"

#include "Engine/Effectors/CAnimationEffector.h"
#include "hge.h"
#include "hgeFrameAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace TarnFramework {

namespace {

using Track = Brannok::CAnimationEffector;

// Pieces are numbered from 1, as in the level file: piece 3 is looked up as "Piece_3".
std::string PieceName(int piece) { return "Piece_" + std::to_string(piece); }

}  // namespace

// One flag shared by every puzzle field. Each snap flips it, so the two snap sounds keep taking
// turns from one puzzle to the next.
bool CPlayFieldPuzzle::secondSnapSound = false;
// Holds the name that Drop last passed to PlaySound; LastSnapSound reads it.
const char* CPlayFieldPuzzle::lastSnapSound = "";

CPlayFieldPuzzle::CPlayFieldPuzzle(const std::string& fieldName, CFieldListener* fieldListener)
    : CPlayField(fieldName, fieldListener)
{
}

void CPlayFieldPuzzle::SetUpGame()
{
    // All twenty names are checked before any piece is touched. Every missing one is reported, and
    // a partial set moves no piece at all.
    bool complete = true;
    for (int n = 1; n <= kPieces; ++n) {
        if (!FindObject(PieceName(n))) {
            ReportError("Puzzle minigame object missing", "name", PieceName(n));
            complete = false;
        }
    }
    if (!complete) {
        skipped = true;  // nothing to play: the level goes on as if skipped
        return;
    }
    for (int n = 1; n <= kPieces; ++n) {
        // Piece n lives at index n - 1, and the start tables use the same index.
        SPiece& piece = pieces[static_cast<size_t>(n - 1)];
        piece.object = FindObject(PieceName(n));
        // The position the level gave the piece becomes its home. It has to be read here, before
        // SetPosition below moves the piece to its scattered start.
        piece.targetX = piece.object->x;
        piece.targetY = piece.object->y;
        piece.object->SetPosition(kStartX[static_cast<size_t>(n - 1)], kStartY[static_cast<size_t>(n - 1)]);
        piece.object->SetTint(kLooseTint);
    }
    // Until this is set, presses, hints and the completion check all do nothing.
    ready = true;
}

// Returns the 1-based piece number, or 0 for a null object or one that is not a piece. Callers
// treat 0 as "none", just as lifted does.
int CPlayFieldPuzzle::PieceOf(const CGameObject* object) const
{
    for (int n = 1; n <= kPieces; ++n)
        if (object && pieces[static_cast<size_t>(n - 1)].object == object)
            return n;
    return 0;
}

void CPlayFieldPuzzle::OnObjectDown(CGameObject* object)
{
    const int piece = PieceOf(object);
    // A press is ignored before setup, after the win, while another piece is held, and on a piece
    // already placed.
    if (!piece || !ready || won || lifted || IsPlaced(piece))
        return;
    lifted = piece;
    // The latest lifted piece lies over every other.
    std::erase(liftOrder, piece);
    liftOrder.push_back(piece);
    for (size_t i = 0; i < liftOrder.size(); ++i)
        pieces[static_cast<size_t>(liftOrder[i] - 1)].object->SetLayer(kFirstLiftLayer + static_cast<float>(i));
    // The grab offset keeps the same point of the piece under the pointer. A press 10 px right of
    // the piece's origin keeps it 10 px right for the whole drag.
    grabX = MouseX() - object->x;
    grabY = MouseY() - object->y;
}

void CPlayFieldPuzzle::OnPointerMove(float, float, float newX, float newY)
{
    if (!lifted)
        return;
    CGameObject* object = pieces[static_cast<size_t>(lifted - 1)].object.Get();
    float left = 0, right = 0, top = 0, bottom = 0;
    // With no animation the extents stay 0, and only the piece's origin is held inside the screen.
    if (hgeFrameAnimation* frame = object->GetAnimation()) {
        float hotX = 0, hotY = 0;
        frame->GetHotSpot(&hotX, &hotY);
        left = hotX * object->scaleX;
        right = (frame->GetWidth() - hotX) * object->scaleX;
        top = hotY * object->scaleY;
        bottom = (frame->GetHeight() - hotY) * object->scaleY;
    }
    (void)top;
    // The clamp keeps the whole picture on screen. A frame 100 wide with hot spot 50 at scale 1
    // keeps x between 50 and 750 on an 800-wide screen. std::max keeps the upper bound from
    // falling below the lower one when a piece is wider than the screen.
    const float x = std::clamp(newX - grabX, left, std::max(left, PlayHelpers::ScreenWidth() - right));
    // The top bound is the fixed margin applied to the origin, not the picture's top extent.
    const float y = std::clamp(newY - grabY, kTopMargin, std::max(kTopMargin, PlayHelpers::ScreenHeight() - bottom));
    object->SetPosition(x, y);
}

void CPlayFieldPuzzle::OnObjectUp(CGameObject*) { Drop(); }

void CPlayFieldPuzzle::OnPointerReleased() { Drop(); }

// The piece counts as placed as soon as this is called, while its slide is still running. It
// cannot then be lifted, hinted or settled twice.
void CPlayFieldPuzzle::Settle(int piece, float seconds)
{
    SPiece& record = pieces[static_cast<size_t>(piece - 1)];
    Animate(*record.object, Track::kTrackX, record.object->x, record.targetX, seconds);
    Animate(*record.object, Track::kTrackY, record.object->y, record.targetY, seconds);
    record.placed = true;
    ExcludeFromPick(record.object->name);
    record.object->SetDepth(kPlacedDepth);
    // The timer's event id is the piece number. OnGameTimer uses it to put that piece exactly home
    // when the slide ends.
    StartTimer(kSnapTimer, {{piece, seconds}});
}

void CPlayFieldPuzzle::Drop()
{
    // Both release callbacks may arrive for one release; the second finds nothing lifted.
    if (!lifted)
        return;
    const int piece = lifted;
    // The piece is let go first. A drop outside the tolerance leaves it loose where it lies, and
    // it can be lifted again.
    lifted = 0;
    const SPiece& record = pieces[static_cast<size_t>(piece - 1)];
    // Each axis is tested on its own, so the snap area is a square. An offset of (14, 14) snaps;
    // (15, 0) does not.
    if (std::fabs(record.object->x - record.targetX) < kSnapTolerance &&
        std::fabs(record.object->y - record.targetY) < kSnapTolerance) {
        Settle(piece, kSnapTime);
        lastSnapSound = secondSnapSound ? "JwlFind2" : "JwlFind";
        secondSnapSound = !secondSnapSound;
        PlayHelpers::PlaySound(lastSnapSound);
    }
}

void CPlayFieldPuzzle::OnGameTimer(int group, int event)
{
    // Other timer groups and ids outside 1..20 are ignored.
    if (group != kSnapTimer || event < 1 || event > kPieces)
        return;
    SPiece& record = pieces[static_cast<size_t>(event - 1)];
    // The effector may stop a hair short: the piece sits exactly in its place.
    record.object->SetPosition(record.targetX, record.targetY);
    record.object->SetTint(kPlacedTint);
}

void CPlayFieldPuzzle::Hint()
{
    // Only unplaced pieces can be hinted. With none left, nothing pulses.
    std::vector<int> loose;
    for (int n = 1; n <= kPieces; ++n)
        if (!IsPlaced(n))
            loose.push_back(n);
    if (loose.empty())
        return;
    HGE* hge = PlayHelpers::System();
    const int last = static_cast<int>(loose.size()) - 1;
    // Random_Int includes both ends. The fallback takes the same range: with 3 loose pieces,
    // either path picks 0, 1 or 2.
    const int pick = hge ? hge->Random_Int(0, last) : std::rand() % (last + 1);
    CGameObject* object = pieces[static_cast<size_t>(loose[static_cast<size_t>(pick)] - 1)].object.Get();
    // One effector per axis. Each starts from the piece's current scale and dips to 0.65 and back
    // to 1.0 twice within 1.2 s.
    for (int track : {Track::kTrackScaleX, Track::kTrackScaleY}) {
        const float from = track == Track::kTrackScaleX ? object->scaleX : object->scaleY;
        auto* pulse = new Brannok::CAnimationEffector();
        pulse->SetParent(object);
        pulse->AddKey(track, 0, from);
        pulse->AddKey(track, 0.3f, 0.65f);
        pulse->AddKey(track, 0.6f, 1.0f);
        pulse->AddKey(track, 0.9f, 0.65f);
        pulse->AddKey(track, 1.2f, 1.0f);
        pulse->Start();
        // KeepHelper is called only for an effector the manager has taken.
        if (PlayHelpers::AdoptEntity(pulse))
            KeepHelper(*pulse, *object, track);
    }
}

void CPlayFieldPuzzle::UpdateGame(float dt)
{
    CPlayField::UpdateGame(dt);
    if (!ready || won)
        return;
    // Holding a piece resets the idle clock. A hint therefore comes 8 s after a drop, and again
    // every 8 s while the player stays idle.
    if (lifted) {
        idle = 0;
        return;
    }
    idle += dt;
    if (idle >= kHintIdle) {
        idle = 0;
        Hint();
    }
}

bool CPlayFieldPuzzle::IsLevelComplete()
{
    // If the base field reports completion, for instance from a skip, while the game still runs,
    // the held piece is released and every loose piece slides home over kSkipTime. The check below
    // then finds them all placed.
    if (CPlayField::IsLevelComplete() && ready && !won) {
        lifted = 0;
        for (int n = 1; n <= kPieces; ++n)
            if (!IsPlaced(n))
                Settle(n, kSkipTime);
    }
    // A field that never got set up is complete exactly when it was skipped.
    if (!ready)
        return skipped;
    if (won)
        return true;
    if (lifted)
        return false;
    for (int n = 1; n <= kPieces; ++n)
        if (!IsPlaced(n))
            return false;
    // Latched: later calls return true at once, and UpdateGame stops hinting.
    won = true;
    return true;
}

}  // namespace TarnFramework
