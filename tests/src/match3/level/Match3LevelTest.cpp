/** @file Match3LevelTest.cpp Reading match-3 level files: variant, board, grids, stones, goals and refused levels. */
#include "match3/level/CMatch3Parser.h"

#include "data/TestSupport.h"
#include "fields/TypeContent.h"
#include "manager/CGameManager.h"

#include <gtest/gtest.h>

#include <optional>

using namespace TarnFramework;

namespace {

// The level as built, or nothing when the reader refused it.
std::optional<SMatch3Level> Read(const std::string& xml, const std::string& name = "level_test.xml")
{
    std::optional<SMatch3Level> built;
    // The parser hands each built level to this callback, and the lambda copies it into built. If
    // parsing succeeds but the callback never runs, Read still returns an empty optional.
    CMatch3Parser parser([&](SMatch3Level& level) { built = level; });
    // The name is passed so that error and warning rows in the log can name the file; the refusal
    // tests search the log for it.
    if (!parser.ParseMemory(xml.data(), xml.size(), name))
        return std::nullopt;
    return built;
}

// The attribute text is pasted straight after the tag name, so it must begin with a space, as
// every case here does.
std::string Level(const std::string& inside, const std::string& match3Attributes = "")
{
    return "<match3" + match3Attributes + ">" + inside + "</match3>";
}

// Field attributes are taken by position, so this board is x 10, y 20, 3 columns and 2 rows. Its
// six grid characters are row-major: cell (1,0) is index 1, 'a', and cell (2,0) is index 2, '-',
// which marks no cell.
const std::string kBoard = "<field x=\"10\" y=\"20\" c=\"3\" r=\"2\"><active>0a-000</active></field>";

// Only the value of the first attribute decides the variant, whatever that attribute is called.
// The match is exact and case-sensitive, and a matching value in a later attribute is ignored.
TEST(Match3LevelTest, OnlyTheValueReplaceOfTheFirstAttributeChoosesTheSwapVariant)
{
    struct Case {
        const char* attributes;
        bool swap;
    } cases[] = {
        {"", false},
        {" type=\"replace\"", true},
        {" anything=\"replace\"", true},
        {" replace=\"click\"", false},
        {" type=\"Replace\"", false},
        {" type=\"click\" second=\"replace\"", false},
    };
    for (const Case& c : cases) {
        auto level = Read(Level(kBoard, c.attributes));
        ASSERT_TRUE(level) << c.attributes;
        EXPECT_EQ(level->swapVariant, c.swap) << c.attributes;
    }
}

// The names are ignored and the order counts: first to x, second to y, third to columns, fourth to
// rows. So cols="2.9" gives y 2.9, and y="4" gives 4 columns. The 15 grid characters are padded to
// 4 × 6 = 24.
TEST(Match3LevelTest, FieldAttributesAreReadInTheOrderWritten)
{
    auto level = Read(Level("<field rows=\"7.5\" cols=\"2.9\" y=\"4\" x=\"6\"><active>000000000000000</active></field>"));
    ASSERT_TRUE(level);
    EXPECT_FLOAT_EQ(level->x, 7.5f);
    EXPECT_FLOAT_EQ(level->y, 2.9f);
    EXPECT_EQ(level->columns, 4);
    EXPECT_EQ(level->rows, 6);
    EXPECT_EQ(level->active.size(), 24u);
}

TEST(Match3LevelTest, GridsAreRowMajorAndStonesPlaceByCharacter)
{
    // The stone comes before the field in the file, but the field still decides which cell holds
    // 'a'.
    auto level = Read(Level("<stone><char>a</char><texture>StoneBlue</texture><key>3</key>"
                            "<content>jewel_07</content></stone>" + kBoard));
    ASSERT_TRUE(level);
    EXPECT_FALSE(level->HasCell(2, 0));
    EXPECT_TRUE(level->HasCell(1, 0));
    EXPECT_EQ(level->active[static_cast<size_t>(level->Index(1, 0))], 'a');
    const SStoneInfo* stone = level->StoneFor('a');
    ASSERT_NE(stone, nullptr) << "a stone defined before the field still places";
    EXPECT_EQ(stone->texture, "StoneBlue");
    EXPECT_EQ(stone->key, 3);
    EXPECT_EQ(stone->dkey, 0);
    // The content name jewel_07 becomes id 7 through the same exact lookup that
    // ContentNamesAreExact checks.
    EXPECT_EQ(stone->contentId, 7);
    EXPECT_EQ(level->StoneFor('0'), nullptr);
    EXPECT_FLOAT_EQ(SMatch3Level::AppearDelay(2, 3), 0.09f);
}

TEST(Match3LevelTest, TextsOfTheLevel)
{
    auto level = Read(Level(kBoard + "<aimcont>jewel_03</aimcont><aimcont1>fish_10</aimcont1><aimcont3>life</aimcont3>"
                            "<powerup>9</powerup><tools_outline>x</tools_outline><Hammer>Hammer</Hammer><empty></empty>"
                            "<help><p>HELP_A</p><p>HELP_B</p></help>"));
    ASSERT_TRUE(level);
    // Both aimcont and aimcont1 fill aims[0]. aimcont3 fills aims[2], and aims[1] keeps type 0.
    EXPECT_EQ(level->aims[0].name, "fish_10") << "the later of aimcont and aimcont1 wins";
    EXPECT_EQ(level->aims[0].type, CONTENT_FISH_COINS);
    EXPECT_EQ(level->aims[1].type, 0);
    EXPECT_EQ(level->aims[2].type, CONTENT_LIFE);
    // A powerup of 9 is cut down to 5.
    EXPECT_EQ(level->powerup, 5) << "five slots at most";
    // Of the tool-like elements, only Hammer ends up in the list. The empty element adds nothing,
    // and neither does tools_outline.
    EXPECT_EQ(level->tools, std::vector<std::string>{"Hammer"}) << "no empty tool names";
    EXPECT_EQ(level->help, (std::vector<std::string>{"HELP_A", "HELP_B"}));
    EXPECT_FLOAT_EQ(level->timeLimit, 0.0f) << "a level without time keeps 0";
    auto timed = Read(Level(kBoard + "<time>90.5</time>"));
    ASSERT_TRUE(timed);
    EXPECT_FLOAT_EQ(timed->timeLimit, 90.5f);
}

TEST(Match3LevelTest, ContentNamesAreExact)
{
    struct Case {
        const char* name;
        int type;
    } cases[] = {{"artefact", 27}, {"life", 26},    {"jewel_01", 1},   {"jewel_15", 15}, {"jewel_16", 0},
                 {"jewel_1", 0},   {"Jewel_01", 0}, {"fish_01", 16},   {"fish_10", 25},  {"fish_11", 0},
                 {"", 0},          {"jewel_00", 0}, {"jewel_01 ", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(LookupContent(c.name), c.type) << c.name;
}

TEST(Match3LevelTest, ShortGridsArePaddedWithNoCellAndWarn)
{
    // A 4 × 2 board needs 8 characters. The active grid and the path grid are each padded with
    // '-', and the shortfall is logged.
    auto level = Read(Level("<field a=\"0\" b=\"0\" c=\"4\" d=\"2\"><active>0000</active><path>c</path></field>"));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->active, "0000----");
    EXPECT_EQ(level->paths[0], "c-------");
    // No path1 element is given, so paths[1] stays empty and is not padded.
    EXPECT_TRUE(level->paths[1].empty());
    EXPECT_NE(TarnTest::RecentLogRows().find("has 4 of 8 characters"), std::string::npos);
}

TEST(Match3LevelTest, PathGoalsOnMissingCellsAreDroppedButPathLettersRefuseTheLevel)
{
    // The 'e' in path2 sits at index 2, which is '-' in kBoard. The goal is skipped and the level
    // still loads.
    EXPECT_TRUE(Read(Level(kBoard + "<path2>--e---</path2>"))) << "a goal without a cell is just not placed";
    struct Case {
        const char* path;
    } refused[] = {{"--R---"}, {"--l---"}, {"--x---"}};
    for (const Case& c : refused) {
        // The path comes before active in this field, yet the level is still refused for the
        // letter at index 2. That cell is column 2, row 0, which active marks '-'.
        EXPECT_FALSE(Read(Level("<field a=\"0\" b=\"0\" c=\"3\" d=\"2\"><path>" + std::string(c.path) +
                                    "</path><active>0a-000</active></field>"),
                          "bad_path.xml"))
            << c.path;
        std::string rows = TarnTest::RecentLogRows();
        EXPECT_NE(rows.find("bad_path.xml"), std::string::npos) << rows;
        EXPECT_NE(rows.find("column 2, row 0"), std::string::npos) << rows;
    }
}

TEST(Match3LevelTest, BadLevelsAreRefusedWithAnErrorNamingTheFile)
{
    // Each string is one character over its limit, 127 for the texture and 31 for the content.
    const std::string longTexture(128, 't');
    const std::string longContent(32, 'c');
    struct Case {
        const char* what;
        std::string xml;
        const char* detail;
    } cases[] = {
        {"no field", Level("<time>3</time>"), "without a field"},
        {"no size", Level("<field/>"), "columns out of range"},
        {"negative", Level("<field a=\"0\" b=\"0\" c=\"-3\" d=\"2\"/>"), "columns out of range"},
        {"zero rows", Level("<field a=\"0\" b=\"0\" c=\"3\" d=\"0.9\"/>"), "rows out of range"},
        {"huge", Level("<field a=\"0\" b=\"0\" c=\"1e30\" d=\"2\"/>"), "columns out of range"},
        {"too many", Level("<field a=\"0\" b=\"0\" c=\"32\" d=\"16\"/>"), "more than 511"},
        {"not a number", Level("<field a=\"0\" b=\"0\" c=\"nan\" d=\"2\"/>"), "not a number"},
        {"texture", Level(kBoard + "<stone><char>a</char><texture>" + longTexture + "</texture></stone>"),
         "longer than 127"},
        {"content", Level(kBoard + "<stone><char>a</char><content>" + longContent + "</content></stone>"),
         "longer than 31"},
    };
    for (const Case& c : cases) {
        // Each case gets its own file name, so that the search in the log rows finds only this
        // case's error.
        EXPECT_FALSE(Read(c.xml, std::string("refused_") + c.what + ".xml")) << c.what;
        std::string rows = TarnTest::RecentLogRows();
        EXPECT_NE(rows.find(std::string("refused_") + c.what + ".xml"), std::string::npos) << c.what << rows;
        EXPECT_NE(rows.find(c.detail), std::string::npos) << c.what << rows;
    }
    // 511 × 1 = 511 is the largest board accepted, while 32 × 16 = 512 above is refused. A field
    // with no active element still loads.
    EXPECT_TRUE(Read(Level("<field a=\"0\" b=\"0\" c=\"511\" d=\"1\"/>")));
    // A stone with no char is accepted when the texture and content are exactly at their limits.
    EXPECT_TRUE(Read(Level(kBoard + "<stone><texture>" + std::string(127, 't') + "</texture><content>" +
                           std::string(31, 'c') + "</content></stone>")));
}

TEST(Match3LevelTest, LockKeysOutsideTheItemKindsGiveNoLock)
{
    // dkey 7 gives no lock at all (key 0, dkey 0) and logs a warning. dkey 5 gives key 5 and dkey
    // 1.
    auto level = Read(Level(kBoard + "<stone><char>a</char><dkey>7</dkey></stone><stone><char>b</char><dkey>5</dkey></stone>"));
    ASSERT_TRUE(level);
    EXPECT_EQ(level->stones[0]->key, 0);
    EXPECT_EQ(level->stones[0]->dkey, 0);
    EXPECT_EQ(level->stones[1]->key, 5);
    EXPECT_EQ(level->stones[1]->dkey, 1);
    EXPECT_NE(TarnTest::RecentLogRows().find("Stone lock key out of range"), std::string::npos);
}

TEST(Match3LevelTest, ObstaclesNeedAKnownNameAPositionAndACell)
{
    CGameManager& manager = GetGameManager();
    const int before = manager.GetObstacleCount();
    // The obstacle is registered in the shared game manager under the next free id, so that the
    // level can find it by name.
    auto rock = std::make_shared<SObstacleInfo>();
    rock->id = before;
    rock->name = "rock_test";
    manager.AddObstacle(rock);
    // The five obstacles go as follows. The first has no position and is dropped. The second sits
    // at (1,1), index 4, which is a cell. The third has no position and reuses (1,1). The fourth
    // is at (2,0), which has no cell. The fifth has an unknown name. So two obstacles are kept.
    auto level = Read(Level("<field a=\"0\" b=\"0\" c=\"3\" d=\"2\"><active>0a-000</active>"
                            "<obstacle>rock_test</obstacle>"
                            "<obstacle x=\"1\" y=\"1\">rock_test</obstacle>"
                            "<obstacle>rock_test</obstacle>"
                            "<obstacle x=\"2\" y=\"0\">rock_test</obstacle>"
                            "<obstacle x=\"0\" y=\"0\">lava_unknown</obstacle></field>"));
    ASSERT_TRUE(level);
    ASSERT_EQ(level->obstacles.size(), 2u) << "no position yet, no cell at (2,0), unknown name";
    for (const auto& obstacle : level->obstacles) {
        EXPECT_EQ(obstacle.column, 1);
        EXPECT_EQ(obstacle.row, 1);
        EXPECT_EQ(obstacle.id, before);
    }
    std::string rows = TarnTest::RecentLogRows();
    EXPECT_NE(rows.find("Unknown obstacle in a match-3 level. name = lava_unknown"), std::string::npos) << rows;
    EXPECT_NE(rows.find("Obstacle without a position"), std::string::npos) << rows;
}

}  // namespace
