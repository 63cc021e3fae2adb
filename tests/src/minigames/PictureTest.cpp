/** @file PictureTest.cpp The picture minigame played headless: put together part by part, refused clicks, and a skip. */
#include "minigames/MinigameTestSupport.h"

#include "manager/CGameManager.h"
#include "minigames/CGameObject.h"
#include "minigames/CMinigameScreen.h"
#include "minigames/CPlayFieldPicture.h"
#include "play/PlayHelpers.h"

using namespace TarnFramework;

namespace PlayTest {

class PictureTest : public MinigameFixture {
protected:
    // The level holds 25 parts, each a plain 64 px square scaled by 1.15625 to fill a 74 px slot,
    // plus a small Border.
    static std::string PictureXml()
    {
        std::string xml = "<level><minigame kind=\"picture\">\n";
        // Laid out in order; the game shuffles them. Plain squares of 64 scaled to the 74 of a slot.
        for (int part = 1; part <= 25; ++part)
            xml += "<object name=\"Part_" + std::to_string(part) + "\" anim=\"Plain\" x=\"0\" y=\"0\" z=\"5\" r=\"0\" "
                   "sx=\"1.15625\" sy=\"1.15625\"/>\n";
        xml += "<object name=\"Border\" anim=\"Plain\" x=\"0\" y=\"0\" z=\"20\" r=\"0\" sx=\"0.2\" sy=\"0.2\"/>\n";
        return xml + "</minigame></level>\n";
    }
    CPlayFieldPicture* StartPicture()
    {
        NewPlayer("Iris", false, 1);
        StartPlay(WriteFile("picture.xml", PictureXml()));
        PlayIntro();
        Run(0.1f);
        // This is null when the level did not come up as a picture game.
        return dynamic_cast<CPlayFieldPicture*>(Game());
    }
    void ClickPart(const CPlayFieldPicture& game, int part)
    {
        // The part is clicked in its current slot, 20 px right of and below that slot's SlotX and
        // SlotY.
        const int slot = game.SlotOf(part);
        Click(CPlayFieldPicture::SlotX(slot) + 20, CPlayFieldPicture::SlotY(slot) + 20);
    }
    static int PartIn(const CPlayFieldPicture& game, int slot)
    {
        // This is a linear search over all parts. It gives 0 when no part is in the slot.
        for (int part = 1; part <= CPlayFieldPicture::kParts; ++part)
            if (game.SlotOf(part) == slot)
                return part;
        return 0;
    }
};

TEST_F(PictureTest, TheShuffleLeavesOnlyTheCentreHomeAndPuttingEachPartHomeWins)
{
    CPlayFieldPicture* game = StartPicture();
    ASSERT_NE(game, nullptr);
    ASSERT_TRUE(game->IsReady());
    for (int part = 1; part <= CPlayFieldPicture::kParts; ++part) {
        // Only part kCentreSlot+1 starts in its home slot, part−1, and only that part is lit.
        const bool centre = part == CPlayFieldPicture::kCentreSlot + 1;
        EXPECT_EQ(game->SlotOf(part) == part - 1, centre) << part;
        EXPECT_EQ(game->FindObject("Part_" + std::to_string(part))->GetTint(),
                  centre ? CPlayFieldPicture::kLitTint : CPlayFieldPicture::kDimTint);
    }
    int swaps = 0;
    // Each slot's own part is swapped in from wherever it is. Of the 24 parts off the centre, the
    // last is home once the other 23 are, so at most 23 swaps are made.
    for (int slot = 0; slot < CPlayFieldPicture::kParts; ++slot) {
        const int part = slot + 1;
        if (game->SlotOf(part) == slot)
            continue;
        const int other = PartIn(*game, slot);
        ClickPart(*game, part);
        EXPECT_EQ(game->GetSelected(), part);
        ClickPart(*game, other);
        EXPECT_EQ(game->GetSelected(), 0);
        EXPECT_TRUE(game->IsLocked(part) && game->IsLocked(other)) << "both are in motion";
        // Waiting kSwapTime plus a margin lets both parts land.
        Run(CPlayFieldPicture::kSwapTime + 0.05f);
        ++swaps;
        CGameObject* piece = game->FindObject("Part_" + std::to_string(part));
        EXPECT_EQ(game->SlotOf(part), slot);
        EXPECT_FLOAT_EQ(piece->x, CPlayFieldPicture::SlotX(slot));
        EXPECT_EQ(piece->GetTint(), CPlayFieldPicture::kLitTint);
        EXPECT_TRUE(game->IsLocked(part)) << "a part at home stays put";
        if (!game->IsWon()) {
            // The other part stays locked only if the swap also brought it home. This is checked
            // only before the win.
            EXPECT_EQ(game->IsLocked(other), game->SlotOf(other) == other - 1);
        }
    }
    EXPECT_LE(swaps, 23);
    EXPECT_TRUE(game->IsWon());
    // Winning is reported only after kWinDelay.
    EXPECT_FALSE(game->IsReported());
    Run(CPlayFieldPicture::kWinDelay);
    EXPECT_TRUE(game->IsReported());
    EXPECT_EQ(play->GetTitleText(), PlayHelpers::Text("LEVELCOMPLETE"));
}

TEST_F(PictureTest, TheCentreAndPartsInMotionRefuseClicksAndTheSelectedPartAgainDropsTheChoice)
{
    CPlayFieldPicture* game = StartPicture();
    ASSERT_NE(game, nullptr);
    ClickPart(*game, CPlayFieldPicture::kCentreSlot + 1);
    EXPECT_EQ(game->GetSelected(), 0) << "the centre never moves";
    const int first = PartIn(*game, 0), second = PartIn(*game, 1), third = PartIn(*game, 2);
    ClickPart(*game, first);
    // A second click on the chosen part drops the choice.
    ClickPart(*game, first);
    EXPECT_EQ(game->GetSelected(), 0);
    EXPECT_EQ(game->SlotOf(first), 0) << "nothing moved";
    EXPECT_FALSE(game->IsLocked(first));
    ClickPart(*game, first);
    // Both parts are now locked while they travel.
    ClickPart(*game, second);  // these two now travel
    // This clicks slot 0, where the first part still is while it moves.
    Click(CPlayFieldPicture::SlotX(0), CPlayFieldPicture::SlotY(0));
    EXPECT_EQ(game->GetSelected(), 0) << "a part in motion cannot be chosen";
    // The part in slot 2 is free and can still be chosen.
    Click(CPlayFieldPicture::SlotX(2) + 20, CPlayFieldPicture::SlotY(2) + 20);
    EXPECT_EQ(game->GetSelected(), third);
}

TEST_F(PictureTest, ASkipPutsThePictureTogetherBeforeTheLevelIsTold)
{
    CPlayFieldPicture* game = StartPicture();
    ASSERT_NE(game, nullptr);
    // The skip request is set directly on the game manager, and one short Run lets the game act on
    // it.
    GetGameManager().skipRequest = true;
    Run(0.05f);
    EXPECT_TRUE(game->IsWon());
    EXPECT_TRUE(game->AllHome());
    EXPECT_FALSE(game->IsReported());
    Run(CPlayFieldPicture::kWinDelay);
    EXPECT_TRUE(game->IsReported());
    // Every part has reached its home slot's y.
    for (int part = 1; part <= CPlayFieldPicture::kParts; ++part)
        EXPECT_NEAR(game->FindObject("Part_" + std::to_string(part))->y, CPlayFieldPicture::SlotY(part - 1), 0.01f);
}

}  // namespace PlayTest
