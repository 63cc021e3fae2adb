/** @file SwapFieldTest.cpp A swap level played through the level screen by a bot that only clicks, its record, and a crab. */
#include "match3/BoardFixture.h"

#include "manager/CGameManager.h"
#include "match3/CAimItem.h"
#include "match3/CCellEntity.h"
#include "match3/CCrabItem.h"
#include "match3/CItemEntity.h"
#include "match3/CLockItem.h"
#include "profiles/SPlayerInfo.h"
#include "match3/CMatch3Rules.h"
#include "match3/CPathTrail.h"
#include "match3/CStoneEntity.h"
#include "dialogs/CHintScreen.h"
#include "entities/CParticleSystemEntity.h"
#include "data/SToolInfo.h"
#include "fields/CArtefactEntity.h"
#include "fields/TypeContent.h"
#include "match3/CReplaceField.h"
#include "match3/SMatch3Record.h"
#include "play/CTheGameScreen.h"
#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"

#include "Engine/CGUIEntity.h"
#include "Engine/EngineResources.h"
#include "Engine/EntityManager.h"
#include "hge.h"

#include <filesystem>
#include <fstream>

using namespace TarnFramework;

namespace PlayTest {

namespace {

// Row 0 is the crab's way to its chest; the stone in the middle must be broken too.
const char* const kSwapLevel =
    "<?xml version=\"1.0\"?>\n<match3 type=\"replace\">\n"
    "<stone><char>a</char><texture>Stone01</texture></stone>\n"
    "<field x=\"150\" y=\"120\" c=\"6\" r=\"5\">"
    "<active>000000000000000a00000000000000</active>"
    "<path>rRRRRc------------------------</path></field>\n"
    "<time>900</time>\n</match3>\n";

// The field has 6 columns and 5 rows. Crab 0 starts at (0,0) with its chest at (5,0), and the only
// stone is at (3,2). The fixed seed makes the board repeat from run to run.
class SwapFieldTest : public BoardFixture<CReplaceField> {
protected:
    SwapFieldTest() : BoardFixture(kSwapLevel, "swap_level.xml", "Mira", 424242) {}

    // The crab's row may stay empty.
    bool Settled() const { return BoardFixture::Settled(true); }

    // The topmost possible swap: lines near the crab's row open its way.
    bool PlayOneMove()
    {
        // Ties on the smallest row keep the first pair found, since min_element returns the first
        // minimum. An empty search means no move was played.
        auto swaps = CMatch3Rules::PossibleSwaps(*Board());
        if (swaps.empty())
            return false;
        auto best = std::min_element(swaps.begin(), swaps.end(), [](const SSwapPair& a, const SSwapPair& b) {
            return std::min(a.first.row, a.second.row) < std::min(b.first.row, b.second.row);
        });
        Click(best->first);
        Click(best->second);
        return true;
    }

    // Turns a record into its saved bytes so that two records can be compared byte for byte.
    std::vector<uint8_t> Bytes(const std::shared_ptr<SFieldRecord>& record)
    {
        CBinaryWriter out;
        EXPECT_TRUE(record->Save(out));
        return out.Bytes();
    }

};

TEST_F(SwapFieldTest, ABotThatOnlyClicksPlaysTheLevelToVictory)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(board->IsRunning());
    EXPECT_EQ(board->GetKind(), 1);
    EXPECT_EQ(board->goalCount, 1);
    EXPECT_EQ(board->StoneCount(), 1);
    EXPECT_TRUE(CMatch3Rules::FindLines(*board).marked.empty()) << "the board starts without lines";
    const STempData before = GetGameManager().GetTempData();

    bool completed = false;
    // 40000 frames of 0.02 s make 800 s, which is less than the 900 s limit, so only a win can end
    // the loop. Moves are played only on a settled board.
    for (int frame = 0; frame < 40000 && !completed; ++frame) {
        if (board->IsRunning() && Settled())
            PlayOneMove();
        Step(0.02f);
        completed = !board->IsRunning();
    }
    ASSERT_TRUE(completed) << "the level never ended: goal " << board->IsGoalReached(0) << ", stones "
                           << board->StoneCount();
    EXPECT_TRUE(board->IsGoalReached(0));
    EXPECT_EQ(board->StoneCount(), 0);
    EXPECT_FALSE(board->IsTimeOut());
    auto* chest = dynamic_cast<CAimItem*>(board->GetItem(5, 0));
    ASSERT_NE(chest, nullptr);
    EXPECT_TRUE(chest->IsReached());
    auto* crab = dynamic_cast<CCrabItem*>(board->GetItem(4, 0));
    ASSERT_NE(crab, nullptr) << "the crab stands beside its chest";
    const STempData& after = GetGameManager().GetTempData();
    // Winning adds to the score and costs no life.
    EXPECT_GT(after.score, before.score);
    EXPECT_EQ(after.lives, before.lives);
}

TEST_F(SwapFieldTest, ASelectionFollowsClicksAndADiagonalClickMovesIt)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    // A first click selects its cell. A click on a cell that is not beside the selection moves the
    // selection there instead of swapping.
    Click({1, 2});
    EXPECT_EQ(board->Selected(), (SBoardPos{1, 2}));
    EXPECT_TRUE(board->GetCell(1, 2)->IsSelected());
    Click({2, 3});
    EXPECT_EQ(board->Selected(), (SBoardPos{2, 3})) << "diagonal neighbours do not swap";
    Click({2, 3});
    EXPECT_EQ(board->Selected(), (SBoardPos{-1, -1})) << "a second click on the selection clears it";
}

TEST_F(SwapFieldTest, AHoleUnderTheChestIsFilledByASlideFromBeside)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    CItemEntity* chest = board->GetItem(5, 0);
    // Removing the tile below the chest at (5,1) leaves a hole that no item from above can fill.
    board->GetItem(5, 1)->Destroy();
    // The tiles that come down may line up on their own: wait for the cascade to end.
    Run(1.0f);
    // Waits at most 1000 more frames for the board to settle.
    for (int frames = 0; frames < 1000 && !Settled(); ++frames)
        Step();
    ASSERT_NE(board->GetItem(5, 1), nullptr) << "nothing falls through a chest: a tile slides in from beside";
    EXPECT_FALSE(board->GetItem(5, 1)->dying);
    EXPECT_EQ(board->GetItem(5, 0), chest);
    EXPECT_TRUE(Settled());
}

TEST_F(SwapFieldTest, TheSparksOfARemovedTileRiseWhereItStood)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    auto sparks = [&] {
        std::vector<CParticleSystemEntity*> found;
        for (Brannok::CEntity* entity : board->children)
            if (auto* burst = dynamic_cast<CParticleSystemEntity*>(entity); burst && !burst->dead)
                found.push_back(burst);
        return found;
    };
    // The sparks need a resource manager; an empty script gives one whose systems are inert but placed.
    const std::string script = folder + "game/data/empty.res";
    std::ofstream(script) << "\n";
    ASSERT_EQ(engine->resources, nullptr);
    engine->resources = Brannok::EngineResources::Create(script);
    ASSERT_NE(engine->resources, nullptr);
    const size_t before = sparks().size();
    board->GetItem(2, 3)->Destroy();
    Run(0.05f);
    const auto after = sparks();
    // With cells 50 units square, the burst for (2,3) sits at 2 × 50 = 100 and 3 × 50 = 150 in the
    // board's own coordinates.
    ASSERT_EQ(after.size(), before + 1);
    EXPECT_FLOAT_EQ(after.back()->x, 100.0f);
    EXPECT_FLOAT_EQ(after.back()->y, 150.0f);
}

TEST_F(SwapFieldTest, ASwapThatMakesNoLineIsPutBack)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    // Find two neighbours whose exchange makes no line.
    auto swaps = CMatch3Rules::PossibleSwaps(*board);
    // Row 0 is skipped because it is the crab's row; pairs that would make a line and pairs of
    // equal kind are skipped too.
    for (int r = 1; r < board->rows; ++r) {
        for (int c = 0; c + 1 < board->columns; ++c) {
            const bool lines = std::any_of(swaps.begin(), swaps.end(), [&](const SSwapPair& s) {
                return (s.first == SBoardPos{c, r} && s.second == SBoardPos{c + 1, r}) ||
                       (s.second == SBoardPos{c, r} && s.first == SBoardPos{c + 1, r});
            });
            if (lines || board->Kind(c, r) == board->Kind(c + 1, r))
                continue;
            CItemEntity* left = board->GetItem(c, r);
            CItemEntity* right = board->GetItem(c + 1, r);
            Click({c, r});
            Click({c + 1, r});
            // The exchange shows at once, and the swap back only happens after both moves have
            // ended.
            EXPECT_EQ(board->GetItem(c, r), right) << "exchanged at once";
            Run(1.0f);
            EXPECT_EQ(board->GetItem(c, r), left) << "and put back once both moves ended";
            EXPECT_EQ(board->GetItem(c + 1, r), right == board->GetItem(c + 1, r) ? right : left);
            EXPECT_EQ(board->GetItem(c + 1, r), right);
            return;
        }
    }
    GTEST_SKIP() << "every pair of this board makes a line";
}

TEST_F(SwapFieldTest, ACrabWalksIntoTheCellsFreedOnItsPathAndOpensItsChest)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    // Clearing columns 1 to 4 of row 0 opens the crab's whole way to the chest.
    for (int c = 1; c <= 4; ++c) {
        ASSERT_NE(board->GetItem(c, 0), nullptr);
        board->GetItem(c, 0)->Destroy();
    }
    Run(0.6f);
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(board->GetCell(c, 0)->routeOwner == 0 || dynamic_cast<CCrabItem*>(board->GetItem(c, 0)), true)
            << "a reserved cell is kept for the crab: " << c;
    Run(4.0f);
    EXPECT_TRUE(board->IsGoalReached(0));
    EXPECT_NE(dynamic_cast<CCrabItem*>(board->GetItem(4, 0)), nullptr);
    for (int c = 0; c <= 3; ++c) {
        // Once the crab has arrived, the cells it passed through are no longer reserved.
        EXPECT_EQ(board->GetCell(c, 0)->routeOwner, -1);
    }
    EXPECT_TRUE(board->IsRunning()) << "the stone is still there";
}

TEST_F(SwapFieldTest, ABoardStoredMidLevelIsRestoredCellForCellAndByteForByte)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    // Each move waits up to 300 frames for the board to settle first.
    for (int move = 0; move < 3; ++move) {
        for (int frame = 0; frame < 300 && !Settled(); ++frame)
            Step(0.02f);
        PlayOneMove();
    }
    // Saving happens mid-removal so that the record must also carry items that are still dying.
    Run(0.1f);  // some items still in the middle of their removal
    const auto first = board->GetRecord();
    const std::vector<uint8_t> bytes = Bytes(first);

    auto loaded = std::make_shared<SMatch3Record>();
    CBinaryReader in(bytes.data(), bytes.size());
    ASSERT_TRUE(loaded->Load(in));

    auto* restored = new CReplaceField("Restored", nullptr);
    engine->entities->AddEntity(restored);
    restored->RestoreRecord(loaded);
    auto again = restored->GetRecord();
    // Saving the restored board must give exactly the same bytes as the first save.
    EXPECT_EQ(Bytes(again), bytes);
    auto* record = dynamic_cast<SMatch3Record*>(again.get());
    ASSERT_NE(record, nullptr);
    for (int r = 0; r < board->rows; ++r) {
        for (int c = 0; c < board->columns; ++c) {
            const SPositionRecord& p = record->At(c, r);
            EXPECT_EQ(p.hasItem != 0, restored->GetItem(c, r) != nullptr);
            if (CItemEntity* item = restored->GetItem(c, r)) {
                EXPECT_EQ(item->kind, p.item.kind);
                // Items with a negative kind sit at depth 25, and tokens sit at 20.
                EXPECT_FLOAT_EQ(item->depth, item->kind < 0 ? 25.0f : 20.0f);
            }
        }
    }
    // All 6 × 5 = 30 cells play their appearing again.
    EXPECT_EQ(restored->cellsAppearing, 30) << "the restored cells appear again";
    Run(2.0f);
    EXPECT_TRUE(restored->IsRunning()) << "a restored level starts";
    // The restored board was added to the entity manager itself, so it is killed here.
    restored->Kill();
}

TEST_F(SwapFieldTest, ABoardWithoutAnyMoveIsHighlightedAndReshuffled)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    bool stuck = false;
    for (int shift = 1; shift < 5 && !stuck; ++shift) {
        // Tokens are recoloured to (c + shift × r) mod 5 + 1. Shifts 1 to 4 are tried until one
        // leaves neither a swap nor a line; items with kind 0 or less, such as the crab, keep
        // their kind.
        for (int r = 0; r < board->rows; ++r)
            for (int c = 0; c < board->columns; ++c)
                if (CItemEntity* item = board->GetItem(c, r); item && item->kind > 0)
                    item->kind = (c + shift * r) % 5 + 1;
        stuck = CMatch3Rules::PossibleSwaps(*board).empty() && CMatch3Rules::FindLines(*board).marked.empty();
    }
    ASSERT_TRUE(stuck) << "no pattern without moves was found";
    CItemEntity* before = board->GetItem(1, 1);
    // A single frame is enough to detect the stuck board and highlight its items.
    Step(0.02f);
    EXPECT_TRUE(board->HasNoMoves());
    EXPECT_TRUE(before->highlighted);
    // Within 1.6 s the board is dealt again; the tile at (1,1) is replaced, while the crab keeps
    // its cell.
    Run(1.6f, 0.02f);
    EXPECT_FALSE(board->HasNoMoves());
    EXPECT_NE(board->GetItem(1, 1), before) << "the items were dealt again";
    EXPECT_NE(board->GetItem(2, 2), nullptr);
    EXPECT_NE(dynamic_cast<CCrabItem*>(board->GetItem(0, 0)), nullptr) << "the crab stays";
}

TEST_F(SwapFieldTest, TimeRunsOutOnlyInTimedMode)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    // The untimed flag stops the clock; timeUsed is reset so the 0.5 s limit is measured from
    // here.
    GetGameManager().GetCurrentPlayer()->untimed = 1;
    board->SetTimeLimit(0.5f);
    board->timeUsed = 0;
    Run(1.5f);
    EXPECT_TRUE(board->IsRunning()) << "without the clock the time does not pass";
    EXPECT_FLOAT_EQ(board->GetTimeUsed(), 0.0f);

    GetGameManager().GetCurrentPlayer()->untimed = 0;
    // 1.5 s is more than the 0.5 s limit, and the time used stops at the limit instead of going
    // past it.
    Run(1.5f);
    EXPECT_FALSE(board->IsRunning());
    EXPECT_FLOAT_EQ(board->GetTimeUsed(), board->GetTimeLimit());
}

TEST_F(SwapFieldTest, ALockLosesOneChainPerMatchAndIsRemovedByTheNext)
{
    // The lock starts with one chain, and AddSecondChain gives it two.
    auto* lock = new CLockItem(nullptr, 1, 0, 0);
    lock->AddSecondChain();
    engine->entities->AddEntity(lock);
    struct Step {
        int classId;
        bool free;
    } steps[] = {{5, false}, {4, false}, {1, true}};
    for (const Step& step : steps) {
        EXPECT_EQ(lock->ClassId(), step.classId);
        EXPECT_EQ(lock->CanBeChosen(), step.free);
        EXPECT_EQ(lock->CanFall(), step.free);
        EXPECT_FALSE(lock->dying);
        lock->marked = true;
        lock->Destroy();
        EXPECT_FALSE(lock->marked) << "a broken chain leaves an ordinary unmarked item";
    }
    EXPECT_TRUE(lock->dying) << "the third match removes it";
    // A dead entity is freed the frame after it dies: look after every frame, never later.
    bool dead = false;
    // Checks after every 0.01 s frame, because the dead flag can only be read in the one frame
    // before the entity is freed.
    for (float t = 0; t < 0.6f && !dead; t += 0.01f) {
        Run(0.01f);
        dead = lock->dead;
    }
    EXPECT_TRUE(dead);
}

TEST_F(SwapFieldTest, TheTrailRunsAlongCrabZerosLettersAndEndsWhereTheyStop)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    auto trail = [board]() -> CPathTrail* {
        for (Brannok::CEntity* child : board->children)
            if (auto* found = dynamic_cast<CPathTrail*>(child); found && !found->dead)
                return found;
        return nullptr;
    };
    float waited = 0;
    // Waits up to 6 s in 0.01 s frames for the first trail to appear.
    for (; waited < 6.0f && !trail(); waited += 0.01f)
        Step(0.01f);
    ASSERT_NE(trail(), nullptr);
    EXPECT_GT(waited, 2.0f) << "the first trail starts 5 s after the level, not at once";
    EXPECT_EQ(trail()->column, 0);
    EXPECT_EQ(trail()->row, 0);
    int furthest = 0;
    // Follows the trail frame by frame and keeps the furthest column it reaches.
    for (int frame = 0; frame < 150 && trail(); ++frame) {
        furthest = std::max(furthest, trail()->column);
        EXPECT_EQ(trail()->row, 0) << "it keeps to crab 0's row";
        Step(0.01f);
    }
    EXPECT_EQ(furthest, 5) << "it runs on to the chest, the first cell without a letter";
    Run(3.0f);
    EXPECT_EQ(trail(), nullptr) << "an ended trail removes itself once its sparks are gone";
}

TEST_F(SwapFieldTest, ARestingCrabPlaysAnIdleTurnAfterTwentySeconds)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    auto* crab = dynamic_cast<CCrabItem*>(board->GetItem(0, 0));
    ASSERT_NE(crab, nullptr);
    EXPECT_FALSE(crab->IsIdling());
    bool idled = false;
    // 2200 frames of 0.01 s make 22 s, enough for the 20 s rest before the idle turn.
    for (int frame = 0; frame < 2200 && !idled; ++frame) {
        Step(0.01f);
        idled = crab->IsIdling();
    }
    EXPECT_TRUE(idled);
    // Starting a walk must end the idle turn at once.
    crab->MoveStep('R', 10.0f);
    EXPECT_FALSE(crab->IsIdling()) << "a walk ends the turn";
}

// Help names in the order a first level might list them; the messages come one at a time.
class SwapTutorialTest : public SwapFieldTest {
protected:
    SwapTutorialTest()
    {
        // Inserts the help list before <time>. The names include one unknown name, which must be
        // ignored.
        levelText = std::string(kSwapLevel);
        levelText.insert(levelText.find("<time>"), "<help><h>chain</h><h>exchange_object</h><h>stone_destroy</h>"
                                                   "<h>start_replace</h><h>yellow_crab</h><h>nonsense</h></help>\n");
    }
};

TEST_F(SwapTutorialTest, MessagesComeOneAtATimeInTheirOrderAndPointAtTheirTargets)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    // Six names are listed, and only the five known ones are kept.
    EXPECT_EQ(board->tutorial.AskedCount(), 5u) << "unknown names are ignored";

    CHintScreen* hint = OpenHint();
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(board->tutorial.LastShown(), 0);
    // The first message shown is crab motion, although the help list names chain first: the
    // tutorial keeps its own order, not the order of the list.
    EXPECT_EQ(hint->textKeys, std::vector<std::string>{"HELP_CRAB_MOTION"});
    EXPECT_FLOAT_EQ(hint->first.x, board->GetItem(0, 0)->GetAbsX()) << "at the crab";
    EXPECT_FLOAT_EQ(hint->second.x, board->GetItem(5, 0)->GetAbsX()) << "and at its chest";
    Run(1.0f);
    EXPECT_EQ(board->tutorial.LastShown(), 0) << "no second message while one is open";

    CloseHint();
    ASSERT_NE(OpenHint(), nullptr);
    EXPECT_EQ(board->tutorial.LastShown(), 1);
    EXPECT_EQ(OpenHint()->textKeys, std::vector<std::string>{"HELP_STONE_DESTROY"});
    EXPECT_FLOAT_EQ(OpenHint()->first.y, board->GetStone(3, 2)->GetAbsY());

    CloseHint();
    ASSERT_NE(OpenHint(), nullptr);
    EXPECT_EQ(board->tutorial.LastShown(), 2);
    CHintScreen* swap = OpenHint();
    // Converts the hint's anchors back into cells with cells 50 units wide; for example, an anchor
    // 100 units right of the board's left edge gives column 2.
    const SBoardPos a{static_cast<int>(std::lround((swap->first.x - board->GetAbsX()) / 50)),
                      static_cast<int>(std::lround((swap->first.y - board->GetAbsY()) / 50))};
    const SBoardPos b{static_cast<int>(std::lround((swap->second.x - board->GetAbsX()) / 50)),
                      static_cast<int>(std::lround((swap->second.y - board->GetAbsY()) / 50))};
    const auto swaps = CMatch3Rules::PossibleSwaps(*board);
    EXPECT_TRUE(std::any_of(swaps.begin(), swaps.end(), [&](const SSwapPair& p) {
        return (p.first == a && p.second == b) || (p.first == b && p.second == a);
    })) << "it points at the two cells of a possible swap";

    CloseHint();
    // The level has no lock, so the chain message is skipped. Index 6 is still due because the
    // level does not have the two goals it waits for.
    EXPECT_EQ(OpenHint(), nullptr) << "a chain message without a lock is dropped, not shown";
    EXPECT_FALSE(board->tutorial.IsDue(8));
    EXPECT_TRUE(board->tutorial.IsDue(6)) << "the yellow crab waits for a level with two goals";
}

TEST_F(SwapTutorialTest, NoTileIsSelectedBehindAnOpenMessage)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    CHintScreen* hint = OpenHint();
    ASSERT_NE(hint, nullptr);
    // The hint stays open for 0.6 s before the click.
    Run(0.6f);
    SBoardPos target{-1, -1};
    // Chooses the first token cell that no control of the window covers, so that the click reaches
    // the board's area.
    for (int r = 0; r < board->rows && target.row < 0; ++r)
        for (int c = 0; c < board->columns && target.row < 0; ++c)
            if (CItemEntity* item = board->GetItem(c, r); item && item->kind > 0 && !UnderWindowControl(hint, {c, r}))
                target = {c, r};
    ASSERT_GE(target.row, 0);
    Click(target);
    EXPECT_EQ(board->Selected(), (SBoardPos{-1, -1})) << "the window takes the click";
    EXPECT_FALSE(board->GetCell(target.column, target.row)->IsSelected());

    // Several messages may be waiting, so every open hint is closed before the board gets the
    // click back.
    while (OpenHint())
        CloseHint();
    Click(target);
    EXPECT_EQ(board->Selected(), target) << "and gives the board back when it closes";
}

// The stone in the middle holds a part of a tool.
class SwapToolTest : public SwapFieldTest {
protected:
    // The tool name used by the stone's content and by the registered tool.
    static constexpr const char* kTool = "test_net";

    SwapToolTest()
    {
        const std::string plain = "<texture>Stone01</texture>";
        // Adds the tool content to the stone's definition in the level text.
        levelText.replace(levelText.find(plain), plain.size(), plain + "<content>test_net</content>");
    }

    void SetUp() override
    {
        CGameManager& manager = GetGameManager();
        // Reuses a tool of this name if the manager already has one, so that repeated tests
        // register it only once.
        for (int id = 0; id < manager.GetToolCount() && !tool; ++id)
            if (manager.GetTool(id) && manager.GetTool(id)->name == kTool)
                tool = manager.GetTool(id);
        if (!tool) {
            tool = std::make_shared<SToolInfo>();
            tool->id = manager.GetToolCount();
            tool->name = kTool;
            tool->spriteNames = {"NetPart1", "NetPart2"};
            manager.AddTool(tool);
        }
        // The tool is in place before the base SetUp runs.
        SwapFieldTest::SetUp();
    }

    std::shared_ptr<SToolInfo> tool;
};

TEST_F(SwapToolTest, ABrokenStoneSendsItsToolPartFlyingAndCountsItOnce)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->GetStone(3, 2)->contentId, CONTENT_TOOL);
    // The count for this tool is reset so that the test can see the single increment.
    int32_t& count = GetGameManager().GetTempData().tools[static_cast<size_t>(tool->id)];
    count = 0;
    board->GetItem(3, 2)->Destroy();
    bool flew = false;
    for (int frame = 0; frame < 100 && !flew; ++frame) {
        Step(0.01f);
        for (CArtefactEntity* part : CArtefactEntity::InFlight())
            flew = flew || (part->content == CONTENT_TOOL && part->toolName == kTool && part->spriteName == "NetPart1");
    }
    EXPECT_TRUE(flew) << "the part shows the picture of the count it brings";
    // The count rises when the stone breaks, not when the part lands.
    EXPECT_EQ(count, 1);
    Run(3.0f);
    EXPECT_EQ(count, 1) << "its arrival adds nothing more";

    // A goal whose tool name the data no longer has delivers nothing and does not fail.
    board->goalNames[2] = "cut_short_name";
    EXPECT_EQ(board->AnalysisContent(*board->GetItem(5, 0), CONTENT_TOOL, 2), nullptr);
    EXPECT_EQ(count, 1);
}

// Tokens only, the corner stone keeping the level from being won, played at 60 frames a second.
class SwapPaceTest : public SwapFieldTest {
protected:
    // One frame at 60 frames per second. A step of 0.2 s takes 0.2 × 60 = 12 frames.
    static constexpr float kFrame = 1.0f / 60;
    static constexpr int kStepFrames = 12;  // a step's 0.2 s

    SwapPaceTest()
    {
        // The field has 5 columns and 6 rows, with one stone at (0,0) and no crab path.
        levelText =
            "<?xml version=\"1.0\"?>\n<match3 type=\"replace\">\n"
            "<stone><char>a</char><texture>Stone01</texture></stone>\n"
            "<field x=\"150\" y=\"120\" c=\"5\" r=\"6\"><active>a00000000000000000000000000000</active></field>\n"
            "<time>900</time>\n</match3>\n";
    }

    // Frames until the condition holds, -1 when it does not within five seconds.
    template <typename Condition>
    int FramesUntil(Condition done)
    {
        // Waits at most 300 frames, which is 5 s at 60 frames per second.
        for (int frame = 1; frame <= 300; ++frame) {
            Step(kFrame);
            if (done())
                return frame;
        }
        return -1;
    }
};

TEST_F(SwapPaceTest, AFallTakesTheStepTimePerCellAndNoFrameMore)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    ASSERT_TRUE(Settled());
    Step(kFrame);
    // The three tiles at the foot of a column are gone at once: the one above falls three cells.
    CItemEntity* faller = board->GetItem(2, 2);
    for (int r = 3; r <= 5; ++r) {
        CItemEntity* gone = board->GetItem(2, r);
        // Clearing the listener before Kill and emptying the grid cells removes the three tiles
        // without their removal being reported. That leaves a gap of exactly three cells below
        // (2,2).
        gone->listener = nullptr;
        gone->Kill();
        board->items(2, r) = nullptr;
    }
    const int frames = FramesUntil([&] { return board->GetItem(2, 5) == faller && !faller->IsMoving(); });
    // Three cells at 12 frames each take 36 frames; one frame more is allowed for the frame in
    // which the fall is noticed.
    EXPECT_GE(frames, 3 * kStepFrames) << "never faster than the step time";
    EXPECT_LE(frames, 3 * kStepFrames + 1) << "the next step starts in the frame the last one ended";
}

TEST_F(SwapPaceTest, ASwapsLineGoesAsItsStepsEndAndTheBoardAtRestTakesTheNextSwap)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    const auto swaps = CMatch3Rules::PossibleSwaps(*board);
    ASSERT_FALSE(swaps.empty());
    Step(kFrame);
    // Presses the two cells directly, without the fixture's Click.
    board->OnCellPressed(swaps[0].first.column, swaps[0].first.row);
    board->OnCellPressed(swaps[0].second.column, swaps[0].second.row);
    ASSERT_TRUE(board->GetItem(swaps[0].first.column, swaps[0].first.row)->IsMoving());
    auto anyDying = [&] {
        for (int r = 0; r < board->rows; ++r)
            for (int c = 0; c < board->columns; ++c)
                if (CItemEntity* item = board->GetItem(c, r); item && item->dying)
                    return true;
        return false;
    };
    // The line begins to go between frame 12 and frame 13, right as the swap's step ends.
    const int frames = FramesUntil(anyDying);
    EXPECT_GE(frames, kStepFrames);
    EXPECT_LE(frames, kStepFrames + 1);

    ASSERT_GT(FramesUntil([&] { return Settled(); }), 0);
    const auto next = CMatch3Rules::PossibleSwaps(*board);
    ASSERT_FALSE(next.empty());
    // Once the board has settled, nothing still holds it, so TrySwap must accept the next possible
    // swap.
    EXPECT_TRUE(board->TrySwap(next[0].first, next[0].second)) << "nothing else holds the board once its tiles rest";
}

}  // namespace

}  // namespace PlayTest
