/** @file PanelsTest.cpp The tools and magic panels played with clicks: tools on obstacles on both boards, the five magics, flames, records. */
#include "play/PlayTestSupport.h"

#include "data/SObstacleInfo.h"
#include "data/SToolInfo.h"
#include "fields/CArtefactEntity.h"
#include "fields/TypeContent.h"
#include "manager/CGameManager.h"
#include "match3/CCellEntity.h"
#include "match3/CItemEntity.h"
#include "match3/CMatch3Rules.h"
#include "match3/CObstacleEntity.h"
#include "match3/CReplaceField.h"
#include "match3/SMatch3Record.h"
#include "match3/panels/CFlame.h"
#include "match3/panels/CKillItemEffector.h"
#include "match3/panels/CMagicEntity.h"
#include "match3/panels/CMagicPanel.h"
#include "match3/panels/CToolEntity.h"
#include "match3/panels/CToolsPanel.h"
#include "play/CTheGameScreen.h"
#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"

#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/EntityManager.h"
#include "hge.h"

#include <fstream>
#include <functional>
#include <set>

using namespace TarnFramework;

namespace PlayTest {

namespace {

// A 6 x 5 board of either kind: a stone holding a pick at (3, 2), a plain one at (1, 3) so that the level
// goes on, a rock over (0, 4) and a crate over (5, 4).
std::string PanelLevel(const std::string& variant)
{
    // Only the value of the first attribute is given by the variant. The panel tests use "replace"
    // for the swap board and "click" for the other.
    return "<?xml version=\"1.0\"?>\n<match3 type=\"" + variant + "\">\n"
           "<stone><char>a</char><texture>Stone01</texture><content>test_pick</content></stone>\n"
           "<stone><char>b</char><texture>Stone01</texture></stone>\n"
           "<field x=\"250\" y=\"180\" c=\"6\" r=\"5\">"
           "<active>000000000000000a000b0000000000</active>"
           "<obstacle column=\"0\" row=\"4\">test_rock</obstacle>"
           "<obstacle column=\"5\" row=\"4\">test_crate</obstacle></field>\n"
           "<time>900</time>\n<tool>test_saw</tool>\n</match3>\n";
}

// A clock that always reports the same milliseconds and never sleeps, installed in SetUp so the
// engine's own time does not move the tests.
class StillClock : public hgeClock {
public:
    uint32_t Milliseconds() override { return 515151; }
    void Sleep(uint32_t) override {}
};

// Tools live in the process-wide manager, so a tool already added by an earlier test is returned
// as it is and never changed. A new one takes the current count as its id, keeping ids dense.
std::shared_ptr<SToolInfo> EnsureTool(const std::string& toolName, const std::string& target)
{
    CGameManager& manager = GetGameManager();
    for (int id = 0; id < manager.GetToolCount(); ++id)
        if (auto tool = manager.GetTool(id); tool && tool->name == toolName)
            return tool;
    auto tool = std::make_shared<SToolInfo>();
    tool->id = manager.GetToolCount();
    tool->name = toolName;
    tool->spriteNames = {toolName + "Part"};
    tool->targetName = target;
    manager.AddTool(tool);
    return tool;
}

// Adds a 1 x 1 obstacle under this name unless one with the same name is already registered.
void EnsureObstacle(const std::string& obstacleName)
{
    CGameManager& manager = GetGameManager();
    for (int id = 0; id < manager.GetObstacleCount(); ++id)
        if (manager.GetObstacle(id)->name == obstacleName)
            return;
    auto obstacle = std::make_shared<SObstacleInfo>();
    obstacle->id = manager.GetObstacleCount();
    obstacle->name = obstacleName;
    obstacle->sizeX = obstacle->sizeY = 1;
    manager.AddObstacle(obstacle);
}

class PanelsTest : public PlayFixture {
protected:
    // Order matters: the clock, the tools and the obstacles exist before the level file is written
    // and started. The hook's temp data is copied into the player before StartPlay, so the panels
    // read it when they are built.
    void SetUp() override
    {
        PlayFixture::SetUp();
        system = hgeCreate(HGE_VERSION);
        system->System_SetClock(&stillClock);
        RegisterMatch3Fields();
        pick = EnsureTool("test_pick", "test_rock");
        saw = EnsureTool("test_saw", "test_crate");
        EnsureObstacle("test_rock");
        EnsureObstacle("test_crate");
        std::ofstream(folder + "panels.xml") << Level();
        auto player = NewPlayer("Nerea", true, 1);
        STempData& temp = GetGameManager().GetTempData();
        // Tests fill in charges, depths and tool counts here, before the level copies them.
        PrepareTempData(temp);
        player->powerupSlots = temp.powerupSlots;
        player->powerupDepths = temp.powerupDepths;
        StartPlay(folder + "panels.xml");
        PlayIntro();
        Run(3.0f);  // the cells fly in, the items appear and the panels slide in
    }

    void TearDown() override
    {
        // The clock is cleared before the system is released, so the engine keeps no pointer to
        // this fixture's clock.
        system->System_SetClock(nullptr);
        system->Release();
        PlayFixture::TearDown();
    }

    // Charges and upgrades a test gives the player before the level starts.
    virtual void PrepareTempData(STempData&) {}
    // The first attribute's value of the level: "replace" for the swap board, anything else a click board.
    virtual std::string Variant() const { return "replace"; }
    virtual std::string Level() const { return PanelLevel(Variant()); }

    // Null while no play or no level screen exists, and also when the level's field is not a
    // match-3 field.
    CMatch3Field* AnyBoard() const
    {
        return play && play->GetLevelScreen() ? dynamic_cast<CMatch3Field*>(play->GetLevelScreen()->GetField())
                                              : nullptr;
    }
    // Non-null only when the board is a CReplaceField, as it is with the swap variant these tests
    // use by default.
    CReplaceField* Board() const { return dynamic_cast<CReplaceField*>(AnyBoard()); }

    // A move, then a press and a release at one point, so hover state is already set when the
    // press arrives.
    void ClickAt(float x, float y)
    {
        Mouse(INPUT_MOUSEMOVE, x, y);
        Mouse(INPUT_MBUTTONDOWN, x, y);
        Mouse(INPUT_MBUTTONUP, x, y);
    }
    // Cells are 50 pixels apart. The point is 3 pixels inside the cell's top-left corner.
    void ClickCell(int c, int r) { ClickAt(AnyBoard()->GetAbsX() + c * 50.0f + 3.0f, AnyBoard()->GetAbsY() + r * 50.0f + 3.0f); }
    void ClickEntity(const Brannok::CEntity* e) { ClickAt(e->GetAbsX() + 2.0f, e->GetAbsY() + 2.0f); }
    // Sends a raw right-button press and release at a fixed point, stepping one frame after each
    // so every event gets a frame of its own.
    void RightClick()
    {
        hgeInputEvent event;
        event.type = INPUT_MBUTTONDOWN;
        event.key = HGEK_RBUTTON;
        event.x = 400;
        event.y = 580;
        engine->hge->Input_InjectEvent(event);
        Step();
        event.type = INPUT_MBUTTONUP;
        engine->hge->Input_InjectEvent(event);
        Step();
    }

    // A reference into the temp data's tool counts, indexed by tool id, so a test can also set a
    // count through it.
    int32_t& ToolCount(const std::shared_ptr<SToolInfo>& tool)
    {
        return GetGameManager().GetTempData().tools[static_cast<size_t>(tool->id)];
    }

    // Reads the engine's cursor flag. Carrying a tool or a magic hides the cursor in the tests
    // below.
    bool CursorShown() const { return Brannok::CEngine::GetInstance()->cursorVisible != 0; }

    std::shared_ptr<SToolInfo> pick;
    std::shared_ptr<SToolInfo> saw;
    StillClock stillClock;
    HGE* system = nullptr;
};

class ToolBoardTest : public PanelsTest, public ::testing::WithParamInterface<const char*> {
protected:
    std::string Variant() const override { return GetParam(); }

    // Breaks the stone holding the pick as a player would: a swap board's item goes, a click board's
    // group of three over the stone is clicked.
    void BreakPickStone()
    {
        CMatch3Field* board = AnyBoard();
        // On the swap board (kind 1) the item over the stone is destroyed directly.
        if (board->GetKind() == 1) {
            board->GetItem(3, 2)->Destroy();
            return;
        }
        for (int r = 0; r < board->rows; ++r)
            for (int c = 0; c < board->columns; ++c)
                if (CItemEntity* item = board->GetItem(c, r); item && item->kind > 0)
                    item->kind = (c + 2 * r) % 3 + 1;  // no two neighbours alike
        // The repaint uses only kinds 1 to 3, so these three 4s form a group of exactly three.
        for (int c = 2; c <= 4; ++c)
            board->GetItem(c, 2)->kind = 4;
        ASSERT_EQ(CMatch3Rules::FindGroup(*board, 3, 2).size(), 3u);
        ClickCell(3, 2);
        ASSERT_TRUE(board->GetItem(3, 2)->dying) << "the click took the group";
    }
};

TEST_P(ToolBoardTest, APartFoundOnTheBoardCompletesTheToolThatThenClearsItsObstacleAndOnlyThat)
{
    CMatch3Field* board = AnyBoard();
    ASSERT_NE(board, nullptr);
    // A board of kind 1 for "replace" and 2 for "click".
    EXPECT_EQ(board->GetKind(), Variant() == "replace" ? 1 : 2);
    ASSERT_TRUE(board->IsRunning());
    CToolsPanel* panel = board->GetToolsPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->IsSlidIn());
    // The stone offers the pick, the level's element the saw; neither has a part yet.
    ASSERT_EQ(panel->Tools().size(), 2u);
    EXPECT_EQ(ToolCount(pick), 0);
    EXPECT_EQ(ToolCount(saw), 0);
    CToolEntity* pickEntity = panel->FindById(pick->id);
    ASSERT_NE(pickEntity, nullptr);
    // Once slid in, the pick sits at the panel's final x position.
    EXPECT_FLOAT_EQ(pickEntity->GetAbsX(), 800.0f - CToolsPanel::kWidth / 2 + CToolsPanel::kToolX);

    ClickEntity(pickEntity);
    // A tool without its part cannot be picked up.
    EXPECT_FALSE(pickEntity->selected) << "an incomplete tool cannot be picked up";

    BreakPickStone();
    Run(0.6f);
    // The count rises as soon as the stone breaks, while the part is still flying.
    EXPECT_EQ(ToolCount(pick), 1) << "the part is counted as it leaves the stone";
    std::vector<std::string> flying;
    for (const CArtefactEntity* part : CArtefactEntity::InFlight())
        if (part->content == CONTENT_TOOL)
            flying.push_back(part->toolName);
    EXPECT_EQ(flying, std::vector<std::string>{"test_pick"}) << "and flies to the panel";
    EXPECT_FALSE(pickEntity->IsComplete()) << "but shows only when it lands";
    // Three seconds let the part land, which makes the tool complete.
    Run(3.0f);
    ASSERT_TRUE(pickEntity->IsComplete());

    ClickEntity(pickEntity);
    ASSERT_TRUE(pickEntity->selected);
    // Picking up the tool takes its count from 1 to 0. The count is restored if the tool is put
    // back.
    EXPECT_EQ(ToolCount(pick), 0) << "a carried tool is spent until it is used or put back";
    EXPECT_FALSE(CursorShown());

    // Dropped on a plain cell or on the wrong obstacle, nothing happens.
    const int score = GetGameManager().GetTempData().score;
    CItemEntity* before = board->GetItem(2, 2);
    ClickCell(2, 2);
    // The crate at (5, 4) is not the pick's target, so this press does nothing either.
    ClickCell(5, 4);
    EXPECT_EQ(board->GetItem(2, 2), before);
    EXPECT_EQ(board->obstacles.size(), 2u);
    EXPECT_TRUE(pickEntity->selected);
    EXPECT_EQ(GetGameManager().GetTempData().score, score);

    // A right click puts it back whole; a second pick-up carries it again.
    RightClick();
    EXPECT_FALSE(pickEntity->selected);
    EXPECT_EQ(ToolCount(pick), 1);
    EXPECT_TRUE(CursorShown());
    ClickEntity(pickEntity);
    ASSERT_TRUE(pickEntity->selected);

    // The rock is the pick's target. It goes, its cell opens, the count drops to -1, the pick
    // leaves the panel and the score gains 500.
    ClickCell(0, 4);
    ASSERT_EQ(board->obstacles.size(), 1u);
    EXPECT_EQ(board->obstacles.front()->name, "test_crate");
    EXPECT_TRUE(board->GetCell(0, 4)->open);
    EXPECT_EQ(ToolCount(pick), -1) << "the tool is used up";
    EXPECT_EQ(panel->FindById(pick->id), nullptr);
    EXPECT_EQ(ToolCount(saw), 0) << "the other tool stays";
    EXPECT_EQ(GetGameManager().GetTempData().score, score + 500);
    EXPECT_TRUE(CursorShown());
    Run(2.0f);
    EXPECT_NE(board->GetItem(0, 4), nullptr) << "the freed cell fills";

    auto record = std::dynamic_pointer_cast<SMatch3Record>(board->GetRecord());
    ASSERT_NE(record, nullptr);
    // The record's snapshot of the temp data holds tool counts from index 15 on, by tool id.
    EXPECT_EQ(record->tempSnapshot[15 + static_cast<size_t>(pick->id)], -1);
    EXPECT_EQ(record->tempSnapshot[15 + static_cast<size_t>(saw->id)], 0);
}

INSTANTIATE_TEST_SUITE_P(BothBoards, ToolBoardTest, ::testing::Values("replace", "click"));

// Two rocks of one name: the tool clears the one the player presses, not the first in the level's list.
class TwoRocksTest : public PanelsTest {
protected:
    std::string Level() const override
    {
        std::string level = PanelLevel(Variant());
        const std::string crate = "<obstacle column=\"5\" row=\"4\">";
        // The second rock goes before the crate, so the list order is rock (0, 4), rock (2, 4),
        // crate.
        level.insert(level.find(crate), "<obstacle column=\"2\" row=\"4\">test_rock</obstacle>");
        return level;
    }
    // One part makes the pick complete from the start, since it has only one sprite name.
    void PrepareTempData(STempData& temp) override { temp.tools[static_cast<size_t>(pick->id)] = 1; }
};

TEST_F(TwoRocksTest, TheToolClearsThePressedObstacle)
{
    CMatch3Field* board = AnyBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->obstacles.size(), 3u);
    CToolEntity* pickEntity = board->GetToolsPanel()->FindById(pick->id);
    ASSERT_NE(pickEntity, nullptr);
    ASSERT_TRUE(pickEntity->IsComplete());
    ClickEntity(pickEntity);
    ASSERT_TRUE(pickEntity->selected);

    ClickCell(2, 4);
    ASSERT_EQ(board->obstacles.size(), 2u);
    EXPECT_TRUE(board->GetCell(2, 4)->open);
    EXPECT_FALSE(board->GetCell(0, 4)->open) << "the other rock stays where it was";
    // The rock left at the front of the list is the one at column 0.
    EXPECT_EQ(board->obstacles.front()->column, 0);
}

// A drill found in two pieces on click boards: the first piece in one level, the second in the next,
// where the drill then clears the rock.
std::string DrillLevel(bool withRock)
{
    // Only the second level adds the rock at (0, 4). The first level has nothing the drill could
    // clear.
    return std::string("<?xml version=\"1.0\"?>\n<match3 type=\"click\">\n"
                       "<stone><char>a</char><texture>Stone01</texture><content>test_drill</content></stone>\n"
                       "<stone><char>b</char><texture>Stone01</texture></stone>\n"
                       "<field x=\"250\" y=\"180\" c=\"6\" r=\"5\">"
                       "<active>000000000000000a000b0000000000</active>") +
           (withRock ? "<obstacle column=\"0\" row=\"4\">test_rock</obstacle>" : "") +
           "</field>\n<time>900</time>\n</match3>\n";
}

class TwoLevelToolTest : public PanelsTest {
protected:
    // The drill is ensured before the base SetUp starts the level. Its two sprite names are set
    // afterwards, because EnsureTool never changes an existing tool.
    void SetUp() override
    {
        auto drillInfo = EnsureTool("test_drill", "test_rock");
        drillInfo->spriteNames = {"test_drillPart1", "test_drillPart2"};
        drill = drillInfo;
        PanelsTest::SetUp();
    }
    std::string Variant() const override { return "click"; }
    std::string Level() const override { return DrillLevel(false); }

    // Clicks away a group of three over (3, 2), whose stone holds the drill's piece.
    void BreakDrillStone()
    {
        CMatch3Field* board = AnyBoard();
        for (int r = 0; r < board->rows; ++r)
            for (int c = 0; c < board->columns; ++c)
                if (CItemEntity* item = board->GetItem(c, r); item && item->kind > 0)
                    item->kind = (c + 2 * r) % 3 + 1;
        for (int c = 2; c <= 4; ++c)
            board->GetItem(c, 2)->kind = 4;
        ClickCell(3, 2);
        Run(3.0f);
    }

    std::shared_ptr<SToolInfo> drill;
};

TEST_F(TwoLevelToolTest, AToolOfTwoPiecesFoundOverTwoLevelsClearsTheRockInTheSecond)
{
    CToolsPanel* panel = AnyBoard()->GetToolsPanel();
    ASSERT_NE(panel, nullptr);
    BreakDrillStone();
    CToolEntity* piece = panel->FindById(drill->id);
    ASSERT_NE(piece, nullptr);
    EXPECT_EQ(ToolCount(drill), 1);
    // One of the two pieces leaves the drill incomplete, so it cannot be picked up.
    EXPECT_FALSE(piece->IsComplete()) << "one piece of two";
    ClickEntity(piece);
    EXPECT_FALSE(piece->selected);

    // The next level: the half-found drill waits in the panel as it was.
    play->Kill();
    Run(0.5f);
    std::ofstream(folder + "second.xml") << DrillLevel(true);
    StartPlay(folder + "second.xml");
    PlayIntro();
    Run(3.0f);
    CMatch3Field* board = AnyBoard();
    ASSERT_NE(board, nullptr);
    ASSERT_EQ(board->obstacles.size(), 1u);
    panel = board->GetToolsPanel();
    ASSERT_NE(panel, nullptr);
    CToolEntity* drillEntity = panel->FindById(drill->id);
    ASSERT_NE(drillEntity, nullptr);
    EXPECT_EQ(ToolCount(drill), 1);
    EXPECT_FALSE(drillEntity->IsComplete());

    BreakDrillStone();
    // Two found pieces match the drill's two sprite names, which completes it.
    ASSERT_TRUE(drillEntity->IsComplete()) << "the second piece makes it whole";
    EXPECT_EQ(ToolCount(drill), 2);
    ClickEntity(drillEntity);
    ASSERT_TRUE(drillEntity->selected);
    ClickCell(0, 4);
    EXPECT_TRUE(board->obstacles.empty());
    EXPECT_EQ(ToolCount(drill), -1) << "used up on the rock";
}

TEST_F(PanelsTest, OfferingAToolThatDoesNotExistLogsAndChangesNothing)
{
    CToolsPanel* panel = Board()->GetToolsPanel();
    ASSERT_NE(panel, nullptr);
    const auto counts = GetGameManager().GetTempData().tools;
    const int errors = Brannok::GetLog().GetErrorCount();
    panel->AddTool("no_such_tool");
    // An unknown name and an unknown id each log one error. Neither changes the counts or the
    // panel's two tools.
    panel->UpgradeTool(43);
    EXPECT_EQ(Brannok::GetLog().GetErrorCount(), errors + 2);
    EXPECT_EQ(GetGameManager().GetTempData().tools, counts);
    EXPECT_EQ(panel->Tools().size(), 2u);
}

// A player with every magic full: the trident and the wrath upgraded by the test's level.
class MagicTest : public PanelsTest, public ::testing::WithParamInterface<int> {
protected:
    void PrepareTempData(STempData& temp) override
    {
        // These are the charges the tests read back as full: the trident returns to 45 after a
        // right click, and the wrath to 81.
        temp.powerupSlots = {45, 54, 72, 81, 99};
        temp.powerupDepths = {0, 0, 0, 0, 0};
    }

    // Magics are indexed in panel order, which is the order of the cases in kMagicCases.
    CMagicEntity* Magic(int index) const { return Board()->GetMagicPanel()->magics[static_cast<size_t>(index)].Get(); }

    // The set of items now on the board, used to tell new objects from old ones after a magic.
    std::set<CItemEntity*> Items() const
    {
        std::set<CItemEntity*> found;
        for (int r = 0; r < Board()->rows; ++r)
            for (int c = 0; c < Board()->columns; ++c)
                if (CItemEntity* item = Board()->GetItem(c, r))
                    found.insert(item);
        return found;
    }
};

// One magic's expected effect after a press at (2, 1).
struct SMagicCase {
    const char* name;
    // How long the effect plays before it is checked.
    float wait;
    // The board after the press at (2, 1) and the wait, given the items and the score before the press.
    std::function<void(CReplaceField&, const std::set<CItemEntity*>&, int)> check;
};

// Counts the dying items on a swap board, in the same way as the click fixture's Dying.
int Dying(CReplaceField& board)
{
    int dying = 0;
    for (int r = 0; r < board.rows; ++r)
        for (int c = 0; c < board.columns; ++c)
            dying += board.GetItem(c, r) && board.GetItem(c, r)->dying ? 1 : 0;
    return dying;
}

int Score() { return GetGameManager().GetTempData().score; }

// The cases are listed in panel order: trident, fortune smile, clock, wrath, tsunami.
const SMagicCase kMagicCases[] = {
    {"MAGIC_TRIDENT", 0.4f,
     [](CReplaceField& board, const std::set<CItemEntity*>&, int score) {
         ASSERT_NE(board.GetItem(2, 1), nullptr);
         EXPECT_TRUE(board.GetItem(2, 1)->dying) << "the trident took the pressed item, a moment later";
         // A trident at depth 0 takes one item, worth 5.
         EXPECT_EQ(Dying(board), 1) << "only that one at its first level";
         EXPECT_EQ(Score(), score + 5);
     }},
    {"MAGIC_FORTUNE_SMILE", 0.4f,
     [](CReplaceField& board, const std::set<CItemEntity*>&, int score) {
         // 28 items, the obstacles' cells being empty: 28 / 10 + 1 of them.
         EXPECT_EQ(Dying(board), 3);
         // At 5 points an item, three items give 15.
         EXPECT_EQ(Score(), score + 3 * 5);
     }},
    {"MAGIC_CLOCK", 0.0f,
     [](CReplaceField& board, const std::set<CItemEntity*>&, int) {
         // The check runs with no wait, straight after the press.
         EXPECT_LT(board.GetTimeUsed(), 0.5f) << "30 s given back, never below nothing";
     }},
    {"MAGIC_WRATH", 1.2f,
     [](CReplaceField&, const std::set<CItemEntity*>&, int score) {
         // Both flames start on the pressed item; it burns and pays once.
         EXPECT_GE(Score(), score + 6 * 5);
     }},
    {"MAGIC_TSUNAMI", 0.0f,
     [](CReplaceField& board, const std::set<CItemEntity*>& before, int) {
         // Every item not on a stone must be a new object after the tsunami.
         for (int r = 0; r < board.rows; ++r)
             for (int c = 0; c < board.columns; ++c)
                 if (CItemEntity* item = board.GetItem(c, r); item && !board.GetStone(c, r)) {
                     EXPECT_EQ(before.count(item), 0u) << "replaced at " << c << "," << r;
                 }
         EXPECT_EQ(before.count(board.GetItem(3, 2)), 1u) << "the item on the stone stays";
     }},
};

TEST_P(MagicTest, AFullMagicCarriedToTheBoardActsOnceAndIsSpent)
{
    const SMagicCase& magicCase = kMagicCases[GetParam()];
    CReplaceField* board = Board();
    ASSERT_NE(board, nullptr);
    CMagicEntity* magic = Magic(GetParam());
    ASSERT_EQ(magic->GetName(), magicCase.name);
    ASSERT_TRUE(magic->enabled);
    ASSERT_TRUE(magic->IsFull());
    ASSERT_TRUE(board->GetMagicPanel()->IsSlidIn());

    // Picking up a full magic empties its charge and hides the cursor.
    ClickEntity(magic);
    ASSERT_TRUE(magic->selected);
    EXPECT_EQ(magic->Charge(), 0);
    EXPECT_FALSE(CursorShown());
    const auto before = Items();
    const int score = Score();
    ClickCell(2, 1);
    EXPECT_FALSE(magic->selected);
    EXPECT_EQ(magic->Charge(), 0);
    EXPECT_TRUE(CursorShown());
    // A default SBoardPos means the board selected nothing.
    EXPECT_EQ(board->Selected(), SBoardPos{}) << "the press was the magic's, not a selection";
    // A zero wait checks the board straight after the press.
    if (magicCase.wait > 0)
        Run(magicCase.wait);
    magicCase.check(*board, before, score);
}

// The five magic indices, 0 to 4.
INSTANTIATE_TEST_SUITE_P(FiveMagics, MagicTest, ::testing::Range(0, 5));

TEST_F(MagicTest, ACarriedMagicGoesBackFullOnARightClickOrAPressWithoutATarget)
{
    CMagicEntity* trident = Magic(0);
    ClickEntity(trident);
    ASSERT_TRUE(trident->selected);
    RightClick();
    EXPECT_FALSE(trident->selected);
    // A right click returns the trident with its full charge of 45.
    EXPECT_EQ(trident->Charge(), 45);

    // A cell under an obstacle holds no item: the trident goes back and the press changes nothing else.
    ClickEntity(trident);
    ASSERT_TRUE(trident->selected);
    const int score = GetGameManager().GetTempData().score;
    // (0, 4) lies under the rock and holds no item. GoMagic still returns true because a magic was
    // carried, and the trident goes back full.
    EXPECT_TRUE(Board()->GoMagic(0, 4));
    EXPECT_FALSE(trident->selected);
    EXPECT_EQ(trident->Charge(), 45);
    ClickEntity(trident);
    EXPECT_TRUE(Board()->GoMagic(-1, 0)) << "nor does a press beside the board";
    // With nothing carried, GoMagic returns false and leaves the press to the board.
    EXPECT_FALSE(Board()->GoMagic(2, 2)) << "with nothing carried the press is an ordinary one";
    EXPECT_EQ(GetGameManager().GetTempData().score, score);

    // Picking up a second magic puts the first one back.
    ClickEntity(trident);
    // Picking up a second magic returns the first with its charge.
    ClickEntity(Magic(1));
    EXPECT_FALSE(trident->selected);
    EXPECT_EQ(trident->Charge(), 45);
    EXPECT_TRUE(Magic(1)->selected);
}

class ChargeTest : public MagicTest {
protected:
    // Slot 1 holds -1, which keeps that magic locked.
    void PrepareTempData(STempData& temp) override { temp.powerupSlots = {40, -1, 53, 0, 0}; }
};

TEST_F(ChargeTest, LifeItemsChargeEveryOpenMagicUpToItsNeedAndALockedOneNever)
{
    CMagicEntity* locked = Magic(1);
    EXPECT_FALSE(locked->enabled);
    ClickEntity(locked);
    EXPECT_FALSE(locked->selected);
    // Each call adds 2 to each open magic in these numbers: 40 reaches 46 and is capped at 45, 53
    // becomes 59, and 0 becomes 6. The locked one stays at -1.
    Board()->OnSecondMagicArrived();
    Board()->OnSecondMagicArrived();
    Board()->OnSecondMagicArrived();
    EXPECT_EQ(Magic(0)->Charge(), 45) << "capped at its need";
    EXPECT_EQ(locked->Charge(), -1);
    EXPECT_EQ(Magic(2)->Charge(), 59);
    EXPECT_EQ(Magic(3)->Charge(), 6);
    float x = 0, y = 0;
    EXPECT_FALSE(Board()->MagicTarget(0, x, y)) << "the player's powerup index opens no magic";

    // A life item still on its way out when the board is stored gives its charge then, not never.
    CItemEntity* life = nullptr;
    // Takes the first item of kind 5 that is not busy, a life item by the comment above.
    for (int r = 0; r < Board()->rows && !life; ++r)
        for (int c = 0; c < Board()->columns && !life; ++c)
            if (CItemEntity* item = Board()->GetItem(c, r); item && item->kind == 5 && !item->IsBusy())
                life = item;
    ASSERT_NE(life, nullptr);
    life->Destroy();
    // Taking a record while the life item is on its way out adds its charge at once, from 6 to 8.
    Board()->GetRecord();
    EXPECT_EQ(Magic(3)->Charge(), 8);
    Run(1.5f);
    EXPECT_EQ(Magic(3)->Charge(), 8) << "and not a second time when it is gone from the board it still flew on";
}

TEST_F(MagicTest, ItemsAMagicHasPaidForAreNotPaidAgainWhileTheyWaitToGo)
{
    CReplaceField* board = Board();
    ClickEntity(Magic(0));
    const int score = Score();
    ClickCell(2, 1);
    // The trident pays its 5 at the press, before its item starts dying.
    EXPECT_EQ(Score(), score + 5);
    CItemEntity* taken = board->GetItem(2, 1);
    ASSERT_NE(taken, nullptr);
    ASSERT_FALSE(taken->dying) << "it goes a moment later";

    // A flame over it inside that moment, and a second magic aimed at it, find nothing to take there.
    auto* flame = new CFlame(2, 1, 'R');
    flame->SetParent(board);
    // The flame is parented to the board and added to the entity manager, which then runs it on
    // its own.
    engine->entities->AddEntity(flame);
    Run(0.05f);
    EXPECT_EQ(Score(), score + 5) << "the flame passed over the item the trident paid for";
    ClickEntity(Magic(3));
    ASSERT_TRUE(Magic(3)->selected);
    ClickCell(2, 1);
    EXPECT_FALSE(Magic(3)->selected);
    // A wrath pressed on the paid-for item finds no target and goes back with its full 81.
    EXPECT_EQ(Magic(3)->Charge(), 81) << "the wrath found no target there and went back full";
    Run(0.4f);
    EXPECT_TRUE(taken->dying);
}

// The trident's item, still waiting to go, is kept out of a record made meanwhile: it has been paid for.
TEST_F(MagicTest, AnItemAMagicHasPaidForIsNotStored)
{
    CReplaceField* board = Board();
    ClickEntity(Magic(0));
    ClickCell(2, 1);
    auto record = std::dynamic_pointer_cast<SMatch3Record>(board->GetRecord());
    ASSERT_NE(record, nullptr);
    // The paid-for item at (2, 1) is left out of the record, while its neighbour at (1, 1) is
    // stored.
    EXPECT_FALSE(record->At(2, 1).hasItem);
    EXPECT_TRUE(record->At(1, 1).hasItem);
}

TEST_F(MagicTest, AFlameBurnsItsRowOneCellAtATimeAndAKillWaitsItsDelay)
{
    CReplaceField* board = Board();
    const int score = Score();
    auto* flame = new CFlame(0, 0, 'R');
    flame->SetParent(board);
    engine->entities->AddEntity(flame);
    Run(0.05f);
    EXPECT_TRUE(board->GetItem(0, 0) == nullptr || board->GetItem(0, 0)->dying);
    // After 0.05 s the first cell has burnt but the far end of the row has not.
    EXPECT_FALSE(board->GetItem(5, 0)->dying) << "the far end burns later";
    EXPECT_EQ(Score(), score + 5);
    Run(2.0f);
    EXPECT_GE(Score(), score + 6 * 5) << "every item of the row burnt";

    Run(1.0f);
    const int beforeLast = Score();
    // A flame starting at the right edge of row 1, heading right, burns only its own cell.
    auto* last = new CFlame(5, 1, 'R');
    last->SetParent(board);
    engine->entities->AddEntity(last);
    Run(0.3f);
    EXPECT_TRUE(board->GetItem(5, 1)->dying);
    EXPECT_FALSE(board->GetItem(4, 1)->dying) << "it burns where it starts and goes no further";
    EXPECT_EQ(Score(), beforeLast + 5);

    CItemEntity* item = board->GetItem(1, 3);
    ASSERT_NE(item, nullptr);
    // The kill comes after a delay of between 0.2 s and 0.4 s: the item is not dying at 0.2 s but
    // is dying at 0.4 s.
    board->KillItemLater(item);
    Run(0.2f);
    EXPECT_FALSE(item->dying);
    Run(0.2f);
    EXPECT_TRUE(item->dying);
}

TEST_F(MagicTest, ACarriedToolAndMagicGoBackIntoTheRecordAndComeBackWithTheBoard)
{
    CReplaceField* board = Board();
    // A reference, so the count is read after GetRecord has put the carried saw back.
    const auto& tempTools = GetGameManager().GetTempData().tools;
    // A count of 1 makes the saw complete, so it can be carried.
    ToolCount(saw) = 1;
    CToolEntity* sawEntity = board->GetToolsPanel()->FindById(saw->id);
    ClickEntity(sawEntity);
    ASSERT_TRUE(sawEntity->selected);
    ClickEntity(Magic(4));
    ASSERT_TRUE(Magic(4)->selected);
    EXPECT_FALSE(sawEntity->selected) << "a magic picked up puts the tool back";
    ClickEntity(sawEntity);
    EXPECT_FALSE(Magic(4)->selected) << "and a tool the magic";
    EXPECT_EQ(Magic(4)->Charge(), 99);
    ASSERT_TRUE(sawEntity->selected);
    // Charge returns a reference, so writing to it sets the stored charge directly.
    Magic(2)->Charge() = 10;

    CBinaryWriter out;
    // Building the record puts the carried saw back, which restores its count to 1.
    ASSERT_TRUE(board->GetRecord()->Save(out));
    EXPECT_FALSE(sawEntity->selected);
    EXPECT_EQ(tempTools[static_cast<size_t>(saw->id)], 1);
    auto loaded = std::make_shared<SMatch3Record>();
    CBinaryReader in(out.Bytes().data(), out.Bytes().size());
    ASSERT_TRUE(loaded->Load(in));

    // Another game meanwhile, then the stored board again.
    GetGameManager().GetTempData().tools.fill(-1);
    // Wiping the tool counts and the charges stands for another game played in between, so
    // whatever returns below can only come from the record.
    GetGameManager().GetTempData().powerupSlots.fill(-1);
    auto* restored = new CReplaceField("Restored", nullptr);
    engine->entities->AddEntity(restored);
    // The fresh board is built only from the loaded record.
    restored->RestoreRecord(loaded);
    Run(3.0f);
    ASSERT_TRUE(restored->IsRunning());
    ASSERT_NE(restored->GetToolsPanel(), nullptr);
    CToolEntity* back = restored->GetToolsPanel()->FindById(saw->id);
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsComplete());
    // The pick, whose count was 0 in the record, comes back with a count of 0.
    EXPECT_EQ(restored->GetToolsPanel()->FindById(pick->id)->Count(), 0);
    EXPECT_EQ(restored->GetMagicPanel()->magics[2]->Charge(), 10);
    EXPECT_EQ(restored->GetMagicPanel()->magics[4]->Charge(), 99);
    EXPECT_EQ(restored->obstacles.size(), 2u);
    restored->Kill();
}

// A trident upgraded beyond any board, as a damaged save may hold it.
class WideTridentTest : public MagicTest {
protected:
    void PrepareTempData(STempData& temp) override
    {
        temp.powerupSlots = {45, -1, -1, -1, -1};
        // The largest int as the trident's depth.
        temp.powerupDepths = {2147483647, 0, 0, 0, 0};
    }
};

TEST_F(WideTridentTest, AnUpgradedTridentTakesItsCrossUpToTheEdgesAndShowsItsReach)
{
    CReplaceField* board = Board();
    ClickEntity(Magic(0));
    ASSERT_TRUE(Magic(0)->selected);
    // Hovering over (0, 0) with the trident carried marks its whole cross as hot: (5, 0) along the
    // row and (0, 3) down the column, while (1, 1) is off the cross.
    Mouse(INPUT_MOUSEMOVE, board->GetAbsX() + 3.0f, board->GetAbsY() + 3.0f);
    EXPECT_TRUE(board->GetCell(5, 0)->hot);
    EXPECT_TRUE(board->GetCell(0, 3)->hot);
    EXPECT_FALSE(board->GetCell(1, 1)->hot);
    const int score = Score();
    ClickCell(0, 0);
    Run(0.4f);
    // Row 0 and column 0 down to the rock: 6 + 3 items.
    EXPECT_EQ(Dying(*board), 9);
    // At 5 points an item, the nine items give 45.
    EXPECT_EQ(Score(), score + 9 * 5);
}

}  // namespace

}  // namespace PlayTest
