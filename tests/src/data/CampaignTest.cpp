/** @file CampaignTest.cpp The shipped campaign through the game's own readers: its list, every level, and the buildings. */
#include "bricks/CBricksParser.h"
#include "data/CLevelParser.h"
#include "hidden/CHiddenParser.h"
#include "lines/CLinesParser.h"
#include "manager/CGameManager.h"
#include "match3/level/CMatch3Parser.h"

#include "Engine/Paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>

using namespace TarnFramework;

namespace {

// kLevels is the number of entries in the level list; from kLoopStart on, hidden-object scenes and
// click boards are not allowed.
constexpr int kLevels = 224;
constexpr int kLoopStart = 215;
constexpr int kFirstClickLocation = 45;
// Click boards are counted over the kLoopStart - kFirstClickLocation = 170 levels from the second
// location on: between 170/7 = 24 and 170/4 = 42 of them.
constexpr int kFirstClickLevel = 47;
// The board lies between the side panels and below the top bar.
constexpr float kAreaLeft = 150, kAreaRight = 650, kAreaTop = 80, kAreaBottom = 580;
// A cell is 2·25 = 50 pixels wide; the board's x and y name the centre of its first cell.
constexpr float kHalfCell = 25;

// Holds what one read produced: the mode name, the full match-3 or hidden-object level, and only a
// flag for bricks and lines levels.
struct ReadLevel {
    std::string mode;
    std::optional<SMatch3Level> match3;
    std::optional<SHiddenLevel> hidden;
    bool bricks = false, lines = false;
};

class CampaignTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The build's game folder, where the data folder is copied as shipped.
        root = MARELUNE_GAME_DIR;
        // The loaders get paths with backslashes, resolved under the game folder set here.
        Brannok::Paths::SetGameFolder(root.string() + "/");
        ASSERT_TRUE(world.LoadLevels("data\\Location\\levels.xml"));
        ASSERT_TRUE(world.LoadLocalMaps("data\\Location\\local_maps.xml"));
        ASSERT_TRUE(world.LoadTokens("data\\Level\\tokens.xml"));
        // The match-3 reader looks obstacles up in the game's own manager.
        CGameManager global;
        ASSERT_TRUE(global.LoadObstacles("data\\Level\\obstacles.xml"));
        for (int id = 0; id < global.GetObstacleCount(); ++id)
            if (!Known(global.GetObstacle(id)->name))
                GetGameManager().AddObstacle(global.GetObstacle(id));
    }
    void TearDown() override { Brannok::Paths::Reset(); }

    static bool Known(const std::string& obstacle)
    {
        for (int id = 0; id < GetGameManager().GetObstacleCount(); ++id)
            if (GetGameManager().GetObstacle(id)->name == obstacle)
                return true;
        return false;
    }

    static ReadLevel Read(const std::string& file)
    {
        ReadLevel read;
        // Each RegisterMode returns the factory it replaced; the temporary factories write into
        // read, a local of this call.
        auto match3 = CLevelParser::RegisterMode("match3", [&](Brannok::CEntity*) -> std::unique_ptr<XMLParser> {
            return std::make_unique<CMatch3Parser>([&](SMatch3Level& level) { read.match3 = level; });
        });
        auto hidden = CLevelParser::RegisterMode("hidden", [&](Brannok::CEntity*) -> std::unique_ptr<XMLParser> {
            return std::make_unique<CHiddenParser>([&](SHiddenLevel& level) { read.hidden = level; });
        });
        auto bricks = CLevelParser::RegisterMode("bricks", [&](Brannok::CEntity*) -> std::unique_ptr<XMLParser> {
            return std::make_unique<CBricksParser>([&](SBricksLevel&) { read.bricks = true; });
        });
        auto lines = CLevelParser::RegisterMode("lines", [&](Brannok::CEntity*) -> std::unique_ptr<XMLParser> {
            return std::make_unique<CLinesParser>([&](SLinesLevel&) { read.lines = true; });
        });
        CLevelParser parser(nullptr);
        const bool parsed = parser.Parse(file);
        // A failed parse leaves the mode empty.
        read.mode = parsed ? parser.GetMode() : "";
        // The previous factories are put back before returning, so no registered callback is left
        // pointing at read after it is gone.
        CLevelParser::RegisterMode("match3", match3);
        CLevelParser::RegisterMode("hidden", hidden);
        CLevelParser::RegisterMode("bricks", bricks);
        CLevelParser::RegisterMode("lines", lines);
        return read;
    }

    std::string Source(const std::string& file) const
    {
        std::string native = file;
        // Backslashes become slashes so the file opens under root; a file that cannot be opened
        // gives an empty string.
        for (char& c : native)
            c = c == '\\' ? '/' : c;
        std::ifstream in(root / native);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

    std::filesystem::path root;
    CGameManager world;
};

TEST_F(CampaignTest, TheListHoldsTheWholeCampaignWithScenesSpreadOut)
{
    ASSERT_EQ(world.GetLevelCount(), kLevels);
    int scenes = 0, clicks = 0;
    bool previousHidden = false, previousClick = false;
    for (int n = 1; n <= kLevels; ++n) {
        auto level = world.GetLevel(n);
        // The game counts on whole-number names: the repeat loop adds to them.
        EXPECT_EQ(level->name, std::to_string(n));
        const bool hidden = level->file.find("hidden_") != std::string::npos;
        // Two hidden-object levels may not follow each other.
        EXPECT_FALSE(hidden && previousHidden) << "two hidden-object levels in a row at " << n;
        EXPECT_FALSE(hidden && n >= kLoopStart) << "the loop and the finale stay on the board game: " << n;
        scenes += hidden ? 1 : 0;
        previousHidden = hidden;
        // Hidden-object levels are not read here; they count as no click board, which also resets
        // previousClick.
        const ReadLevel read = hidden ? ReadLevel{} : Read(level->file);
        // A click board is a match-3 level without the swap variant.
        const bool click = read.match3 && !read.match3->swapVariant;
        EXPECT_FALSE(click && previousClick) << "two click boards in a row at " << n;
        EXPECT_FALSE(click && n >= kLoopStart) << "the loop and the finale stay on the swap board: " << n;
        clicks += click ? 1 : 0;
        previousClick = click;
    }
    EXPECT_GE(scenes, kLevels / 10);
    // Scenes must make up between 224/10 = 22 and 224/6 = 37 of the levels.
    EXPECT_LE(scenes, kLevels / 6);
    // One board in five from the second location on.
    EXPECT_GE(clicks, (kLoopStart - kFirstClickLocation) / 7);
    EXPECT_LE(clicks, (kLoopStart - kFirstClickLocation) / 4);
    // Level kFirstClickLevel must be the first click board and carry a tutorial.
    const ReadLevel first = Read(world.GetLevel(kFirstClickLevel)->file);
    ASSERT_TRUE(first.match3);
    EXPECT_FALSE(first.match3->swapVariant) << "the first click board";
    EXPECT_FALSE(first.match3->help.empty()) << "comes with its tutorial";
}

TEST_F(CampaignTest, EveryLevelReadsAndCanBeWon)
{
    for (int n = 1; n <= world.GetLevelCount(); ++n) {
        const std::string file = world.GetLevel(n)->file;
        SCOPED_TRACE(file);
        const ReadLevel read = Read(file);
        ASSERT_TRUE(read.match3 || read.hidden || read.bricks || read.lines) << "not read";
        // The tile-pair and lines levels are played to a win by the level checker's bots.
        if (read.bricks || read.lines)
            continue;
        if (read.hidden) {
            EXPECT_GT(read.hidden->timeLimit, 0);
            // A scene may not ask for more targets than it places.
            EXPECT_LE(read.hidden->targetCount, static_cast<int>(read.hidden->objects.size()));
            // Clicking the zone loads the minigame: a missing one would end the program.
            EXPECT_TRUE(read.hidden->minigame.empty() ||
                        std::filesystem::exists(root / read.hidden->minigame))
                << read.hidden->minigame;
            continue;
        }
        const SMatch3Level& level = *read.match3;
        EXPECT_GT(level.timeLimit, 0);
        // The board spans from x - 25 to x + (columns - 1)·50 + 25; with x = 200 and 8 columns
        // that is 175 to 575, inside 150…650.
        EXPECT_GE(level.x - kHalfCell, kAreaLeft);
        EXPECT_LE(level.x + (level.columns - 1) * 2 * kHalfCell + kHalfCell, kAreaRight);
        EXPECT_GE(level.y - kHalfCell, kAreaTop);
        EXPECT_LE(level.y + (level.rows - 1) * 2 * kHalfCell + kHalfCell, kAreaBottom);
        // The click board deals four kinds of tile, the swap board five.
        const int kinds = level.swapVariant ? 5 : 4;
        for (const auto& stone : level.stones)
            EXPECT_TRUE(stone->key >= 0 && stone->key <= kinds) << stone->ch;
        // A level with neither stones nor goals would be won before the first move.
        bool stones = false;
        for (char c : level.active)
            stones = stones || (c != SMatch3Level::kNoCell && level.StoneFor(c));
        int crabs = 0;
        for (const std::string& path : level.paths) {
            if (path.empty())
                continue;
            ++crabs;
            int starts = 0, goals = 0;
            for (char c : path) {
                // Each non-empty path needs exactly one start letter from "lrud" and exactly one
                // goal letter from "cbe".
                starts += std::string("lrud").find(c) != std::string::npos;
                goals += std::string("cbe").find(c) != std::string::npos;
            }
            EXPECT_EQ(starts, 1);
            EXPECT_EQ(goals, 1);
        }
        EXPECT_TRUE(stones || crabs > 0);
        EXPECT_TRUE(level.swapVariant || crabs == 0) << "a crab never walks on a click board";
        // The reader drops an obstacle it does not know or that stands off the board.
        size_t written = 0;
        const std::string text = Source(file);
        // Counts the "<obstacle " tags in the raw file text; the parsed count must equal it, so
        // the reader dropped none.
        for (size_t at = text.find("<obstacle "); at != std::string::npos; at = text.find("<obstacle ", at + 1))
            ++written;
        EXPECT_EQ(level.obstacles.size(), written);
    }
}

TEST_F(CampaignTest, BuildingsGivePrizesTheGameCanHold)
{
    ASSERT_EQ(world.GetLocalMapCount(), 5);
    // Counters indexed by the building's power-up (0-5) and resource type (0-3), checked in range
    // before use.
    int powerupUpgrades[6] = {};
    int tokenUpgrades[4] = {};
    std::set<std::string> scenes;
    int previousTotal = 0;
    for (int m = 1; m <= world.GetLocalMapCount(); ++m) {
        auto map = world.GetLocalMap(m);
        ASSERT_EQ(map->buildings.size(), 4u);
        int total = 0;
        for (const auto& building : map->buildings) {
            SCOPED_TRACE("map " + std::to_string(m) + " building " + std::to_string(building->number));
            ASSERT_TRUE(building->powerup >= 0 && building->powerup <= 5);
            ASSERT_TRUE(building->resType >= 0 && building->resType <= 3);
            ++powerupUpgrades[building->powerup];
            ++tokenUpgrades[building->resType];
            // The sum of coins, coral and jewels over the four buildings of a map must rise
            // strictly from map to map.
            total += building->priceCoin + building->priceCoral + building->priceJewel;
            // PLAY after any purchase starts the building's scene when it names one.
            const bool bonus = building->powerup == 0 && building->resType == 0;
            EXPECT_EQ(building->hoFileName.empty(), !bonus);
            if (bonus) {
                const ReadLevel read = Read(building->hoFileName);
                EXPECT_TRUE(read.hidden) << building->hoFileName;
                scenes.insert(building->hoFileName);
            }
        }
        EXPECT_GT(total, previousTotal) << "each location costs more than the one before";
        previousTotal = total;
    }
    // The set keeps distinct file names, so five means no two locations share a scene.
    EXPECT_EQ(scenes.size(), 5u) << "one bonus scene per location";
    for (int slot = 1; slot <= 5; ++slot) {
        auto token = world.GetTokens(RES_POWERUP)[static_cast<size_t>(slot - 1)];
        int chain = 0;
        // The chain length is the number of next links after the slot's first token.
        for (auto next = token->next; next; next = next->next)
            ++chain;
        // Each power-up slot 1 to 5 may be upgraded fewer times than its chain is long, so every
        // upgrade has a step to go to; slot 0 is not checked.
        EXPECT_LT(powerupUpgrades[slot], chain) << "power-up " << slot;
    }
    for (int type = RES_COIN; type <= RES_JEWEL; ++type)
        EXPECT_LT(tokenUpgrades[type], static_cast<int>(world.GetTokens(type).size())) << "resource " << type;
}

}  // namespace
