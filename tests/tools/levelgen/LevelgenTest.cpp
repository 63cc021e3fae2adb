/** @file LevelgenTest.cpp The campaign's placement of level kinds, generated tile pairs and lines that can be won, tool parts in time. */
#include "BricksGenerator.h"
#include "Campaign.h"
#include "LevelGenerator.h"
#include "LinesGenerator.h"
#include "ToolPlan.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>

using namespace LevelGen;

namespace {

using Kind = Campaign::Kind;

// The generator's locations: the first 44 levels, then 45 each, the last taking the rest.
int Location(int number) { return LevelGenerator::Location(number); }

// Whether some order of taking free pairs (or a free treasure) clears every tile.
bool Clearable(const std::vector<BrickTile>& tiles)
{
    std::vector<char> gone(tiles.size(), 0);
    std::set<std::vector<char>> failed;
    std::function<bool(size_t)> clear = [&](size_t left) {
        if (left == 0)
            return true;
        if (failed.count(gone))
            return false;
        std::vector<size_t> free;
        for (size_t i = 0; i < tiles.size(); ++i) {
            bool covered = false;
            for (size_t j = 0; j < tiles.size() && !covered && !gone[i]; ++j)
                covered = !gone[j] && BricksGenerator::Covers(tiles[j], tiles[i]);
            if (!gone[i] && !covered)
                free.push_back(i);
        }
        for (size_t a = 0; a < free.size(); ++a) {
            const BrickTile& first = tiles[free[a]];
            for (size_t b = first.content.empty() ? a + 1 : a; b < free.size(); ++b) {
                const bool single = b == a;
                if (!single && (!tiles[free[b]].content.empty() || tiles[free[b]].picture != first.picture))
                    continue;
                gone[free[a]] = gone[free[b]] = 1;
                const bool done = clear(left - (single ? 1 : 2));
                gone[free[a]] = gone[free[b]] = 0;
                if (done)
                    return true;
            }
        }
        failed.insert(gone);
        return false;
    };
    return clear(tiles.size());
}

}  // namespace

TEST(LevelgenCampaignTest, EveryKindIsPlacedByTheRules)
{
    std::map<Kind, int> count;
    std::map<std::pair<Kind, int>, int> perLocation;
    for (int n = 1; n <= Campaign::kLevels; ++n) {
        const Kind kind = Campaign::KindOf(n);
        ++count[kind];
        ++perLocation[{kind, Location(n)}];
        if (kind == Kind::Swap)
            continue;
        EXPECT_LE(n, Campaign::kLastRareKind) << "level " << n << " in the repeat loop or finale";
        if (kind == Kind::Bricks || kind == Kind::Lines) {
            for (int side : {n - 1, n + 1})
                EXPECT_EQ(Campaign::KindOf(side), Kind::Swap) << "levels " << n << " and " << side;
        }
    }
    EXPECT_EQ(Campaign::PlacementProblems(), "");
    for (Kind kind : {Kind::Swap, Kind::Click, Kind::Hidden, Kind::Bricks, Kind::Lines}) {
        EXPECT_GE(count[kind], 10) << Campaign::KindName(kind);
        // Lines come in the second location; every kind is then in every location.
        for (int location = 2; location <= 5; ++location)
            EXPECT_GT((perLocation[{kind, location}]), 0) << Campaign::KindName(kind) << " in location " << location;
    }
    EXPECT_GT((perLocation[{Kind::Bricks, 1}]), 0);
    EXPECT_EQ((perLocation[{Kind::Lines, 1}]), 0);
    // The first tile pairs wait for the second half of the first location.
    for (int n = 1; n <= 22; ++n)
        EXPECT_NE(Campaign::KindOf(n), Kind::Bricks) << n;
    // The first of each new kind is drawn by hand and teaches it.
    EXPECT_EQ(Campaign::BoardFile(28), "data\\Level\\bricks_01.xml");
    EXPECT_EQ(Campaign::BoardFile(55), "data\\Level\\lines_01.xml");
    EXPECT_EQ(Campaign::BoardFile(70), "data\\Level\\level_070.xml");
}

TEST(LevelgenGeneratorTest, GeneratedTilePairsCanBeClearedAndLinesLevelsAreWhole)
{
    for (int n = 45; n <= Campaign::kLastRareKind; ++n) {
        if (Campaign::IsBricks(n) && !Campaign::HandMade(n)) {
            const LevelDesign level = BricksGenerator::Generate(n);
            EXPECT_EQ(BricksGenerator::Problems(level), "") << n;
            EXPECT_TRUE(Clearable(level.tiles)) << "level " << n;
            EXPECT_EQ(level.ToXml(), BricksGenerator::Generate(n).ToXml()) << "the same number gives the same level";
        }
        if (Campaign::IsLines(n) && !Campaign::HandMade(n)) {
            const LevelDesign level = LinesGenerator::Generate(n);
            EXPECT_EQ(LinesGenerator::Problems(level), "") << n;
            EXPECT_NE(level.ToXml().find("<lines>"), std::string::npos);
        }
    }
}

TEST(LevelgenToolPlanTest, EachObstacleGetsItsToolsPiecesNearItAndItsBoardOffersTheTool)
{
    const std::vector<ToolInfo> tools = {{"saw", "rock", 2}, {"pick", "rock", 3}, {"key", "chest", 1}};
    std::vector<std::optional<LevelDesign>> levels(30);
    std::vector<char> mayChange(30, 1);
    for (int n = 1; n <= 30; ++n) {
        LevelDesign level;
        level.number = n;
        level.columns = level.rows = 3;
        level.active = "010111010";
        level.stones.push_back({'1', "Stone01", 0, false, ""});
        levels[static_cast<size_t>(n - 1)] = level;
    }
    levels[9]->obstacles = {{"anchor", 0, 0}};  // level 10, drawn by hand: no tool clears an anchor
    mayChange[9] = 0;
    levels[19]->obstacles = {{"rock", 0, 0}, {"rock", 2, 0}};  // level 20
    levels[25]->obstacles = {{"chest", 0, 0}, {"anchor", 1, 1}};  // level 26, without a stone to hide a piece in
    levels[25]->active = "000000000";
    levels[24]->click = true;  // level 25: a click board hides none

    const ToolPlan plan(tools, levels, mayChange);
    std::map<std::string, std::vector<int>> where;
    for (const ToolPart& part : plan.Parts())
        where[part.tool].push_back(part.level);
    ASSERT_EQ(where["saw"].size(), 2u);
    ASSERT_EQ(where["pick"].size(), 3u);
    for (const char* tool : {"saw", "pick"}) {
        std::set<int> distinct(where[tool].begin(), where[tool].end());
        EXPECT_EQ(distinct.size(), where[tool].size()) << tool << ": one piece a level";
        for (int level : where[tool])
            EXPECT_TRUE(level >= 20 - ToolPlan::kWindow && level <= 20) << tool << " in " << level;
    }
    EXPECT_EQ(where["key"], std::vector<int>{24});
    EXPECT_EQ(plan.Unserved(), 1) << "the hand-made level keeps its anchor";

    // The piece lies under a stone of its own whose content is the tool, and the board offers the tool.
    LevelDesign donor = *levels[23];
    plan.Apply(donor);
    std::string xml = donor.ToXml();
    EXPECT_NE(xml.find("<content>key</content>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("<tool>key</tool>"), std::string::npos) << xml;
    // The obstacle's board offers the tools that clear it; an obstacle no tool reaches is left out.
    for (int n : {20, 26}) {
        LevelDesign board = *levels[static_cast<size_t>(n - 1)];
        plan.Apply(board);
        xml = board.ToXml();
        for (const char* tool : n == 20 ? std::vector<const char*>{"saw", "pick"} : std::vector<const char*>{"key"})
            EXPECT_NE(xml.find(std::string("<tool>") + tool + "</tool>"), std::string::npos) << xml;
        if (n == 26) {
            ASSERT_EQ(board.obstacles.size(), 1u);
            EXPECT_EQ(board.obstacles[0].name, "chest");
        }
    }
}
