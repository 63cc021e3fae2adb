/** @file PuzzleTest.cpp The jigsaw minigame played headless: pieces dragged home, the snap tolerance, lifts, hint and skip. */
#include "minigames/MinigameTestSupport.h"

#include "hud/CManagePanel.h"
#include "hud/CSkipButton.h"
#include "manager/CGameManager.h"
#include "minigames/CGameObject.h"
#include "minigames/CMinigameScreen.h"
#include "minigames/CPlayFieldPuzzle.h"
#include "play/CPlayScreen.h"
#include "play/PlayHelpers.h"

#include <string>

using namespace TarnFramework;

namespace PlayTest {

namespace {

using Puzzle = CPlayFieldPuzzle;

}  // namespace

// Fixture for the jigsaw: it writes a twenty-piece level, starts it through the play flow and
// moves pieces only with simulated mouse events, so every check goes through the input path a
// player uses.
class PuzzleTest : public MinigameFixture {
protected:
    // Twenty 32-pixel squares whose places are a 5 x 4 grid.
    static std::string PuzzleXml()
    {
        std::string xml = "<level><minigame kind=\"puzzle\">\n";
        for (int n = 1; n <= 20; ++n) {
            // c is the column and r the row of piece n; for n = 7, c = 1 and r = 1, so x = 240 +
            // 80 = 320 and y = 180 + 80 = 260.
            const int c = (n - 1) % 5, r = (n - 1) / 5;
            // Each piece gets its own z, from 5.01 for piece 1 up to 5.2 for piece 20, so no two
            // share a depth.
            xml += "<object name=\"Piece_" + std::to_string(n) + "\" anim=\"Plain\" x=\"" + std::to_string(240 + 80 * c) +
                   "\" y=\"" + std::to_string(180 + 80 * r) + "\" z=\"" + std::to_string(5 + 0.01 * n) +
                   "\" r=\"0\" sx=\"0.5\" sy=\"0.5\"/>\n";
        }
        return xml + "</minigame></level>\n";
    }
    Puzzle* StartPuzzle()
    {
        NewPlayer("Lina", false, 1);
        StartPlay(WriteFile("puzzle.xml", PuzzleXml()));
        PlayIntro();
        Run(0.1f);
        // The cast yields nullptr when the running game is not a CPlayFieldPuzzle, which each test
        // checks before using the result.
        return dynamic_cast<Puzzle*>(Game());
    }
    CGameObject* Piece(Puzzle& game, int n) { return game.FindObject("Piece_" + std::to_string(n)); }
    // Takes the piece by a point off its centre and lets go where that puts its centre at (x, y).
    void DragTo(Puzzle& game, int n, float x, float y)
    {
        CGameObject* piece = Piece(game, n);
        // The grab point sits 5 right of and 4 above the centre; releasing at (x + 5, y - 4) puts
        // the centre on (x, y) only if the piece keeps that offset while it follows the pointer.
        const float grabX = 5, grabY = -4;
        float px = piece->x + grabX, py = piece->y + grabY;
        Mouse(INPUT_MOUSEMOVE, px, py);
        Mouse(INPUT_MBUTTONDOWN, px, py);
        // An ASSERT inside a void helper returns only from the helper; the calling test is still
        // marked failed.
        ASSERT_EQ(game.GetLifted(), n);
        const float fromX = px, fromY = py;
        // Five moves split the path evenly; at i = 5 the pointer is exactly on the release point.
        for (int i = 1; i <= 5; ++i) {
            px = fromX + (x + grabX - fromX) * static_cast<float>(i) / 5;
            py = fromY + (y + grabY - fromY) * static_cast<float>(i) / 5;
            Mouse(INPUT_MOUSEMOVE, px, py);
        }
        Mouse(INPUT_MBUTTONUP, px, py);
        // After the release nothing stays lifted, whether or not the piece snapped.
        EXPECT_EQ(game.GetLifted(), 0);
    }
};

TEST_F(PuzzleTest, EveryPieceDraggedHomeSnapsAndTheLastOneWins)
{
    Puzzle* game = StartPuzzle();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->IsReady());
    // Before any drag, piece 1 sits at its start slot and shows the loose tint.
    EXPECT_FLOAT_EQ(Piece(*game, 1)->x, Puzzle::kStartX[0]);
    EXPECT_EQ(Piece(*game, 1)->GetTint(), Puzzle::kLooseTint);
    std::string previous;
    for (int n = 1; n <= Puzzle::kPieces; ++n) {
        // Each piece is dropped 3 to the right of and 2 above its place, inside the snap
        // tolerance.
        DragTo(*game, n, game->TargetX(n) + 3, game->TargetY(n) - 2);
        EXPECT_TRUE(game->IsPlaced(n)) << n;
        // previous holds the sound of the piece before, so each snap must use the other sound.
        EXPECT_NE(previous, Puzzle::LastSnapSound()) << "the two snap sounds take turns";
        previous = Puzzle::LastSnapSound();
        // kSnapTime plus a margin lets the slide finish before the exact position and tint are
        // compared.
        Run(Puzzle::kSnapTime + 0.02f);
        EXPECT_FLOAT_EQ(Piece(*game, n)->x, game->TargetX(n));
        EXPECT_EQ(Piece(*game, n)->GetTint(), Puzzle::kPlacedTint);
    }
    EXPECT_TRUE(game->IsWon());
    EXPECT_TRUE(game->IsReported());
    EXPECT_EQ(play->GetTitleText(), PlayHelpers::Text("LEVELCOMPLETE"));
}

TEST_F(PuzzleTest, FourteenPixelsOffSnapsFifteenDoesNotAndAPlacedPieceStaysPut)
{
    Puzzle* game = StartPuzzle();
    ASSERT_NE(game, nullptr);
    struct SDrop {
        int piece;
        float dx, dy;
        bool snaps;
    };
    // (15, 0) and (0, -15) stay loose while (-14, 14) and (14, -14) snap; being about 19.8 pixels
    // away, those two show the tolerance is tested per axis, not as a radius.
    for (const SDrop& drop : {SDrop{1, 15, 0, false}, SDrop{2, 0, -15, false}, SDrop{3, -14, 14, true},
                              SDrop{4, 14, -14, true}}) {
        DragTo(*game, drop.piece, game->TargetX(drop.piece) + drop.dx, game->TargetY(drop.piece) + drop.dy);
        EXPECT_EQ(game->IsPlaced(drop.piece), drop.snaps) << drop.piece;
    }
    // The snapped pieces finish sliding before piece 3 is pressed at its centre.
    Run(Puzzle::kSnapTime + 0.02f);
    CGameObject* placed = Piece(*game, 3);
    Mouse(INPUT_MOUSEMOVE, placed->x, placed->y);
    Mouse(INPUT_MBUTTONDOWN, placed->x, placed->y);
    EXPECT_NE(game->GetLifted(), 3) << "a placed piece is never lifted again";
    Mouse(INPUT_MBUTTONUP, placed->x, placed->y);
    // Lifted one after another, the latest lies on top.
    EXPECT_GT(Piece(*game, 2)->layer, Piece(*game, 1)->layer);
}

TEST_F(PuzzleTest, PiecesLiftedOverAndOverStayUnderTheHelpAndTheTitles)
{
    Puzzle* game = StartPuzzle();
    ASSERT_NE(game, nullptr);
    for (int lift = 0; lift < 40; ++lift) {
        // n alternates between 1 and 2; lift % 3 shifts each drop by 0, 10 or 20 pixels, so piece
        // 1 lands between x 100 and 120 and piece 2 between 700 and 720.
        const int n = 1 + lift % 2;
        // Two spots clear of each other, of the other pieces and of every place.
        DragTo(*game, n, (n == 1 ? 100.0f : 700.0f) + 10.0f * static_cast<float>(lift % 3), n == 1 ? 480.0f : 450.0f);
        ASSERT_FALSE(game->IsPlaced(n));
        // 3 - n is the other piece: 2 when n is 1, 1 when n is 2.
        EXPECT_GT(Piece(*game, n)->layer, Piece(*game, 3 - n)->layer) << "the latest lifted lies on top";
    }
    for (int n : {1, 2}) {
        EXPECT_LT(Piece(*game, n)->layer, CPlayField::kHelpLayer);
        EXPECT_LT(Piece(*game, n)->layer, CPlayScreen::kTitleLayer);
    }
}

TEST_F(PuzzleTest, APieceLetGoOverTheBarInFrontIsDropped)
{
    Puzzle* game = StartPuzzle();
    ASSERT_NE(game, nullptr);
    // The release point is taken from the skip button's absolute position, so the panel and the
    // button must exist.
    CManagePanel* bar = Screen()->managePanel.Get();
    ASSERT_NE(bar, nullptr);
    ASSERT_NE(bar->skipButton, nullptr);
    CGameObject* piece = Piece(*game, 5);
    Mouse(INPUT_MOUSEMOVE, piece->x, piece->y);
    // Piece 5 is pressed at its very centre, unlike DragTo's offset grab.
    Mouse(INPUT_MBUTTONDOWN, piece->x, piece->y);
    ASSERT_EQ(game->GetLifted(), 5);
    const float sx = bar->skipButton->GetAbsX(), sy = bar->skipButton->GetAbsY();
    Mouse(INPUT_MOUSEMOVE, sx, sy);
    Mouse(INPUT_MBUTTONUP, sx, sy);
    EXPECT_EQ(game->GetLifted(), 0) << "the release over SKIP, which is not charged, still lets the piece go";
    // Moving the pointer after the release must leave the piece where it fell, so it no longer
    // follows the mouse.
    const float x = piece->x, y = piece->y;
    Mouse(INPUT_MOUSEMOVE, 300, 200);
    EXPECT_FLOAT_EQ(piece->x, x);
    EXPECT_FLOAT_EQ(piece->y, y);
}

TEST_F(PuzzleTest, AnIdleWhileAPiecePulsesAndASkipPutsEveryPieceHome)
{
    Puzzle* game = StartPuzzle();
    ASSERT_NE(game, nullptr);
    Run(Puzzle::kHintIdle + 0.3f);
    // Pieces are drawn at scale 0.5; one counts as pulsing when its scaleX leaves the range 0.45
    // to 0.6, and each comparison adds 0 or 1.
    int pulsing = 0;
    for (int n = 1; n <= Puzzle::kPieces; ++n)
        pulsing += Piece(*game, n)->scaleX < 0.9f * 0.5f || Piece(*game, n)->scaleX > 0.6f;
    EXPECT_EQ(pulsing, 1) << "one loose piece shows itself";
    // Showing the hint sets the idle time back, so it is under a second here.
    EXPECT_LT(game->GetIdle(), 1.0f);
    // One 0.05 s frame is enough for the field to take the skip, win and report; kSkipTime later
    // every piece sits at its place height.
    GetGameManager().skipRequest = true;
    Run(0.05f);
    EXPECT_TRUE(game->IsWon());
    EXPECT_TRUE(game->IsReported());
    Run(Puzzle::kSkipTime + 0.05f);
    for (int n = 1; n <= Puzzle::kPieces; ++n)
        EXPECT_FLOAT_EQ(Piece(*game, n)->y, game->TargetY(n)) << n;
}

}  // namespace PlayTest
