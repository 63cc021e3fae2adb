/** @file SwapFieldTest.cpp A swap level played through the level screen by a bot that only clicks, its record, and a crab. */
#include "play/PlayTestSupport.h"

#include "manager/CGameManager.h"
#include "match3/CAimItem.h"
#include "match3/CCellEntity.h"
#include "match3/CCrabItem.h"
#include "match3/CItemEntity.h"
#include "match3/CLockItem.h"
#include "profiles/SPlayerInfo.h"
#include "match3/CMatch3Rules.h"
#include "match3/CReplaceField.h"
#include "match3/SMatch3Record.h"
#include "play/CTheGameScreen.h"
#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"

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

// The field seeds the generator from the clock when a level starts; a still clock makes every run alike.
class StillClock : public hgeClock {
public:
    uint32_t Milliseconds() override { return 424242; }
    void Sleep(uint32_t) override {}
};

class SwapFieldTest : public PlayFixture {
protected:
    void SetUp() override
    {
        PlayFixture::SetUp();
        system = hgeCreate(HGE_VERSION);
        system->System_SetClock(&stillClock);
        RegisterMatch3Fields();
        levelPath = folder + "swap_level.xml";
        std::ofstream(levelPath) << kSwapLevel;
        NewPlayer("Mira", true, 1);
        StartPlay(levelPath);
        PlayIntro();
        Run(2.5f);  // the cells fly in, then the items
    }

    void TearDown() override
    {
        system->System_SetClock(nullptr);
        system->Release();
        PlayFixture::TearDown();
    }

    CReplaceField* Board() const
    {
        return play && play->GetLevelScreen() ? dynamic_cast<CReplaceField*>(play->GetLevelScreen()->GetField())
                                              : nullptr;
    }

    void Mouse(int type, float x, float y)
    {
        hgeInputEvent event;
        event.type = type;
        event.key = HGEK_LBUTTON;
        event.x = x;
        event.y = y;
        engine->hge->Input_InjectEvent(event);
        Step();
    }

    // A press and release over the cell, as a person would click it.
    void Click(SBoardPos p)
    {
        const float x = Board()->GetAbsX() + p.column * 50.0f + 3.0f;
        const float y = Board()->GetAbsY() + p.row * 50.0f + 3.0f;
        Mouse(INPUT_MOUSEMOVE, x, y);
        Mouse(INPUT_MBUTTONDOWN, x, y);
        Mouse(INPUT_MBUTTONUP, x, y);
    }

    bool Settled() const
    {
        CReplaceField* board = Board();
        for (int r = 0; r < board->rows; ++r)
            for (int c = 0; c < board->columns; ++c)
                if (CItemEntity* item = board->GetItem(c, r); item && (item->IsBusy() || item->IsMoving()))
                    return false;
        return true;
    }

    // The topmost possible swap: lines near the crab's row open its way.
    bool PlayOneMove()
    {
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

    std::vector<uint8_t> Bytes(const std::shared_ptr<SFieldRecord>& record)
    {
        CBinaryWriter out;
        EXPECT_TRUE(record->Save(out));
        return out.Bytes();
    }

    std::string levelPath;

    StillClock stillClock;
    HGE* system = nullptr;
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
    EXPECT_GT(after.score, before.score);
    EXPECT_EQ(after.lives, before.lives);
}

TEST_F(SwapFieldTest, ASelectionFollowsClicksAndADiagonalClickMovesIt)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    Click({1, 2});
    EXPECT_EQ(board->Selected(), (SBoardPos{1, 2}));
    EXPECT_TRUE(board->GetCell(1, 2)->IsSelected());
    Click({2, 3});
    EXPECT_EQ(board->Selected(), (SBoardPos{2, 3})) << "diagonal neighbours do not swap";
    Click({2, 3});
    EXPECT_EQ(board->Selected(), (SBoardPos{-1, -1})) << "a second click on the selection clears it";
}

TEST_F(SwapFieldTest, ASwapThatMakesNoLineIsPutBack)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    // Find two neighbours whose exchange makes no line.
    auto swaps = CMatch3Rules::PossibleSwaps(*board);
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
        EXPECT_EQ(board->GetCell(c, 0)->routeOwner, -1);
    }
    EXPECT_TRUE(board->IsRunning()) << "the stone is still there";
}

TEST_F(SwapFieldTest, ABoardStoredMidLevelIsRestoredCellForCellAndByteForByte)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    for (int move = 0; move < 3; ++move) {
        for (int frame = 0; frame < 300 && !Settled(); ++frame)
            Step(0.02f);
        PlayOneMove();
    }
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
    EXPECT_EQ(Bytes(again), bytes);
    auto* record = dynamic_cast<SMatch3Record*>(again.get());
    ASSERT_NE(record, nullptr);
    for (int r = 0; r < board->rows; ++r) {
        for (int c = 0; c < board->columns; ++c) {
            const SPositionRecord& p = record->At(c, r);
            EXPECT_EQ(p.hasItem != 0, restored->GetItem(c, r) != nullptr);
            if (CItemEntity* item = restored->GetItem(c, r)) {
                EXPECT_EQ(item->kind, p.item.kind);
                EXPECT_FLOAT_EQ(item->depth, item->kind < 0 ? 25.0f : 20.0f);
            }
        }
    }
    EXPECT_EQ(restored->cellsAppearing, 30) << "the restored cells appear again";
    Run(2.0f);
    EXPECT_TRUE(restored->IsRunning()) << "a restored level starts";
    restored->Kill();
}

TEST_F(SwapFieldTest, ABoardWithoutAnyMoveIsHighlightedAndReshuffled)
{
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    bool stuck = false;
    for (int shift = 1; shift < 5 && !stuck; ++shift) {
        for (int r = 0; r < board->rows; ++r)
            for (int c = 0; c < board->columns; ++c)
                if (CItemEntity* item = board->GetItem(c, r); item && item->kind > 0)
                    item->kind = (c + shift * r) % 5 + 1;
        stuck = CMatch3Rules::PossibleSwaps(*board).empty() && CMatch3Rules::FindLines(*board).marked.empty();
    }
    ASSERT_TRUE(stuck) << "no pattern without moves was found";
    CItemEntity* before = board->GetItem(1, 1);
    Step(0.02f);
    EXPECT_TRUE(board->HasNoMoves());
    EXPECT_TRUE(before->highlighted);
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
    GetGameManager().GetCurrentPlayer()->untimed = 1;
    board->SetTimeLimit(0.5f);
    board->timeUsed = 0;
    Run(1.5f);
    EXPECT_TRUE(board->IsRunning()) << "without the clock the time does not pass";
    EXPECT_FLOAT_EQ(board->GetTimeUsed(), 0.0f);

    GetGameManager().GetCurrentPlayer()->untimed = 0;
    Run(1.5f);
    EXPECT_FALSE(board->IsRunning());
    EXPECT_FLOAT_EQ(board->GetTimeUsed(), board->GetTimeLimit());
}

TEST_F(SwapFieldTest, ALockLosesOneChainPerMatchAndIsRemovedByTheNext)
{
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
    Run(0.6f);
    EXPECT_TRUE(lock->dead);
}

}  // namespace

}  // namespace PlayTest
