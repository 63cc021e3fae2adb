/** @file LevelcheckTest.cpp Broken levels and campaigns reported with file and reason, a clean campaign passing, and the solver. */
#include "CampaignFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>

namespace LevelcheckTest {

namespace {

// These are the checker's exit statuses: no problems, problems reported, and arguments it refuses.
constexpr int kClean = 0;
constexpr int kProblems = 1;
constexpr int kBadUsage = 2;

// The lines of the output that name this file.
std::vector<std::string> LinesFor(const std::string& out, const std::string& file)
{
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        // A line shorter than the prefix compares unequal and is skipped. The prefix is stripped
        // from kept lines, so a later search cannot match the file name itself.
        if (line.compare(0, file.size() + 2, file + ": ") == 0)
            lines.push_back(line.substr(file.size() + 2));
    }
    return lines;
}

bool AnyContains(const std::vector<std::string>& lines, const std::string& part)
{
    for (const std::string& line : lines) {
        if (line.find(part) != std::string::npos)
            return true;
    }
    // An empty list of lines never contains anything.
    return false;
}

std::string Match3(const std::string& field, const std::string& extra = "<time>300</time>",
                   const std::string& stones = {})
{
    // Stone 'a' is always defined. Extra stone definitions go before the field, and extra defaults
    // to a 300 s time; passing "" leaves the level with no time.
    return "<?xml version=\"1.0\"?>\n<match3 type=\"replace\">\n"
           "<stone><char>a</char><texture>Stone01</texture></stone>\n" + stones + field + "\n" + extra +
           "\n</match3>\n";
}

std::string Click(const std::string& field, const std::string& extra = "<time>300</time>", const std::string& stones = {})
{
    // Same as Match3, but the type is "click", so the level is played on the click board.
    return "<?xml version=\"1.0\"?>\n<match3 type=\"click\">\n"
           "<stone><char>a</char><texture>Stone01</texture></stone>\n" + stones + field + "\n" + extra +
           "\n</match3>\n";
}

// A 4 x 3 board; the grids are row-major, 12 characters each.
std::string Field(const std::string& active, const std::string& path, const std::string& more = {})
{
    // The index of a cell is row x 4 + column. For example, 'a' in "0000000a0000" is at index 7,
    // which is row 1, column 3. An empty path leaves out the path element, and more lands inside
    // the field, as an obstacle does.
    return "<field x=\"275\" y=\"150\" c=\"4\" r=\"3\"><active>" + active + "</active>" +
           (path.empty() ? "" : "<path>" + path + "</path>") + more + "</field>";
}

std::string Hidden(const std::string& unitName, int targets)
{
    // One unit and two objects. A target_count of 2 fits, while 3 exceeds the objects. The unit
    // name must be a key of the string table, so HO_SHELL passes and HO_KRAKEN does not.
    return "<?xml version=\"1.0\"?>\n<hidden><unit><id>1</id><name>" + unitName +
           "</name><sprite>HO_Shell</sprite></unit>\n<field><object><id>1</id><x>100</x><y>100</y></object>"
           "<object><id>1</id><x>200</x><y>100</y></object></field>\n<target_count>" + std::to_string(targets) +
           "</target_count><time>60</time></hidden>\n";
}

// fault labels the case in failure messages, and reason is a part that some row for the file must
// contain.
struct SBrokenLevel {
    const char* fault;
    std::string level;
    const char* reason;
};

}  // namespace

TEST(LevelcheckTest, ACleanCampaignPasses)
{
    // The default SCampaign meets every count the checker demands (224 levels, 44 tools, 9 fish
    // kinds, 4 buildings, 6 power-ups), so the output must be empty.
    CampaignFolder folder;
    const SRun run = RunLevelcheck(folder.Data());
    EXPECT_EQ(run.status, kClean) << run.out;
    EXPECT_EQ(run.out, "");
}

TEST(LevelcheckTest, EachBrokenLevelIsReportedWithItsFileAndReason)
{
    // Traced positions on the 4 x 3 grid: 'x' at index 5 is column 1, row 1. In "rR-c" the gap at
    // index 2 (column 2, row 0) comes before the chest at index 3. A '-' in active at index 3 lies
    // under the path's 'c', and one at index 0 under its 'r'. "rRRcr" holds two 'r' characters.
    const SBrokenLevel cases[] = {
        {"grid too short", Match3(Field("0000000000", "")), "grid \"active\" has 10 of 12 characters"},
        {"stone character without definition", Match3(Field("00000x000000", "rRRc--------")),
         "stone character 'x' (first at column 1, row 1) has no stone definition"},
        {"path stops before its goal", Match3(Field("0000000a0000", "rR-c--------")),
         "path: the path stops at column 2, row 0 before reaching its goal"},
        {"path leaves the cells", Match3(Field("0000000a0000", "rRRU-----c--")), "off the board's cells"},
        {"path goes round", Match3(Field("0000000a0000", "rD-c-U------")), "goes round in a loop"},
        {"goal on a missing cell", Match3(Field("000-0000a000", "rRRc--------")), "is on a missing cell"},
        {"crab on a missing cell", Match3(Field("-000000a0000", "rRRc--------")), "where there is no cell"},
        {"two crabs on one path", Match3(Field("0000000a0000", "rRRcr-------")), "path has 2 crabs"},
        {"unknown tool", Match3(Field("0000000a0000", ""), "<time>300</time><Hammer>1</Hammer>"),
         "unknown tool \"1\""},
        {"unknown obstacle", Match3(Field("0000000a0000", "", "<obstacle c=\"1\" r=\"1\">Kelp</obstacle>")),
         "Unknown obstacle in a match-3 level. name = Kelp"},
        {"lock of an unknown token", Match3(Field("0000000b0000", ""), "<time>300</time>",
                "<stone><char>b</char><texture>Stone01</texture><key>9</key></stone>"),
         "Stone lock key out of range, the stone gets no lock. key = 9"},
        {"unknown stone sprite", Match3(Field("0000000c0000", ""), "<time>300</time>",
                "<stone><char>c</char><texture>Pebble</texture></stone>"), "stone 'c': unknown sprite \"Pebble\""},
        {"powerup out of range", Match3(Field("0000000a0000", ""), "<time>300</time><powerup>7</powerup>"),
         "powerup 7 is outside 0 to 5"},
        {"no time", Match3(Field("0000000a0000", ""), ""), "no time given"},
        {"nothing to win", Match3(Field("000000000000", ""), "<time>300</time>"), "nothing to win"},
        {"hidden targets above objects", Hidden("HO_SHELL", 3), "target_count 3 does not fit 2 objects"},
        {"hidden name without text", Hidden("HO_KRAKEN", 2), "unit 1: unknown text key \"HO_KRAKEN\""},
        {"malformed XML", "<?xml version=\"1.0\"?>\n<match3 type=\"replace\"><time>9</tim></match3>\n", "XML error"},
        {"not a number", Match3(Field("0000000a0000", ""), "<time>soon</time>"), "unreadable"},
    };
    // Each case writes a whole campaign and runs the checker as its own process.
    for (const SBrokenLevel& broken : cases) {
        SCampaign campaign;
        campaign.firstLevel = broken.level;
        CampaignFolder folder(campaign);
        const SRun run = RunLevelcheck(folder.Data());
        EXPECT_EQ(run.status, kProblems) << broken.fault;
        const auto lines = LinesFor(run.out, CampaignFolder::kFirstLevel);
        EXPECT_TRUE(AnyContains(lines, broken.reason))
            << broken.fault << ": expected \"" << broken.reason << "\" in\n" << run.out;
        // The default swap.xml is valid, so no row may name it. A fault must be reported only
        // against the file that holds it.
        EXPECT_EQ(LinesFor(run.out, "data/Level/swap.xml").size(), 0u) << broken.fault << ": only the broken file";
    }
}

TEST(LevelcheckTest, CampaignConstraintsAreReportedAgainstTheirGlobalFile)
{
    struct SCase {
        const char* fault;
        std::function<void(SCampaign&)> change;
        const char* file;
        const char* reason;
    };
    // Each case moves one campaign value away from what the checker demands, leaving everything
    // else at its default. The expected row is looked for in the global file that value lives in.
    const SCase cases[] = {
        {"223 levels", [](SCampaign& c) { c.levels = 223; }, "data/Location/levels.xml",
         "the campaign has 223 levels; it must have exactly 224"},
        {"a name that is no number", [](SCampaign& c) { c.firstLevelName = "intro"; }, "data/Location/levels.xml",
         "level 1: name \"intro\" is not a whole number"},
        {"43 tools", [](SCampaign& c) { c.tools = 43; }, "data/Tools/tools.xml", "43 tools; there must be 44"},
        {"8 fish kinds", [](SCampaign& c) { c.fishKinds = 8; }, "data/Fish/fish.xml", "fish 8 is missing"},
        {"3 buildings", [](SCampaign& c) { c.buildings = 3; }, "data/Location/local_maps.xml",
         "local map 1 has 3 buildings; it must have 4"},
        {"5 power-ups", [](SCampaign& c) { c.powerupTokens = 5; }, "data/Level/tokens.xml",
         "5 power-up tokens"},
        {"a missing level file", [](SCampaign& c) { c.writeFirstLevel = false; }, CampaignFolder::kFirstLevel,
         "missing file"},
    };
    for (const SCase& fault : cases) {
        SCampaign campaign;
        fault.change(campaign);
        CampaignFolder folder(campaign);
        const SRun run = RunLevelcheck(folder.Data());
        EXPECT_EQ(run.status, kProblems) << fault.fault;
        EXPECT_TRUE(AnyContains(LinesFor(run.out, fault.file), fault.reason))
            << fault.fault << ": expected \"" << fault.reason << "\" in\n" << run.out;
    }
}

TEST(LevelcheckTest, AnUnreadableGlobalFileIsReportedAndTheLevelsAreStillChecked)
{
    SCampaign campaign;
    // Level 1 is itself broken, so a row for it proves the levels are still checked after a global
    // file fails to parse.
    campaign.firstLevel = Match3(Field("00000x000000", ""));
    CampaignFolder folder(campaign);
    // An unclosed tools root is malformed XML, and it overwrites the valid file the constructor
    // wrote.
    folder.Write("Tools/tools.xml", "<tools><tool><name>Broken</name></tool>");
    const SRun run = RunLevelcheck(folder.Data());
    EXPECT_EQ(run.status, kProblems);
    EXPECT_TRUE(AnyContains(LinesFor(run.out, "data/Tools/tools.xml"), "XML error")) << run.out;
    EXPECT_TRUE(AnyContains(LinesFor(run.out, CampaignFolder::kFirstLevel), "has no stone definition")) << run.out;
}

TEST(LevelcheckTest, EveryOtherFileTheGameReadsIsReadAndADamagedOneReported)
{
    CampaignFolder folder;
    std::string script;
    {
        std::ifstream in(folder.Data() + "/Resource/main.res", std::ios::binary);
        script.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The existing script is kept and three entries are appended, so the font, texture and
    // particle files become files the script refers to.
    folder.Write("Resource/main.res", script +
                                          "Font \"Main\" { filename = \"data\\Fonts\\Main.fnt\" }\n"
                                          "Texture \"Gone\" { filename = \"data\\Images\\gone.png\" }\n"
                                          "Particle \"Fx\" { filename = \"data\\Particle\\fx.psi\" sprite = \"Stone01\" }\n");
    // 128 bytes of 0xff make a particle file of the expected length whose values make no effect.
    // short.psi has only 2 bytes and is reported against the 128.
    const std::string noise(128, '\xff');
    struct Case {
        const char* file;  // from the data folder
        const char* contents;
        const char* reason;
    } cases[] = {
        {"Fonts/Main.fnt", "[HGEFONT]\nBitmap=Ma", "font cannot be read"},
        {"Images/gone.png", nullptr, "missing picture"},
        {"Particle/fx.psi", nullptr, "missing particle file"},
        {"Particle/spark.psi", noise.c_str(), "values no effect can have"},
        {"Particle/short.psi", "\x01\x02", "it must be 128"},
        {"Text/English.txt", "[HGESTRINGTABLE]\nTOOL_NAME=\"Too", "cut short"},
        {"Text/Other.txt", "\x9e\x01\xfa{\x7f}", "first line is not"},
        {"sound/click.ogg", "\x4f\x67\x67\x53\x00\x02 noise", "sound cannot be played"},
        {"Video/intro.ogg", "OggS", "movie cannot be played"},
    };
    for (const Case& c : cases) {
        // Cases with no contents are left unwritten, so those files are missing. The others are
        // named by no script entry written here, yet each must still get a row.
        if (c.contents)
            folder.Write(c.file, c.contents);
    }
    const SRun run = RunLevelcheck(folder.Data());
    EXPECT_EQ(run.status, kProblems);
    for (const Case& c : cases)
        EXPECT_TRUE(AnyContains(LinesFor(run.out, std::string("data/") + c.file), c.reason)) << c.file << "\n" << run.out;
    // English.txt is cut off after its first key, so it also lacks keys that Strings.txt has, and
    // this gives a second row for it.
    EXPECT_TRUE(AnyContains(LinesFor(run.out, "data/Text/English.txt"), "keys of the other string tables are missing"))
        << run.out;
}

TEST(LevelcheckTest, BadUsageEndsWithStatusTwo)
{
    CampaignFolder folder;
    // The cases are: no operand, a folder that does not exist, zero seeds, an unknown option, and
    // two folders. The --part cases are a part above the count, part 0, and a part with no count.
    for (const std::string& arguments :
         {std::string(), std::string("/no/such/folder"), "--seeds 0 --solve " + folder.Data(),
          "--frobnicate " + folder.Data(), folder.Data() + " " + folder.Data(), "--solve --part 3/2 " + folder.Data(),
          "--solve --part 0/2 " + folder.Data(), "--solve --part 2 " + folder.Data()})
        EXPECT_EQ(RunLevelcheck(arguments).status, kBadUsage) << arguments;
}

TEST(LevelcheckTest, TheSolverWinsAnEasyLevelAndReportsOneWhoseTimeIsTooShort)
{
    SCampaign campaign;
    CampaignFolder folder(campaign);
    // Solver rows are tab-separated and begin with level, name, seed and result. So
    // "1\t1\t2\twon\t" is level 1, named "1", seed 2, won.
    SRun run = RunLevelcheck("--solve --seeds 2 --levels 1-1 " + folder.Data());
    EXPECT_EQ(run.status, kClean) << run.out;
    EXPECT_NE(run.out.find("1\t1\t1\twon\t"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("1\t1\t2\twon\t"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("Played 1 levels x 2 seeds"), std::string::npos) << run.out;
    // Dealt round-robin: the first level belongs to the first part only.
    run = RunLevelcheck("--solve --seeds 1 --levels 1-1 --part 2/2 " + folder.Data());
    EXPECT_EQ(run.status, kClean) << run.out;
    EXPECT_NE(run.out.find("Played 0 levels x 1 seeds"), std::string::npos) << run.out;

    // A 2 s time is too short for the bot. Both seeds fail and are reported in one row for
    // first.xml, and the status becomes 1.
    folder.Write("Level/first.xml", SwapLevel("2"));
    run = RunLevelcheck("--solve --seeds 2 --levels 1-1 " + folder.Data());
    EXPECT_EQ(run.status, kProblems) << run.out;
    EXPECT_TRUE(AnyContains(LinesFor(run.out, CampaignFolder::kFirstLevel),
                            "the bot did not win within the 2 s time limit on seed 1, 2"))
        << run.out;
}

TEST(LevelcheckTest, ClickLevelsAreCheckedForWhatTheClickBoardCannotDo)
{
    const SBrokenLevel cases[] = {
        {"a crab path", Click(Field("0000000a0000", "rRRc--------")), "path on a click level: its crab never walks"},
        {"a swap help name", Click(Field("0000000a0000", ""), "<time>300</time><help><h>exchange_object</h></help>"),
         "unknown help name \"exchange_object\" for a click level"},
        {"a lock of kind 5", Click(Field("0000000b0000", ""), "<time>300</time>",
                "<stone><char>b</char><texture>Stone01</texture><key>5</key></stone>"),
         "stone 'b': a lock of item kind 5 never matches on a click board"},
        {"nothing to win", Click(Field("000000000000", "")), "nothing to win"},
    };
    for (const SBrokenLevel& broken : cases) {
        SCampaign campaign;
        campaign.firstLevel = broken.level;
        CampaignFolder folder(campaign);
        const SRun run = RunLevelcheck(folder.Data());
        EXPECT_EQ(run.status, kProblems) << broken.fault;
        EXPECT_TRUE(AnyContains(LinesFor(run.out, CampaignFolder::kFirstLevel), broken.reason))
            << broken.fault << ": expected \"" << broken.reason << "\" in\n" << run.out;
    }
    SCampaign clean;
    // The clean click level uses click_object, a help name a click level accepts, and has no path,
    // so it must exit clean.
    clean.firstLevel = Click(Field("0000000a0000", ""), "<time>300</time><help><h>click_object</h></help>");
    CampaignFolder folder(clean);
    const SRun run = RunLevelcheck(folder.Data());
    EXPECT_EQ(run.status, kClean) << run.out;
}

TEST(LevelcheckTest, TheSolverPlaysAClickLevelOfTheCampaignOrOneNamedAlone)
{
    SCampaign campaign;
    // A 6 x 5 click board with 'a' at indices 7, 14 and 19, which are column 1, row 1; column 2,
    // row 2; and column 1, row 3.
    campaign.firstLevel = Click("<field x=\"275\" y=\"150\" c=\"6\" r=\"5\"><active>0000000a000000a0000a0000000000</active></field>");
    CampaignFolder folder(campaign);
    SRun run = RunLevelcheck("--solve --seeds 2 --levels 1-1 " + folder.Data());
    EXPECT_EQ(run.status, kClean) << run.out;
    EXPECT_NE(run.out.find("1\t1\t2\twon\t"), std::string::npos) << run.out;

    // Not in levels.xml: named alone, checked and played as the first level.
    folder.Write("Level/extra.xml", Click(Field("0000000a0000", ""), "<time>1</time>"));
    // The single quotes keep the backslashes from the shell. The file is checked and played as
    // level 1, and with a 1 s time the loss sets status 1.
    run = RunLevelcheck("--solve --seeds 1 --level 'data\\Level\\extra.xml' " + folder.Data());
    EXPECT_EQ(run.status, kProblems) << run.out;
    EXPECT_NE(run.out.find("Played 1 levels x 1 seeds"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("the bot did not win within the 1 s time limit"), std::string::npos) << run.out;
}

TEST(LevelcheckTest, AZonesMinigameIsReadAndABrokenOneReported)
{
    const SBrokenLevel cases[] = {
        {"unknown kind", "<level><minigame kind=\"marbles\"></minigame></level>", "Invalid minigame. atts[1] = marbles"},
        {"cut short", "<level><minigame kind=\"circles\"><object name=\"Disk_1\"", "XML error"},
        {"a game without its pictures", "<level><minigame kind=\"circles\"></minigame></level>",
         "Circles minigame object missing. name = Disk_1"},
        {"no game in it", "<level><notes>shells</notes></level>", "must hold a minigame element"},
    };
    for (const SBrokenLevel& broken : cases) {
        SCampaign campaign;
        campaign.firstLevel = Hidden("HO_SHELL", 2);
        // The minigame element goes in front of the field, so the hidden level names the minigame
        // file, and each case writes that file differently.
        campaign.firstLevel.insert(campaign.firstLevel.find("<field>"),
                                   "<minigame x=\"400\" y=\"300\">data/Minigame/bad.xml</minigame>");
        CampaignFolder folder(campaign);
        folder.Write("Minigame/bad.xml", broken.level);
        const SRun run = RunLevelcheck(folder.Data());
        EXPECT_EQ(run.status, kProblems) << broken.fault;
        EXPECT_TRUE(AnyContains(LinesFor(run.out, "data/Minigame/bad.xml"), broken.reason))
            << broken.fault << ": expected \"" << broken.reason << "\" in\n" << run.out;
    }
}

}  // namespace LevelcheckTest

namespace LevelcheckTest {

namespace {

// The easy swap level (stone 'a' at column 3, row 2, the crab's way along row 0) with a rock at (column, row),
// and stone 'p' holding a part of "Tool1" at a grid index (row x 6 + column) when one is given. Each tool of
// the test campaign is one part and removes rocks.
std::string RockLevel(int column, int row, int partAt = -1, const std::string& type = "replace")
{
    // The active grid has 30 characters indexed by row x 6 + column. 'a' at 15 is column 3, row 2.
    // A partAt of 15 replaces that stone with 'p', so the part lies under the rock itself.
    std::string active(30, '0');
    active[15] = 'a';
    if (partAt >= 0)
        active[static_cast<size_t>(partAt)] = 'p';
    // The path along row 0 is written only for "replace" levels, because a click level with a path
    // is reported.
    return "<?xml version=\"1.0\"?>\n<match3 type=\"" + type + "\">\n"
           "<stone><char>a</char><texture>Stone01</texture></stone>\n"
           "<stone><char>p</char><texture>Stone01</texture><content>Tool1</content></stone>\n"
           "<field x=\"275\" y=\"150\" c=\"6\" r=\"5\"><active>" + active + "</active>" +
           (type == "replace" ? "<path>rRRRRc------------------------</path>" : "") + "<obstacle c=\"" +
           std::to_string(column) + "\" r=\"" + std::to_string(row) + "\">Rock</obstacle></field>\n"
           "<time>300</time>\n</match3>\n";
}

}  // namespace

TEST(LevelcheckTest, AnObstacleInTheWayNeedsAToolCompleteByThenAndEachUseSpendsOne)
{
    struct SCase {
        const char* what;
        std::string first, swap;
        const char* reason;  // on swap.xml; none: clean
    };
    // In this 6 x 5 grid, index 19 is column 1, row 3, and index 25 is column 1, row 4. The rock
    // at column 2, row 0 lies on the crab's way along row 0. In the last case, every odd level
    // from 3 on is a swap.xml with a rock and no part, and "(level 3)" names the first of them.
    const SCase cases[] = {
        {"a rock on the stone, no part anywhere", SwapLevel(), RockLevel(3, 2),
         "obstacle \"Rock\" at column 3, row 2 stands on the stone at column 3, row 2, and no tool that removes it "
         "can be complete by then (\"Tool1\" 0 of 1 parts"},
        {"a rock on the crab's way", SwapLevel(), RockLevel(2, 0), "stands on path at column 2, row 0"},
        {"the only part under the rock itself", SwapLevel(), RockLevel(3, 2, 15),
         "stands on the stone at column 3, row 2, and no tool"},
        {"a part in the same level beside the rock", SwapLevel(), RockLevel(3, 2, 19), nullptr},
        // A tool at hand clears any obstacle it fits, in the way or not: the first level's own rock spends it.
        {"one part in the first level beside its rock, a rock at every later swap level", RockLevel(4, 4, 25),
         RockLevel(3, 2), "(level 3)"},
    };
    for (const SCase& test : cases) {
        SCampaign campaign;
        campaign.firstLevel = test.first;
        campaign.swapLevel = test.swap;
        CampaignFolder folder(campaign);
        const SRun run = RunLevelcheck(folder.Data());
        const auto lines = LinesFor(run.out, "data/Level/swap.xml");
        // Level 1 holds no fault in any case, so no row may name first.xml.
        EXPECT_TRUE(LinesFor(run.out, CampaignFolder::kFirstLevel).empty()) << test.what << "\n" << run.out;
        if (!test.reason) {
            EXPECT_EQ(run.status, kClean) << test.what << "\n" << run.out;
            continue;
        }
        EXPECT_EQ(run.status, kProblems) << test.what;
        // On failure, ASSERT returns from the whole test, so lines[0] is never read from an empty
        // list.
        ASSERT_EQ(lines.size(), 1u) << test.what << ": once per file\n" << run.out;
        EXPECT_NE(lines[0].find(test.reason), std::string::npos) << test.what << "\n" << run.out;
    }
}

TEST(LevelcheckTest, TheBotsAssembleAToolAndClearTheObstacleInTheirWay)
{
    SCampaign campaign;
    campaign.firstLevel = RockLevel(3, 2, 19);
    // Its own part again: the first level's tool is spent by then.
    campaign.swapLevel = RockLevel(3, 2, 25, "click");
    CampaignFolder folder(campaign);
    const SRun run = RunLevelcheck("--solve --seeds 3 --levels 1-3 " + folder.Data());
    EXPECT_EQ(run.status, kClean) << run.out;
    // Level, name, seed, result, game time, limit, moves, coins, corals, jewels, score, tools used, file.
    auto toolsUsed = [&](const std::string& play) {
        const size_t line = run.out.find(play);
        if (line == std::string::npos)
            return -1;
        std::istringstream fields(run.out.substr(line, run.out.find('\n', line) - line));
        std::string field;
        for (int column = 0; column < 12; ++column)
            std::getline(fields, field, '\t');
        return std::stoi(field);
    };
    int clickUses = 0;
    for (const char* seed : {"1", "2", "3"}) {
        // The swap board's rock closes its cell: without the tool the level cannot be won.
        EXPECT_EQ(toolsUsed(std::string("1\t1\t") + seed + "\twon\t"), 1) << "seed " << seed << "\n" << run.out;
        // A click board deals tiles under an obstacle too, and a group may take the covered stone's tile
        // with it; the tool is used whenever the stone is still there once it is complete.
        const int used = toolsUsed(std::string("3\t3\t") + seed + "\twon\t");
        EXPECT_GE(used, 0) << "seed " << seed << " won\n" << run.out;
        // A play that was not found counts as 0 here, since the check above has already failed it.
        clickUses += std::max(used, 0);
    }
    // Over the three seeds, the click board must use the tool at least once, even though a given
    // seed may not need it.
    EXPECT_GE(clickUses, 1) << run.out;
}

}  // namespace LevelcheckTest
