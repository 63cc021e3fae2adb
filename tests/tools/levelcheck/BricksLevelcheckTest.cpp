/** @file BricksLevelcheckTest.cpp Broken tile-pair levels reported with file and reason, placed in the campaign or waiting in the folder. */
#include "CampaignFolder.h"

#include <gtest/gtest.h>

#include <sstream>

namespace LevelcheckTest {

namespace {

// Builds one tile element. The content element is written only when content is non-empty, which
// here happens only in the treasure case ("artefact").
std::string Tile(int picture, int x, int y, int z, const std::string& content = {})
{
    return "<brick><char>" + std::to_string(picture) + "</char><posx>" + std::to_string(x) + "</posx><posy>" +
           std::to_string(y) + "</posy><posz>" + std::to_string(z) + "</posz>" +
           (content.empty() ? "" : "<content>" + content + "</content>") + "</brick>";
}

// Wraps the tiles in a bricks level whose field is 400 x 300. By default the level has a 120 s
// time. The "no time" case passes an empty extra to drop it, and the help case swaps in a help
// element with its own time.
std::string Bricks(const std::string& tiles, const std::string& extra = "<time>120</time>")
{
    return "<?xml version=\"1.0\"?>\n<bricks><field x=\"400\" y=\"300\">" + tiles + "</field>" + extra +
           "</bricks>\n";
}

}  // namespace

TEST(BricksLevelcheckTest, EachBrokenTilePairLevelIsReportedWithItsReason)
{
    // Two picture-1 tiles at depth 1, 60 apart, make the one valid pair that most cases start
    // from. A case breaks the level by adding a third tile or a treasure tile.
    const std::string pair = Tile(1, -60, 0, 1) + Tile(1, 0, 0, 1);
    struct Case {
        const char* fault;
        std::string level;
        const char* reason;
    } cases[] = {
        {"odd picture", Bricks(pair + Tile(2, 100, 0, 1)), "picture 2 is on 1 tiles"},
        {"blocked start", Bricks(Tile(1, -100, 0, 1) + Tile(2, -100, -5, 2) + Tile(2, 100, 0, 1) + Tile(1, 100, -5, 2)),
         "no free pair and no treasure tile at the start"},
        {"no clearing order", Bricks(pair + Tile(2, 200, 0, 1) + Tile(3, 200, -5, 2) + Tile(3, 300, 0, 1) +
                                     Tile(2, 300, -5, 2)),
         "no order of moves found"},
        {"same-depth overlap", Bricks(Tile(1, 0, 0, 1) + Tile(1, 30, 0, 1)), "overlap at one depth"},
        {"off the screen", Bricks(Tile(1, 0, 0, 1) + Tile(1, 500, 0, 1)), "tile 2 lies outside the 800 x 600 screen"},
        {"treasure that releases nothing", Bricks(pair + Tile(0, 200, 0, 1, "artefact")), "cannot release"},
        {"unknown help", Bricks(pair, "<help><a>bricks_tutorial</a></help><time>60</time>"),
         "unknown help name \"bricks_tutorial\""},
        {"no time", Bricks(pair, ""), "no time given"},
        {"picture without a token", Bricks(Tile(7, 0, 0, 1)), "shows picture 7, which no token has"},
    };
    // ExpectFirstLevelReported builds a fresh campaign and runs the checker for each case. This
    // keeps one level's rows out of another case's output.
    for (const Case& broken : cases)
        ExpectFirstLevelReported(broken.level, broken.fault, broken.reason);
}

TEST(BricksLevelcheckTest, ALevelWaitingOutsideTheCampaignIsCheckedToo)
{
    CampaignFolder folder;
    // No levels.xml entry names bricks_new.xml, so it can only be reported if the checker also
    // reads files found in the Level folder. Its pictures 1 and 3 sit on one tile each.
    folder.Write("Level/bricks_new.xml", Bricks(Tile(1, 0, 0, 1) + Tile(3, 60, 0, 1)));
    folder.Write("Level/bricks_good.xml", Bricks(Tile(1, 0, 0, 1) + Tile(1, 60, 0, 1)));
    const SRun run = RunLevelcheck(folder.Data());
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(Reports(run.out, "data/Level/bricks_new.xml", "picture 3 is on 1 tiles")) << run.out;
    // The good level holds a complete picture-1 pair, so no row may name it, not even as a passing
    // mention.
    EXPECT_EQ(run.out.find("bricks_good.xml"), std::string::npos) << run.out;
}

}  // namespace LevelcheckTest
