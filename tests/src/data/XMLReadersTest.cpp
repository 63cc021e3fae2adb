/** @file XMLReadersTest.cpp The readers of the global data files and the level-file dispatch, on small fixtures. */
#include "data/CHelpParser.h"
#include "data/CLevelParser.h"
#include "data/XMLParser.h"
#include "manager/CGameManager.h"
#include "data/TestSupport.h"

#include "Engine/CFileReadException.h"
#include "Engine/Paths.h"
#include "hge.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

using namespace TarnFramework;
using TarnTest::Fixture;

namespace {

// Each test gets one fresh CGameManager, so every list a loader fills starts empty, and counts
// such as GetLevelCount reflect a single file.
class XMLReadersTest : public ::testing::Test {
protected:
    CGameManager manager;
};

TEST_F(XMLReadersTest, LevelsTakeTheFirstAttributeAndTheTextAtAnyDepth)
{
    ASSERT_TRUE(manager.LoadLevels(Fixture("levels.xml")));
    // Three levels are expected. The third still counts as a level even though its file text is
    // lost.
    ASSERT_EQ(manager.GetLevelCount(), 3);
    EXPECT_EQ(manager.GetLevel(1)->name, "1");
    EXPECT_EQ(manager.GetLevel(1)->file, "data\\Level\\level_001.xml");
    // Level 2 takes its name, "x", from its first attribute while its number is 2, so name and
    // number are stored apart.
    EXPECT_EQ(manager.GetLevel(2)->name, "x");
    EXPECT_EQ(manager.GetLevel(2)->number, 2);
    EXPECT_EQ(manager.GetLevel(2)->file, "data\\Level\\level_002.xml");
    // A value on the line after its tag, indented with a tab, is dropped.
    EXPECT_EQ(manager.GetLevel(3)->file, "");
}

TEST_F(XMLReadersTest, LocalMapsWithBuildingsAndBubbles)
{
    ASSERT_TRUE(manager.LoadLocalMaps(Fixture("local_maps.xml")));
    ASSERT_EQ(manager.GetLocalMapCount(), 2);
    auto reef = manager.GetLocalMap(1);
    EXPECT_EQ(reef->name, "Reef");
    EXPECT_EQ(reef->background, "Background_1");
    // Bubble points are read as pairs of floats taken from the attributes by their order.
    ASSERT_EQ(reef->bubblePoints.size(), 2u);
    EXPECT_FLOAT_EQ(reef->bubblePoints[0].x, 120.5f);
    EXPECT_FLOAT_EQ(reef->bubblePoints[0].y, 300);
    // By position, whatever the attribute names.
    EXPECT_FLOAT_EQ(reef->bubblePoints[1].x, 10);
    EXPECT_FLOAT_EQ(reef->bubblePoints[1].y, 20);
    ASSERT_EQ(reef->buildings.size(), 2u);
    const SBuildingInfo& temple = *reef->buildings[0];
    EXPECT_EQ(temple.name, "Temple");
    EXPECT_EQ(temple.number, 1);
    EXPECT_EQ(temple.priceCoin, 100);
    EXPECT_EQ(temple.priceCoral, 200);
    EXPECT_EQ(temple.priceJewel, 300);
    EXPECT_FLOAT_EQ(temple.posX, 10.5f);
    EXPECT_FLOAT_EQ(temple.posZ, 0.5f);
    EXPECT_FLOAT_EQ(temple.targetY, 40);
    EXPECT_EQ(temple.powerup, 2);
    EXPECT_EQ(temple.resType, 1);
    EXPECT_EQ(temple.buttonSpriteName, "TempleButton");
    EXPECT_EQ(temple.maskSpriteName, "TempleMask");
    EXPECT_EQ(temple.hoFileName, "data\\Level\\ho_temple.xml");
    // The XML entity is decoded by the parser, so the stored text holds a plain ampersand.
    EXPECT_EQ(temple.backprize, "Prize & more");
    // The fonts draw Windows-1252: the e acute arrives as one byte.
    EXPECT_EQ(temple.description, "Caf\xe9 of the deep");
    // A freshly loaded building is not marked as built.
    EXPECT_FALSE(temple.built);
    EXPECT_EQ(reef->buildings[1]->number, 2);
    EXPECT_EQ(reef->buildings[1]->priceCoin, 5);
    // Local maps are looked up by number from 1, as levels are.
    EXPECT_EQ(manager.GetLocalMap(2)->number, 2);
    EXPECT_EQ(manager.GetLocalMap(2)->background, "Background_2");
}

TEST_F(XMLReadersTest, TokensWithTheirChainAndAnUnknownType)
{
    ASSERT_TRUE(manager.LoadTokens(Fixture("tokens.xml")));
    // GetTokens keeps one list per resource type, so coins and powerups never mix.
    const auto& coins = manager.GetTokens(RES_COIN);
    ASSERT_EQ(coins.size(), 2u);
    EXPECT_EQ(coins[0]->score, 5);  // default
    EXPECT_EQ(coins[0]->res, 10);
    EXPECT_EQ(coins[1]->score, 7);
    EXPECT_EQ(coins[1]->anim, "Coin2");

    const auto& powerups = manager.GetTokens(RES_POWERUP);
    ASSERT_EQ(powerups.size(), 2u);
    EXPECT_EQ(powerups[0]->anim, "Power0");
    // Follow-on tokens hang from their base token through next: a chain of three here, ended by a
    // null next.
    ASSERT_TRUE(powerups[0]->next);
    EXPECT_EQ(powerups[0]->next->anim, "Power0Up1");
    ASSERT_TRUE(powerups[0]->next->next);
    EXPECT_EQ(powerups[0]->next->next->anim, "Power0Up2");
    EXPECT_FALSE(powerups[0]->next->next->next);
    EXPECT_EQ(powerups[1]->anim, "Power1");

    // A token of res type 9 is not stored anywhere a getter could show. The rejection is visible
    // only in the log, so the test searches the recent rows.
    EXPECT_NE(TarnTest::RecentLogRows().find("Try add non-existent res type. pTokenInfo->res_type = 9"),
              std::string::npos);
}

// The single token is marked chain="1" but is the only token in the document, so it has nothing to
// attach to.
TEST_F(XMLReadersTest, AnUpgradeTokenWithNothingToFollowIsDroppedAndLogged)
{
    const char kDocument[] = "<tokens><token chain=\"1\"><res_type>4</res_type><anim>Up</anim></token></tokens>";
    TarnTest::ScratchFolder folder;
    // The temporary ofstream is destroyed at the end of this statement, which flushes and closes
    // the file before LoadTokens opens it.
    std::ofstream(folder.Path() / "tokens.xml") << kDocument;
    ASSERT_TRUE(manager.LoadTokens((folder.Path() / "tokens.xml").string()));
    // The dropped token leaves the powerup list empty. The log row names the token by its anim,
    // which is how the test tells that this token was the one rejected.
    EXPECT_TRUE(manager.GetTokens(RES_POWERUP).empty());
    EXPECT_NE(TarnTest::RecentLogRows().find("pTokenInfo->anim = Up"), std::string::npos);
}

TEST_F(XMLReadersTest, ToolsKeepEverySpriteNameInOrderAndLookUpTheirName)
{
    // The lookup must be installed before LoadTools, because visible names are resolved while the
    // file is read. Any key other than TOOL_HAMMER gives an empty name, as the second tool shows.
    manager.SetTextLookup([](const std::string& key) { return key == "TOOL_HAMMER" ? "Hammer" : ""; });
    ASSERT_TRUE(manager.LoadTools(Fixture("tools.xml")));
    ASSERT_EQ(manager.GetToolCount(), 2);
    auto hammer = manager.GetTool(0);
    // Tools are indexed from 0, and each tool's id matches its position.
    EXPECT_EQ(hammer->id, 0);
    EXPECT_EQ(hammer->name, "hammer");
    EXPECT_EQ(hammer->visibleName, "Hammer");
    // Every sprite-name element is kept, in document order.
    EXPECT_EQ(hammer->spriteNames, (std::vector<std::string>{"Hammer1", "Hammer2", "Hammer3"}));
    EXPECT_EQ(hammer->outlineSpriteName, "HammerOutline");
    EXPECT_EQ(hammer->fullSpriteName, "HammerFull");
    EXPECT_EQ(hammer->targetName, "HammerTarget");
    EXPECT_EQ(manager.GetTool(1)->id, 1);
    EXPECT_EQ(manager.GetTool(1)->visibleName, "");
}

TEST_F(XMLReadersTest, ObstaclesAndFish)
{
    ASSERT_TRUE(manager.LoadObstacles(Fixture("obstacles.xml")));
    ASSERT_EQ(manager.GetObstacleCount(), 2);
    EXPECT_EQ(manager.GetObstacle(0)->spriteName, "Rock");
    EXPECT_EQ(manager.GetObstacle(0)->sizeX, 2);
    EXPECT_EQ(manager.GetObstacle(1)->id, 1);
    EXPECT_EQ(manager.GetObstacle(1)->sizeY, 3);
    // An index past the end gives null rather than throwing.
    EXPECT_FALSE(manager.GetObstacle(2));

    // GetFishDepths lists the entries by position, while GetFishDepth looks them up by a key. Keys
    // 0 and 4 find the two entries and key 7 finds none; a later test reads that key as kind.
    ASSERT_TRUE(manager.LoadFish(Fixture("fish.xml")));
    ASSERT_EQ(manager.GetFishDepths().size(), 2u);
    EXPECT_FLOAT_EQ(manager.GetFishDepth(0)->lowerLimit, 0.8f);
    // The limits are stored as given, so lowerLimit 0.8 may lie above upperLimit 0.2.
    EXPECT_FLOAT_EQ(manager.GetFishDepth(0)->upperLimit, 0.2f);
    // Attributes count by position, whatever their names say.
    auto second = manager.GetFishDepth(4);
    ASSERT_TRUE(second);
    EXPECT_FLOAT_EQ(second->lowerLimit, 0.3f);
    EXPECT_FLOAT_EQ(second->upperLimit, 0.9f);
    EXPECT_FALSE(manager.GetFishDepth(7));
}

// Unreadable documents end with the error report and a false result.
TEST_F(XMLReadersTest, DamagedDocumentsFailWithTheirReason)
{
    // Each case pairs a fixture, a pointer to the loader member to call, and text the failure must
    // leave in the log.
    struct Case {
        const char* fixture;
        bool (CGameManager::*load)(const std::string&);
        const char* logged;
    };
    const Case kCases[] = {
        {"damaged.xml", &CGameManager::LoadLevels, "mismatched tag at line 4"},
        {"obstacles_bad_number.xml", &CGameManager::LoadObstacles, "Unknown XML error"},
        {"fish_missing_attribute.xml", &CGameManager::LoadFish, "Unknown XML error"},
        {"no_such_file.xml", &CGameManager::LoadLevels, "Can't open XML file"},
    };
    for (const Case& c : kCases) {
        // A fresh manager per case keeps data from one case out of the next.
        CGameManager fresh;
        // The loader is called through its member pointer, and the fixture name is streamed into
        // any failure message.
        EXPECT_FALSE((fresh.*c.load)(Fixture(c.fixture))) << c.fixture;
        std::string rows = TarnTest::RecentLogRows();
        EXPECT_NE(rows.find(c.logged), std::string::npos) << c.fixture << "\n" << rows;
    }
}

TEST(XMLParserTest, StrictNumbersAndLongTextAndCutOffDocuments)
{
    // Numbers derives from XMLParser only to make ToInt and ToFloat reachable through using
    // declarations. They are called without an object, so both are static.
    struct Numbers : XMLParser {
        using XMLParser::ToFloat;
        using XMLParser::ToInt;
    };
    EXPECT_EQ(Numbers::ToInt("-12"), -12);
    EXPECT_FLOAT_EQ(Numbers::ToFloat("0.25"), 0.25f);
    // ToInt accepts only a whole signed decimal that fills the string. Surrounding blanks,
    // trailing letters, an empty string, a decimal point and a value beyond int range all throw
    // invalid_argument.
    for (const char* bad : {"3a", "5 ", " 5", "", "1.5", "99999999999"})
        EXPECT_THROW(Numbers::ToInt(bad), std::invalid_argument) << bad;
    // ToFloat rejects a C-style f suffix, nan and inf, each with invalid_argument.
    for (const char* bad : {"x", "1.0f", "nan", "inf"})
        EXPECT_THROW(Numbers::ToFloat(bad), std::invalid_argument) << bad;

    struct LastText : XMLParser {
        // Text() is read in EndElement, so text keeps the content of the last element closed.
        void EndElement(const char*) override { text = Text(); }
        std::string text;
    };
    LastText reader;
    std::string document = "<a>" + std::string(700, 'x') + "</a>";
    ASSERT_TRUE(reader.ParseMemory(document.data(), document.size(), "long"));
    // The 700 characters of text are capped at 511 and the rest dropped. The document still
    // parses, so ParseMemory returns true.
    EXPECT_EQ(reader.text, std::string(511, 'x'));

    // A document of exactly one block, cut off before its end tag, is not complete.
    std::string cut = "<a>" + std::string(XMLParser::kBlockSize - 3, 'y');
    ASSERT_EQ(cut.size(), XMLParser::kBlockSize);
    EXPECT_FALSE(reader.ParseMemory(cut.data(), cut.size(), "cut"));
}

TEST(XMLParserTest, AWindows1252DocumentIsReadInItsCodePage)
{
    CGameManager manager;
    ASSERT_TRUE(manager.LoadLevels(Fixture("levels_1252.xml")));
    // Bytes above 0x7F come through as single bytes of the declared code page, not as UTF-8
    // sequences.
    EXPECT_EQ(manager.GetLevel(1)->name, "\xe9t\xe9");
    EXPECT_EQ(manager.GetLevel(1)->file, "data\\Level\\\x80.xml");
}

TEST(XMLParserTest, DataPathsResolveWithoutRegardToCaseAndTrailingBlanks)
{
    TarnTest::ScratchFolder folder;
    std::filesystem::create_directories(folder.Path() / "data" / "Fish");
    // The fish entry has three positional attributes. The first one becomes kind.
    std::ofstream(folder.Path() / "data" / "Fish" / "fish.xml") << "<f><fish a=\"2\" b=\"0.5\" c=\"0.1\"/></f>";
    // SetGameFolder is given the folder with its final '/', as Folder() supplies, and relative
    // data paths resolve against it.
    Brannok::Paths::SetGameFolder(folder.Folder());
    CGameManager manager;
    // The requested path differs in case, uses backslashes and ends in a blank, yet it still finds
    // data/Fish/fish.xml.
    EXPECT_TRUE(manager.LoadFish("DATA\\fish\\FISH.xml "));
    // Reset runs before the ASSERT, so an early return from a failed assertion cannot leave this
    // game folder set for later tests.
    Brannok::Paths::Reset();
    ASSERT_EQ(manager.GetFishDepths().size(), 1u);
    EXPECT_EQ(manager.GetFishDepths()[0]->kind, 2);
}

TEST(XMLParserTest, AMissingGlobalFileThrowsTheFileReadException)
{
    TarnTest::ScratchFolder folder;
    std::filesystem::create_directories(folder.Path() / "data" / "Location");
    std::ofstream(folder.Path() / "data" / "Location" / "levels.xml") << "<levels><level n=\"1\">a</level></levels>";
    Brannok::Paths::SetGameFolder(folder.Folder());
    CGameManager manager;
    try {
        // Only levels.xml exists here. The exception names local_maps.xml, the first file that is
        // missing.
        manager.LoadGlobalData();
        ADD_FAILURE() << "no exception";
    } catch (const Brannok::CFileReadException& error) {
        std::string text = error.what();
        EXPECT_NE(text.find("local_maps.xml"), std::string::npos) << text;
        EXPECT_NE(text.find("\nSome files are corrupt.\nReinstalling application will help resolve the problem."),
                  std::string::npos);
    }
    // Reset sits after the try block, so it runs whether or not the exception came.
    Brannok::Paths::Reset();
    // The levels read before the failure stay loaded, because the exception does not undo them.
    EXPECT_EQ(manager.GetLevelCount(), 1);
}

// ---- Level files ----

struct RecordingReader : XMLParser {
    // RecordingReader records the name of every element it receives and hands each help subtree to
    // a CHelpParser that fills help.
    explicit RecordingReader(std::vector<std::string>& seen, std::vector<std::string>& help) : seen(seen), help(help) {}
    void StartElement(const char* name, const char** attributes) override
    {
        seen.push_back(name);
        if (std::strcmp(name, "help") == 0)
            BeginNested(std::make_unique<CHelpParser>(help), name, attributes);
    }
    std::vector<std::string>& seen;
    std::vector<std::string>& help;
};

TEST(CLevelParserTest, TheFirstModeElementPicksItsReaderForTheWholeSubTree)
{
    std::vector<std::string> seen, help;
    Brannok::CEntity* givenTarget = nullptr;
    Brannok::CEntity target;
    // RegisterMode returns the factory it replaces, and that factory is put back after parsing so
    // other tests get the usual match3 reader. The factory receives the target given to
    // CLevelParser.
    auto previous = CLevelParser::RegisterMode("match3", [&](Brannok::CEntity* t) {
        givenTarget = t;
        return std::make_unique<RecordingReader>(seen, help);
    });
    CLevelParser parser(&target);
    EXPECT_TRUE(parser.Parse(Fixture("level_match3.xml")));
    CLevelParser::RegisterMode("match3", previous);

    EXPECT_EQ(parser.GetMode(), "match3");
    EXPECT_EQ(givenTarget, &target);
    // The reader sees its own element first; the help pages went to the nested reader.
    EXPECT_EQ(seen, (std::vector<std::string>{"match3", "rows", "help", "bricks"}));
    EXPECT_EQ(help, (std::vector<std::string>{"HELP_MATCH3_1", "HELP_MATCH3_2"}));
}

TEST(CLevelParserTest, UnknownElementsAreIgnored)
{
    const char kDocument[] = "<level><title>x</title></level>";
    CLevelParser parser(nullptr);
    // Subtracting one from sizeof drops the terminating NUL, so the parser sees only the document
    // text.
    EXPECT_TRUE(parser.ParseMemory(kDocument, sizeof kDocument - 1, "plain"));
    // A document with no mode element still parses, and the mode stays empty. No reader is made,
    // so the null target is never used.
    EXPECT_EQ(parser.GetMode(), "");
}

}  // namespace

namespace {

// Every cut of every fixture through its reader: a damaged file may fail, never crash.
TEST(XMLParserTest, EveryTruncatedFixtureFailsCleanly)
{
    struct Case {
        const char* fixture;
        bool (CGameManager::*load)(const std::string&);
    };
    const Case kCases[] = {
        {"levels.xml", &CGameManager::LoadLevels},   {"local_maps.xml", &CGameManager::LoadLocalMaps},
        {"tokens.xml", &CGameManager::LoadTokens},   {"tools.xml", &CGameManager::LoadTools},
        {"obstacles.xml", &CGameManager::LoadObstacles}, {"fish.xml", &CGameManager::LoadFish},
    };
    TarnTest::ScratchFolder folder;
    const std::string cut = (folder.Path() / "cut.xml").string();
    // The HGE handle is taken once, before all cuts, and released only after the last fixture.
    HGE* hge = hgeCreate(HGE_VERSION);  // one system layer for all the error reports
    for (const Case& c : kCases) {
        std::ifstream in(Fixture(c.fixture), std::ios::binary);
        std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(whole.empty()) << c.fixture;
        // Lengths run from 0 to size - 1, so every proper prefix is tried, including the empty
        // file, but never the whole file.
        for (size_t length = 0; length < whole.size(); ++length) {
            // Each round truncates and rewrites the same file, and the temporary stream closes
            // before the loader reads it.
            std::ofstream(cut, std::ios::binary | std::ios::trunc) << whole.substr(0, length);
            CGameManager fresh;
            // Only a cut inside the trailing line break leaves a whole document.
            bool complete = whole.find_first_not_of("\r\n", length) == std::string::npos;
            EXPECT_EQ((fresh.*c.load)(cut), complete) << c.fixture << " cut at " << length;
        }
    }
    hge->Release();
}

}  // namespace
