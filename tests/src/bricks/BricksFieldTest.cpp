/** @file BricksFieldTest.cpp Tile-pair levels played headless: pairs, refusals, treasure, chains, the bot, the end and the record. */
#include "play/PlayTestSupport.h"

#include "CBricksBot.h"
#include "bricks/BricksRules.h"
#include "bricks/CBrickEntity.h"
#include "bricks/CBricksField.h"
#include "bricks/CBricksParser.h"
#include "bricks/CBricksScreen.h"
#include "bricks/SBricksRecord.h"
#include "data/CLevelParser.h"
#include "data/TestSupport.h"
#include "fields/CArtefactEntity.h"
#include "manager/CGameManager.h"
#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"

#include "Engine/CAnimEntity.h"
#include "Engine/CLog.h"
#include "Engine/EntityManager.h"

#include <filesystem>
#include <iterator>
#include <fstream>
#include <optional>

using namespace TarnFramework;

namespace PlayTest {

namespace {

// Builds the XML of one tile; std::to_string writes the floats with six decimals (-200 becomes
// "-200.000000"), and the content element is added only when content is non-empty, which the tests
// use for treasure tiles with picture 0.
std::string Brick(int picture, float x, float y, float z, const std::string& content = {})
{
    std::string xml = "<brick><char>" + std::to_string(picture) + "</char><posx>" + std::to_string(x) + "</posx><posy>" +
                      std::to_string(y) + "</posy><posz>" + std::to_string(z) + "</posz>";
    if (!content.empty())
        xml += "<content>" + content + "</content>";
    return xml + "</brick>";
}

// One row of tiles 60 pixels apart on layer 1, pictures as given.
std::string Row(const std::vector<int>& pictures, float y = 0)
{
    std::string xml;
    // Tile i sits at x = -200 + 60·i, so four pictures land at -200, -140, -80 and -20.
    for (size_t i = 0; i < pictures.size(); ++i)
        xml += Brick(pictures[i], -200.0f + 60.0f * static_cast<float>(i), y, 1);
    return xml;
}

// The text of the log's newest row.
std::string LastLogRow()
{
    // The buffer holds 16384 characters; CopyRecentRows fills it and returns how many it wrote,
    // and the resize trims to that count, so an older text beyond the buffer is simply cut.
    std::string rows(16384, '\0');
    rows.resize(Brannok::CLog::CopyRecentRows(rows.data(), rows.size()));
    // Trailing newlines go first, so rfind below finds the break before the newest row and not the
    // final newline.
    while (!rows.empty() && rows.back() == '\n')
        rows.pop_back();
    const size_t start = rows.rfind('\n');
    // With a single row there is no break, and the whole text is that row.
    return start == std::string::npos ? rows : rows.substr(start + 1);
}

// Every level gets a field centred at 400,300; the extra part defaults to a 120-second limit, and
// tests pass their own text to set a short clock or add help entries.
std::string Level(const std::string& bricks, const std::string& extra = "<time>120</time>")
{
    return "<level><bricks><field x=\"400\" y=\"300\">" + bricks + "</field>" + extra + "</bricks></level>";
}

class BricksTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        // The bricks mode stays registered for the whole test and is undone in TearDown.
        RegisterBricksMode();
    }
    void TearDown() override
    {
        // Passing nullptr removes the parser mode, the record kind and the restore factory, so
        // none of the three registrations outlives this test.
        CLevelParser::RegisterMode("bricks", nullptr);
        SFieldRecord::RegisterKind(CBricksField::kKind, nullptr);
        CPlayScreen::SetRestoreFactory(CBricksField::kKind, nullptr);
        PlayFixture::TearDown();
    }

    // Writes the level to the test folder, makes the player Bea (timed decides whether the clock
    // counts), and runs 1.1 seconds past the intro so the grow-in is over before any click; the
    // result is null when the field is not a CBricksField.
    CBricksField* Start(const std::string& xml, bool timed = false)
    {
        NewPlayer("Bea", timed, 1);
        const std::string file = folder + "bricks_level.xml";
        std::ofstream(file) << xml;
        StartPlay(file);
        PlayIntro();
        Run(1.1f);  // the tiles have grown in
        return Bricks();
    }
    CBricksField* Bricks() const
    {
        // Null when no play is running, when it has no level screen, or when that screen's field
        // is of another kind.
        return play && play->GetLevelScreen() ? dynamic_cast<CBricksField*>(play->GetLevelScreen()->GetField())
                                              : nullptr;
    }
    // at() throws on a bad index instead of reading past the list, which shrinks as pairs are
    // removed.
    CBrickEntity* At(size_t index) const { return Bricks()->GetBricks().at(index); }
    void Click(const CBrickEntity* brick, float dx = 0, float dy = 0)
    {
        // dx and dy shift the click away from the tile's absolute position; move, press and
        // release all use the same point.
        const float x = brick->GetAbsX() + dx, y = brick->GetAbsY() + dy;
        Mouse(INPUT_MOUSEMOVE, x, y);
        Mouse(INPUT_MBUTTONDOWN, x, y);
        Mouse(INPUT_MBUTTONUP, x, y);
    }
    // Lets the bot play until the field stops; the number of moves it made.
    int PlayBot(CBricksField& field, int frames)
    {
        int moves = 0;
        // Stops at the frame limit or as soon as the field stops; a non-empty choice counts as one
        // move whether it is a pair of clicks or a single treasure tile.
        for (int frame = 0; frame < frames && field.IsRunning(); ++frame) {
            const auto move = LevelCheck::CBricksBot::Choose(field);
            for (const CBrickEntity* brick : move)
                Click(brick);
            moves += move.empty() ? 0 : 1;
            Run(0.05f);
        }
        return moves;
    }
    // Both tiles turned and checked, the pair gone.
    void Pair(const CBrickEntity* a, const CBrickEntity* b)
    {
        // Half a second lets both tiles turn and be checked; the removal itself takes longer, so
        // callers run more time before counting tiles.
        Click(a);
        Click(b);
        Run(0.5f);
    }
};

TEST_F(BricksTest, APairIsRemovedAndPaysItsPictureAndTheChain)
{
    // Pictures 1,2,1,2: tiles 0 and 2 match, then the two 2s are left.
    CBricksField* field = Start(Level(Row({1, 2, 1, 2})));
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->GetKind(), 4);
    EXPECT_EQ(field->name, "BricksField");
    CGameManager& manager = GetGameManager();
    const int score = manager.GetTempData().score;
    CBrickEntity* a = At(0);
    CBrickEntity* b = At(2);
    Click(a);
    EXPECT_EQ(field->GetFirst(), a);
    // After 0.5 seconds the first pick is fully up and its picture visible.
    Run(0.5f);
    EXPECT_EQ(a->state, CBrickEntity::kFaceUp);
    ASSERT_NE(a->pictureSprite, nullptr);
    EXPECT_TRUE(a->pictureSprite->visible) << "the picture shows once the tile is up";
    Click(b);
    Run(0.5f);
    EXPECT_TRUE(a->dying);
    EXPECT_TRUE(b->dying);
    EXPECT_EQ(field->GetFirst(), nullptr);
    EXPECT_EQ(field->GetChain(), 1);
    // The first pair of a chain pays 10.
    EXPECT_EQ(manager.GetTempData().score, score + 10);
    // The extra 0.7 seconds let the dying pair leave the list, leaving the two tiles with picture
    // 2.
    Run(0.7f);
    EXPECT_EQ(field->GetBricks().size(), 2u);

    // The next pair within two seconds doubles the points, and clears the field.
    Pair(At(0), At(1));
    EXPECT_EQ(field->GetChain(), 2);
    // Chain 2 pays 20, so the total over the two pairs is 10 + 20 = 30.
    EXPECT_EQ(manager.GetTempData().score, score + 30);
    Run(0.7f);
    EXPECT_TRUE(field->GetBricks().empty());
    EXPECT_FALSE(field->IsRunning()) << "won with no tile left";
}

TEST_F(BricksTest, ChainsGrowWithinTwoSecondsAndTheirWordsFollowThePoints)
{
    std::vector<int> pictures;
    // Nine pairs with pictures 1,1,2,2,3,3,1,1,… so At(0) and At(1) always hold the next matching
    // pair.
    for (int pair = 0; pair < 9; ++pair)
        pictures.insert(pictures.end(), {1 + pair % 3, 1 + pair % 3});
    std::string bricks;
    for (size_t i = 0; i < pictures.size(); ++i)
        bricks += Brick(pictures[i], -270.0f + 60.0f * static_cast<float>(i % 10), i < 10 ? -50.0f : 50.0f, 1);
    CBricksField* field = Start(Level(bricks));
    ASSERT_NE(field, nullptr);
    // Chain n pays 10·n; the words appear at chains 4, 6 and 8, and eight pairs leave one pair for
    // after the pause.
    const char* expected[] = {"+10", "+20", "+30", "GREAT!\n+40", "GREAT!\n+50", "EXCELLENT!\n+60",
                              "EXCELLENT!\n+70", "INCREDIBLE!\n+80"};
    for (const char* words : expected) {
        ASSERT_GE(field->GetBricks().size(), 2u);
        Pair(At(0), At(1));
        EXPECT_EQ(field->LastAnnouncement(), words);
        // Each round takes 0.5 + 0.6 = 1.1 seconds, under the two seconds that keep a chain alive.
        Run(0.6f);
    }
    // A pause of two seconds ends the chain.
    Run(2.1f);
    // After the pause the chain is 0, so the last pair starts over at +10.
    EXPECT_EQ(field->GetChain(), 0);
    Pair(At(0), At(1));
    EXPECT_EQ(field->LastAnnouncement(), "+10");
}

TEST_F(BricksTest, CoveredTurnedAndThirdPicksAreRefusedAndAMismatchTurnsBack)
{
    // Tile 2 lies over the right half of tile 1; tile 3 half over tile 4 at the same depth.
    CBricksField* field = Start(Level(Brick(1, -100, 0, 1) + Brick(2, -75, 0, 2) + Brick(1, 100, 0, 1) +
                                      Brick(2, 140, 0, 1) + Brick(3, 0, 100, 1) + Brick(3, 60, 100, 1)));
    // Tile 1 is on layer 1 and tile 2 on layer 2, so only the deeper tile counts as covering.
    ASSERT_NE(field, nullptr);
    CBrickEntity* low = At(0);
    CBrickEntity* high = At(1);
    EXPECT_FALSE(low->IsFree());
    EXPECT_TRUE(high->IsFree());
    EXPECT_TRUE(At(2)->IsFree()) << "a tile of equal depth does not cover";
    EXPECT_TRUE(At(3)->IsFree());

    Click(low, -20);  // its own uncovered part: still covered as a whole
    EXPECT_EQ(low->state, CBrickEntity::kFaceDown);
    EXPECT_EQ(field->GetFirst(), nullptr);

    // At(2) has picture 1 and becomes the first pick; the second click on it is not taken as the
    // second pick.
    Click(At(2));
    Click(At(2));  // the same tile again: already turning
    EXPECT_EQ(field->GetSecond(), nullptr);
    // At(4) has picture 3, so the open pair will not match.
    Click(At(4));
    EXPECT_EQ(field->GetSecond(), At(4));
    Click(At(5));  // a third pick while two are open
    EXPECT_EQ(At(5)->state, CBrickEntity::kFaceDown);

    // After 0.5 seconds the mismatch is checked: both tiles start turning down, their pictures
    // hide, and the chain is reset.
    Run(0.5f);
    EXPECT_EQ(field->GetFirst(), nullptr) << "1 and 3 do not match";
    EXPECT_EQ(At(2)->state, CBrickEntity::kTurningDown);
    EXPECT_FALSE(At(2)->pictureSprite->visible);
    EXPECT_EQ(field->GetChain(), 0);
    Run(0.5f);
    EXPECT_EQ(At(2)->state, CBrickEntity::kFaceDown);
    EXPECT_EQ(At(4)->state, CBrickEntity::kFaceDown);
    // A mismatch removes nothing; all six tiles remain.
    EXPECT_EQ(field->GetBricks().size(), 6u);
}

TEST_F(BricksTest, ATreasureTileKeepsTheOpenPickAndGoesAfterItHasTurned)
{
    // The treasure tile has picture 0 and the content jewel_11.
    CBricksField* field = Start(Level(Brick(1, -100, 0, 1) + Brick(1, 0, 0, 1) + Brick(0, 100, 0, 1, "jewel_11")));
    ASSERT_NE(field, nullptr);
    CGameManager& manager = GetGameManager();
    const int jewels = manager.GetTempData().jewels;
    CBrickEntity* treasure = At(2);
    Click(At(0));
    // The treasure is clicked with At(0) open; the open pick stays first and the treasure does not
    // fill the second place.
    Click(treasure);
    EXPECT_EQ(field->GetFirst(), At(0));
    EXPECT_EQ(field->GetSecond(), nullptr) << "a treasure tile is no pick";
    EXPECT_EQ(CArtefactEntity::InFlight().size(), 1u) << "its jewel is on its way";
    // At 0.15 seconds the treasure is still there; by 0.5 seconds it is dying.
    Run(0.15f);
    EXPECT_FALSE(treasure->dying);
    Run(0.35f);
    EXPECT_TRUE(treasure->dying) << "gone 0.2 seconds after it is up";
    EXPECT_FALSE(treasure->pictureSprite) << "a treasure tile shows no picture";
    Click(At(1));
    Run(0.5f);
    EXPECT_TRUE(At(0)->dying && At(1)->dying) << "the open pick still pairs";
    // Five seconds give the jewel time to land and the empty field time to end.
    Run(5.0f);
    EXPECT_GT(manager.GetTempData().jewels, jewels);
    EXPECT_TRUE(field->GetBricks().empty());
    EXPECT_FALSE(field->IsRunning());
}

TEST_F(BricksTest, TheBotClearsTheThreeLayerPyramid)
{
    // The shipped level is read from the source tree, not from a string in the test.
    std::ifstream file(std::filesystem::path(MARELUNE_SOURCE_DIR) / "data/Level/bricks_03.xml");
    const std::string xml((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    CBricksField* field = Start(xml);
    ASSERT_NE(field, nullptr);
    const size_t tiles = field->GetBricks().size();
    // 44 tiles: 21 pairs (42 tiles) and 2 treasure tiles, the same split the move count checks.
    ASSERT_EQ(tiles, 44u);
    const int errors = Brannok::GetLog().GetErrorCount();
    // 4000 frames of 0.05 seconds give the bot up to 200 seconds of play.
    const int moves = PlayBot(*field, 4000);
    Run(1.0f);
    EXPECT_TRUE(field->GetBricks().empty());
    EXPECT_FALSE(field->IsRunning());
    EXPECT_EQ(moves, 21 + 2) << "21 pairs and 2 treasure tiles";
    // The error count must not grow while the bot plays; on failure the recent log rows are
    // printed.
    EXPECT_EQ(Brannok::GetLog().GetErrorCount(), errors) << TarnTest::RecentLogRows();
}

TEST_F(BricksTest, TheClockRunningOutCostsALifeAndStopsTheTiles)
{
    // A five-second limit with timed set, so this player's clock counts down.
    CBricksField* field = Start(Level(Row({1, 2, 1, 2}), "<time>5</time>"), true);
    ASSERT_NE(field, nullptr);
    GetGameManager().GetTempData().lives = 3;
    Run(3.0f);
    EXPECT_TRUE(field->IsRunning());
    // Single steps until the field stops, at most 200 of them, so the stop is caught on the frame
    // it happens.
    for (int frame = 0; frame < 200 && field->IsRunning(); ++frame)
        Step();
    EXPECT_FALSE(field->IsRunning());
    // The used time is the limit exactly, not a value past it.
    EXPECT_FLOAT_EQ(field->GetTimeUsed(), field->GetTimeLimit());
    ASSERT_FALSE(field->GetBricks().empty());
    CBrickEntity* late = At(0);
    // Called directly, not through the mouse, so the field itself must refuse the late pick.
    field->OnBrickClicked(*late);
    EXPECT_NE(late->state, CBrickEntity::kTurningUp) << "nothing turns after the time-out";
    EXPECT_EQ(field->GetFirst(), nullptr);
}

TEST_F(BricksTest, APileWithNoFreePairIsLostAtOnce)
{
    // Each top tile hides the other's partner.
    CBricksField* field = Start(Level(Brick(1, -100, 0, 1) + Brick(2, -100, -5, 2) + Brick(2, 100, 0, 1) +
                                      Brick(1, 100, -5, 2)));
    ASSERT_NE(field, nullptr);
    EXPECT_FALSE(field->FindMove());
    // FindMove fails right after the start, and the field has already stopped without any click.
    EXPECT_FALSE(field->IsRunning());
}

TEST_F(BricksTest, ALevelLeftInTheMiddleComesBackFromTheProfileExactly)
{
    CGameManager& manager = GetGameManager();
    // Pictures 1,2,1,2 on layer 1, a 3 on layer 2 over the tile at -200, another 3 at 100,100, and
    // a treasure with jewel_06.
    CBricksField* field = Start(Level(Row({1, 2, 1, 2}) + Brick(3, -215, 10, 2) + Brick(3, 100, 100, 1) +
                                      Brick(0, 0, 100, 1, "jewel_06")));
    ASSERT_NE(field, nullptr);
    // The two 2s go, leaving in order: the covered 1, the free 1, the layer-2 3, the other 3 and
    // the treasure.
    Pair(At(1), At(3));
    Run(0.7f);
    ASSERT_EQ(field->GetBricks().size(), 5u);
    Click(At(0));  // covered by the tile of layer 2: refused
    Click(At(2));  // a pick open when the level is left: the tile comes back face down
    Run(3.0f);
    const auto stored = std::dynamic_pointer_cast<SBricksRecord>(field->GetRecord());
    ASSERT_TRUE(stored);
    ASSERT_EQ(stored->bricks.size(), 5u);
    CBinaryWriter bytes;
    ASSERT_TRUE(stored->Save(bytes));
    SFieldRecord base;
    CBinaryWriter baseBytes;
    ASSERT_TRUE(base.Save(baseBytes));
    // The record is the base record plus a 4-byte count and 20 bytes for each of the 5 tiles.
    EXPECT_EQ(bytes.Bytes().size(), baseBytes.Bytes().size() + 4 + 20 * 5);
    const int score = manager.GetTempData().score;

    play->OnMenuRequested();
    // Leaving by the menu's EXIT stores the open field; fieldKind 4 marks that field as a bricks
    // field.
    play->OnReport("EXIT", {});
    auto player = manager.GetCurrentPlayer();
    ASSERT_EQ(player->fieldKind, 4);
    Run(1.0f);
    ASSERT_TRUE(manager.SaveAllPlayers());
    const std::string path = folder + "Bea.dat";
    // The profile is copied aside before DeletePlayer and moved back afterwards, so the saved file
    // survives the delete and is loaded as it was written.
    std::filesystem::copy_file(path, folder + "kept.dat");
    manager.DeletePlayer("Bea");
    // Zeroing the score proves that the score seen after the load comes from the profile.
    manager.GetTempData().score = 0;
    std::filesystem::rename(folder + "kept.dat", path);
    ASSERT_TRUE(manager.LoadPlayer(path));
    player = manager.GetCurrentPlayer();
    ASSERT_TRUE(player);
    ASSERT_EQ(player->fieldKind, 4);

    // StartPlay without a file resumes the stored field.
    StartPlay();
    PlayIntro();
    CBricksField* restored = Bricks();
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(manager.GetTempData().score, score);
    ASSERT_EQ(restored->GetBricks().size(), 5u);
    for (size_t i = 0; i < 5; ++i) {
        const CBrickEntity* brick = restored->GetBricks()[i];
        EXPECT_EQ(brick->picture, stored->bricks[i].picture) << i;
        EXPECT_EQ(brick->content, stored->bricks[i].content) << i;
        EXPECT_FLOAT_EQ(brick->HomeX(), stored->bricks[i].x) << i;
        EXPECT_FLOAT_EQ(brick->HomeY(), stored->bricks[i].y) << i;
        EXPECT_FLOAT_EQ(brick->depth, stored->bricks[i].depth) << i;
        // The pick left open before the exit comes back face down like every other tile.
        EXPECT_EQ(brick->state, CBrickEntity::kFaceDown) << i;
    }
    CBinaryWriter again;
    ASSERT_TRUE(restored->GetRecord()->Save(again));
    EXPECT_EQ(again.Bytes().size(), bytes.Bytes().size());
    // The last 100 bytes are the five 20-byte tile entries, compared byte for byte with the first
    // save.
    EXPECT_TRUE(std::equal(again.Bytes().end() - 100, again.Bytes().end(), bytes.Bytes().end() - 100))
        << "the tiles are stored as they were";
}

TEST_F(BricksTest, ATreasureTileAlreadyTurnedIsNotStoredTwice)
{
    CBricksField* field = Start(Level(Row({1, 1}) + Brick(0, 0, 100, 1, "life")));
    ASSERT_NE(field, nullptr);
    // Only the treasure tile is clicked, and the record is taken at once, before it has left the
    // list.
    Click(At(2));
    auto stored = std::dynamic_pointer_cast<SBricksRecord>(field->GetRecord());
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->bricks.size(), 2u) << "its life is paid already";
}

TEST_F(BricksTest, ClosingWhileAPairIsGoingStillEnds)
{
    CBricksField* field = Start(Level(Row({1, 1, 2, 2, 3, 3})));
    ASSERT_NE(field, nullptr);
    Pair(At(0), At(1));
    ASSERT_TRUE(At(0)->dying);
    // The pair goes on its own; only the four still lying are counted by the closing.
    field->Finish();
    EXPECT_EQ(field->GetClosingCount(), 4);
    Run(0.8f);
    EXPECT_TRUE(field->GetBricks().empty());
    // After 0.8 seconds every tile is gone and the count has gone past zero to -2.
    EXPECT_EQ(field->GetClosingCount(), -2) << "counted down to the end and the closing timer started";
}

TEST_F(BricksTest, TheListedHelpPointsAtAPairOnceTheTilesHaveGrownIn)
{
    // Counts HintScreen screens that are not null and not dead.
    auto hints = [this] {
        int open = 0;
        for (Brannok::CEntity* screen : engine->entities->GetScreens())
            if (screen && !screen->dead && screen->name == "HintScreen")
                ++open;
        return open;
    };
    NewPlayer("Bea", false, 1);
    const std::string file = folder + "bricks_help.xml";
    // The help lists destroy_object and time_bricks; Bea is made without a clock.
    std::ofstream(file) << Level(Row({1, 2, 1, 2}), "<help><a>destroy_object</a><b>time_bricks</b></help><time>60</time>");
    StartPlay(file);
    PlayIntro();
    // 0.5 seconds is still inside the grow-in, so no hint is open yet.
    Run(0.5f);
    EXPECT_EQ(hints(), 0) << "not while the tiles grow";
    // At 1.2 seconds the tiles have grown in and exactly one hint is open.
    Run(0.7f);
    EXPECT_EQ(hints(), 1);
    // The loop walks a copy of the screen list, so it does not depend on whether Kill changes that
    // list.
    for (Brannok::CEntity* screen : std::vector(engine->entities->GetScreens()))
        if (screen && screen->name == "HintScreen")
            screen->Kill();
    Run(1.0f);
    // With the first hint closed, time_bricks is not shown to a player without a clock.
    EXPECT_EQ(hints(), 0) << "no clock help for a player without a clock";
}

TEST(BricksRecordTest, DamagedRecordsAreRefused)
{
    SBricksRecord record;
    // Each tile is picture, x, y, depth, content; the second is a treasure with content 11.
    record.bricks = {{1, 10, 20, 1, 0}, {0, 30, 40, 2, 11}};
    CBinaryWriter out;
    ASSERT_TRUE(record.Save(out));
    const std::vector<uint8_t> good = out.Bytes();
    SBricksRecord whole;
    CBinaryReader all(good.data(), good.size());
    ASSERT_TRUE(whole.Load(all));
    // Nothing is left over, so Load reads exactly the bytes Save wrote.
    EXPECT_EQ(all.Remaining(), 0u);
    ASSERT_EQ(whole.bricks.size(), 2u);
    EXPECT_EQ(whole.bricks[1].content, 11);
    // Cuts: nothing at all; 3 of the 4 count bytes (the count starts 44 bytes from the end); and
    // all but the last byte of the second tile.
    for (size_t cut : {size_t(0), good.size() - 41, good.size() - 1}) {
        SBricksRecord read;
        CBinaryReader in(good.data(), cut);
        EXPECT_FALSE(read.Load(in)) << cut;
    }
    // Two tiles of 20 bytes plus the 4-byte count put the count 44 bytes before the end.
    const size_t count = good.size() - 44;
    std::vector<uint8_t> huge = good;
    huge[count + 3] = 0x7F;  // two billion tiles
    std::vector<uint8_t> nan = good;
    // The first tile's x follows the 4-byte count and the tile's 4-byte picture, at count + 8.
    for (int i = 0; i < 4; ++i)
        nan[count + 8 + static_cast<size_t>(i)] = i < 2 ? 0x00 : i == 2 ? 0xC0 : 0x7F;  // x of tile 1 is not a number
    for (const auto* bad : {&huge, &nan}) {
        SBricksRecord read;
        CBinaryReader in(bad->data(), bad->size());
        EXPECT_FALSE(read.Load(in));
    }
}

TEST(BricksParserTest, DamagedLevelsAreRefusedWithAClearReason)
{
    const std::string good = Brick(1, 0, 0, 1) + Brick(1, 60, 0, 1);
    struct Case {
        std::string inside;
        // Each case is wrapped in a bricks element and read on its own; a level reads only if the
        // parser succeeds and its callback delivers the level.
        const char* reason;  // empty: the level reads
    } cases[] = {
        {"<field x=\"400\" y=\"300\">" + good + "</field><help><a>bricks_help</a></help><time>60</time>", ""},
        {"<field>" + good + "</field>", ""},
        {"<time>60</time>", "bricks level without a field"},
        {"<field></field><time>60</time>", "bricks level without tiles"},
        {"<field>" + good + "</field><field>" + good + "</field>", "bricks level with two fields"},
        {"<field>" + Brick(9, 0, 0, 1) + "</field>", "shows picture 9, which no token has"},
        {"<field>" + Brick(0, 0, 0, 1) + "</field>", "shows picture 0"},
        {"<field><brick><posx>1</posx></brick></field>", "has no char"},
        {"<field>" + Brick(0, 0, 0, 1, "kraken") + "</field>", "unknown content \"kraken\""},
        {"<field><brick><char>one</char></brick></field>", "not a whole number: one"},
        {"<field><brick><char>1</char><posx>1e99</posx></brick></field>", "not a number: 1e99"},
        {"<field x=\"left\">" + good + "</field>", "not a number: left"},
        {"<field>" + good + "</field><time>-5</time>", "negative time"},
    };
    for (const Case& c : cases) {
        std::optional<SBricksLevel> built;
        std::string error;
        // A new parser per case, so no state carries over; the callback copies the finished level
        // into built.
        CBricksParser parser([&](SBricksLevel& level) { built = level; });
        const std::string xml = "<bricks>" + c.inside + "</bricks>";
        const int errors = Brannok::GetLog().GetErrorCount();
        const bool read = parser.ParseMemory(xml.data(), xml.size(), "bricks_test.xml");
        EXPECT_EQ(read && built.has_value(), std::string(c.reason).empty()) << c.inside;
        if (std::string(c.reason).empty()) {
            EXPECT_EQ(Brannok::GetLog().GetErrorCount(), errors) << c.inside;
        } else {
            // A refused level must write exactly one error row, and that newest row must contain
            // the expected reason.
            EXPECT_EQ(Brannok::GetLog().GetErrorCount(), errors + 1) << c.inside << ": one error row";
            EXPECT_NE(LastLogRow().find(c.reason), std::string::npos)
                << c.inside << " gave: " << LastLogRow();
        }
    }
}

}  // namespace

}  // namespace PlayTest
