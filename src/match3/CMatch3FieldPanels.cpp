/** @file CMatch3FieldPanels.cpp The board's side of the tools and magic panels: making them, carrying, aiming and paying. */
#include "match3/CMatch3Field.h"

#include "data/SObstacleInfo.h"
#include "data/SToolInfo.h"
#include "fields/CArtefactEntity.h"
#include "fields/TypeContent.h"
#include "manager/ErrorReport.h"
#include "hud/CTopPanel.h"
#include "manager/CGameManager.h"
#include "match3/CCellEntity.h"
#include "match3/CItemEntity.h"
#include "match3/CMatch3Rules.h"
#include "match3/CObstacleEntity.h"
#include "match3/CStoneEntity.h"
#include "match3/panels/CKillItemEffector.h"
#include "match3/panels/CMagicEffects.h"
#include "match3/panels/CMagicEntity.h"
#include "match3/panels/CMagicPanel.h"
#include "match3/panels/CToolEntity.h"
#include "match3/panels/CToolsPanel.h"
#include "play/PlayHelpers.h"
#include "profiles/SPlayerInfo.h"

#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/EntityManager.h"
#include "hge.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

namespace {

// Depth given to both panels.
constexpr float kPanelDepth = 4.0f;
// Where the tools panel stands at the right of the board, for a board without one.
constexpr float kToolPanelX = 740.0f, kToolPanelY = 420.0f;
// GetKind value of the swap board. Other kinds get no goal tools in the panel and a plain part
// flight.
constexpr int kSwapKind = 1;

// The current player's powerup token index, or 0 when there is no player.
int CurrentPowerupIndex()
{
    auto player = GetGameManager().GetCurrentPlayer();
    return player ? player->tokenIndex[RES_POWERUP] : 0;
}

}  // namespace

CMagicPanel* CMatch3Field::GetMagicPanel() const { return magicPanel.Get(); }
CToolsPanel* CMatch3Field::GetToolsPanel() const { return toolsPanel.Get(); }

// A panel whose handle is already set is kept, so a second call makes no new panel. The tools
// panel then offers each tool a stone holds, on the swap board also the tools that goals hold, and
// the level's named tools.
void CMatch3Field::MakePanels()
{
    Brannok::EntityManager* manager = GetManager();
    auto make = [this, manager]<class Panel>(Brannok::Handle<Panel>& kept) {
        if (kept || !manager)
            return;
        auto& panel = manager->Create<Panel>(this);
        panel.SetParent(this);
        panel.SetDepth(kPanelDepth);
        kept = &panel;
        panel.Build();
    };
    make(magicPanel);
    make(toolsPanel);
    if (!toolsPanel)
        return;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (CStoneEntity* stone = GetStone(c, r); stone && stone->contentId == CONTENT_TOOL)
                toolsPanel->AddTool(stone->contentName);
    if (GetKind() == kSwapKind) {
        for (int goal = 0; goal < kGoals; ++goal)
            if (goalContents[static_cast<size_t>(goal)] == CONTENT_TOOL)
                toolsPanel->AddTool(goalNames[static_cast<size_t>(goal)]);
    }
    for (const std::string& toolName : toolNames)
        toolsPanel->AddTool(toolName);
}

// Writes one log line of "[name]=count; " pairs; tools with a count of -1 are left out.
void CMatch3Field::LogTools(const std::string& heading) const
{
    CGameManager& manager = GetGameManager();
    std::string text = heading;
    const auto& counts = manager.GetTempData().tools;
    for (int id = 0; id < manager.GetToolCount() && id < static_cast<int>(counts.size()); ++id)
        if (auto tool = manager.GetTool(id); tool && counts[static_cast<size_t>(id)] != -1)
            text += "[" + tool->name + "]=" + std::to_string(counts[static_cast<size_t>(id)]) + "; ";
    Brannok::GetLog().Info(text);
}

// Runs the base pause, then puts back every carried magic.
void CMatch3Field::Pause()
{
    CFieldScreen::Pause();
    if (magicPanel)
        magicPanel->PutBackAll(true);
}

// While the first magic (the trident) is carried and a mouse button is held, every hot mark is
// cleared and only the cell under the pointer becomes hot. For example, a pointer 74 px right of
// the board gives trunc((74 + 25) / 50) = 1, and one 24 px right gives 0.
void CMatch3Field::AimMagic()
{
    if (!magicPanel || magicPanel->magics.empty())
        return;
    CMagicEntity* trident = magicPanel->magics.front().Get();
    HGE* system = PlayHelpers::System();
    if (!trident || !trident->enabled || !trident->selected || !system)
        return;
    if (!system->Input_KeyDown(HGEK_LBUTTON) && !system->Input_KeyDown(HGEK_RBUTTON))
        return;
    float mx = 0, my = 0;
    system->Input_GetMousePos(&mx, &my);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c)
            if (CCellEntity* cell = GetCell(c, r))
                cell->hot = false;
    const int c = static_cast<int>(std::trunc((mx - GetAbsX() + 25.0f) / 50.0f));
    const int r = static_cast<int>(std::trunc((my - GetAbsY() + 25.0f) / 50.0f));
    if (CCellEntity* cell = GetCell(c, r))
        cell->hot = true;
}

// Marks hot each regular cell within Level() steps along the row and column of (c, r), the centre
// included. Earlier marks are not cleared here. Level 2 at (4, 4) covers columns 2 to 6 of row 4
// and rows 2 to 6 of column 4.
void CMatch3Field::MarkTridentReach(int c, int r)
{
    if (!magicPanel || magicPanel->magics.empty())
        return;
    CMagicEntity* trident = magicPanel->magics.front().Get();
    if (!trident || !trident->enabled || !trident->selected || !CMatch3Rules::IsRegular(*this, c, r))
        return;
    const int reach = trident->Level();
    for (int d = -reach; d <= reach; ++d) {
        for (const SBoardPos p : {SBoardPos{c + d, r}, SBoardPos{c, r + d}}) {
            if (CCellEntity* cell = GetCell(p.column, p.row); cell && CMatch3Rules::IsRegular(*this, p.column, p.row))
                cell->hot = true;
        }
    }
}

// The magic index is ignored; the slot of the current powerup token decides.
bool CMatch3Field::MagicTarget(int, float& x, float& y)
{
    return magicPanel && magicPanel->WhereCanTokenGo(CurrentPowerupIndex(), x, y);
}

void CMatch3Field::OnMagicArrived(int)
{
    if (magicPanel)
        magicPanel->AddChargeToSlot(CurrentPowerupIndex());
}

// Adds kLifeCharge to every slot.
void CMatch3Field::OnSecondMagicArrived()
{
    if (magicPanel)
        magicPanel->AddChargeToAll(CMagicPanel::kLifeCharge);
}

bool CMatch3Field::ToolSelected() const { return toolsPanel && toolsPanel->SelectedTool(); }

// The tool's Deselect is given the inverse of showCursor, while PutBackAll takes it as is.
void CMatch3Field::PutBackToolAndMagic(bool showCursor)
{
    if (toolsPanel) {
        if (CToolEntity* tool = toolsPanel->SelectedTool())
            tool->Deselect(!showCursor);
    }
    if (magicPanel)
        magicPanel->PutBackAll(showCursor);
}

// Every other owned and selected tool is deselected. Once a tool is selected, a carried magic goes
// back, so a tool and a magic are not carried together after this.
void CMatch3Field::OnToolPressed(const std::string& toolName)
{
    if (!toolsPanel)
        return;
    for (CToolEntity* tool : toolsPanel->Tools())
        if (tool->owned && tool->selected && tool->name != toolName)
            tool->Deselect(true);
    if (ToolSelected() && magicPanel && magicPanel->SelectedMagic())
        magicPanel->PutBackAll(false);
}

// Mirrors OnToolPressed: other selected magics go back, and a carried tool is deselected once a
// magic is selected.
void CMatch3Field::OnMagicPressed(const std::string& magicName)
{
    if (!magicPanel)
        return;
    for (const auto& magic : magicPanel->magics)
        if (magic && magic->enabled && magic->selected && magic->GetName() != magicName)
            magic->PutBack(false);
    if (magicPanel->SelectedMagic() && toolsPanel) {
        if (CToolEntity* tool = toolsPanel->SelectedTool())
            tool->Deselect(true);
    }
}

// Only a selected tool whose target name matches the obstacle acts. Its id is read before the
// removal, and the tool is consumed only if the removal succeeds.
void CMatch3Field::OnObstaclePressed(const std::string& obstacleName, const CObstacleEntity* pressed)
{
    CToolEntity* tool = toolsPanel ? toolsPanel->SelectedTool() : nullptr;
    if (!tool || !tool->info || tool->info->targetName != obstacleName)
        return;
    const int id = tool->id;
    if (!RemoveObstacle(obstacleName, pressed))
        return;
    toolsPanel->Consume(id);
    PlayHelpers::PlaySound("ToolUse");
}

// Returns true whenever a magic is carried. A failed apply puts the magic back; a successful one
// only drops its selection.
bool CMatch3Field::GoMagic(int c, int r)
{
    CMagicEntity* magic = magicPanel ? magicPanel->SelectedMagic() : nullptr;
    if (!magic)
        return false;
    if (!CMagicEffects::Apply(*this, *magicPanel, *magic, c, r)) {
        magic->PutBack(true);
        return true;
    }
    magic->Select(false);
    return true;
}

// The score always rises by count times pointsEach. Resources are paid only for coin, coral and
// jewel kinds whose token is worth something. The sum is taken in 64 bits and clamped to
// 0..kMaxResource: a counter of 90 plus 3 items at res 5 gives 105.
void CMatch3Field::PayForMagic(int kind, int count, int pointsEach)
{
    CGameManager& manager = GetGameManager();
    manager.AddScore(count * pointsEach);
    if (kind < RES_COIN || kind > RES_JEWEL)
        return;
    auto token = manager.GetCurrToken(static_cast<RES_TYPE>(kind));
    if (!token || token->res == 0)
        return;
    STempData& temp = manager.GetTempData();
    int32_t& counter = kind == RES_COIN ? temp.coins : kind == RES_CORAL ? temp.corals : temp.jewels;
    const int64_t paid = int64_t{counter} + int64_t{count} * token->res;
    counter = static_cast<int32_t>(std::clamp<int64_t>(paid, 0, CGameManager::kMaxResource));
    CTopPanel::RefreshAll();
}

// The picture is the part at the count before this call, clamped to the last part. The count rises
// by one until it equals the number of parts. With 4 parts, a count of 1 shows part 1 and becomes
// 2, and a count of 4 stays 4 and shows part 3. A count of -1 shows part 0 and becomes 1.
std::string CMatch3Field::TakeToolPart(const SToolInfo& tool)
{
    if (toolsPanel)
        toolsPanel->AddTool(tool.name);
    auto& counts = GetGameManager().GetTempData().tools;
    // A tool id outside the temp counts changes no count and shows the full picture.
    if (tool.id < 0 || tool.id >= static_cast<int>(counts.size()))
        return tool.fullSpriteName;
    int32_t& count = counts[static_cast<size_t>(tool.id)];
    const int parts = static_cast<int>(tool.spriteNames.size());
    const int shown = std::clamp(count, 0, std::max(0, parts - 1));
    if (count < parts)
        count = std::max(count, 0) + 1;
    return tool.spriteNames.empty() ? tool.fullSpriteName : tool.spriteNames[static_cast<size_t>(shown)];
}

// Non-tool contents get only the base release. For a tool, a negative index takes the name from
// the source stone's content, and indices 0 to 2 take the goal's name. Any other index leaves the
// name empty.
CArtefactEntity* CMatch3Field::AnalysisContent(const Brannok::CEntity& source, int content, int index)
{
    CArtefactEntity* released = CFieldScreen::AnalysisContent(source, content, index);
    if (content != CONTENT_TOOL)
        return released;
    std::string toolName;
    if (index < 0) {
        if (const auto* stone = dynamic_cast<const CStoneEntity*>(&source))
            toolName = stone->contentName;
    } else if (index < kGoals) {
        toolName = goalNames[static_cast<size_t>(index)];
    }
    CGameManager& manager = GetGameManager();
    std::shared_ptr<SToolInfo> tool;
    for (int id = 0; id < manager.GetToolCount() && !tool; ++id)
        if (auto candidate = manager.GetTool(id); candidate && candidate->name == toolName)
            tool = candidate;
    // A name cut short by an old record, or one the data no longer has: nothing to deliver.
    if (!tool || tool->id < 0 || tool->id >= kToolCount) {
        ReportError("Non-existent tool", "name", toolName);
        return released;
    }
    if (skipped)
        for (const auto& obstacle : obstacles)
            if (obstacle && obstacle->name == tool->targetName)
                return released;  // the skip uses this tool up on that obstacle
    // The part is counted at once, so a record made while it flies keeps it; the flight only shows it.
    const std::string picture = TakeToolPart(*tool);
    // The part flies from the source's place to the tool's slot in the panel.
    auto* part = new CArtefactEntity(hgeVector(source.GetAbsX(), source.GetAbsY()), ToolPartTarget(tool->id),
                                     CONTENT_TOOL, picture, nullptr, toolName);
    if (!PlayHelpers::Adopt(part))
        return nullptr;
    // The swap board draws the part's way with a trail; the click board lets it fly plain.
    if (GetKind() == kSwapKind)
        part->Launch("Part01", "data\\Particle\\trail02.psi ");
    else
        part->Launch({}, {});
    return part;
}

// The fixed right-hand spot is used when there is no panel; with one, the panel may replace it.
hgeVector CMatch3Field::ToolPartTarget(int toolId) const
{
    hgeVector target(kToolPanelX, kToolPanelY);
    if (toolsPanel)
        toolsPanel->GetToolPosition(toolId, target);
    return target;
}

// Points at the first listed obstacle and at the tool whose target it is, or else at the first
// complete tool.
bool CMatch3Field::ToolHelpPoints(hgeVector& obstacle, hgeVector& tool) const
{
    const CObstacleEntity* first = obstacles.empty() ? nullptr : obstacles.front().Get();
    if (!toolsPanel || !toolsPanel->AnyComplete() || !first)
        return false;
    const CToolEntity* pointed = nullptr;
    const std::vector<CToolEntity*> tools = toolsPanel->Tools();
    for (const CToolEntity* candidate : tools)
        if (!pointed && candidate->info && candidate->info->targetName == first->name)
            pointed = candidate;
    for (const CToolEntity* candidate : tools)
        if (!pointed && candidate->IsComplete())
            pointed = candidate;
    obstacle = hgeVector(first->GetAbsX(), first->GetAbsY());
    tool = hgeVector(pointed->GetAbsX(), pointed->GetAbsY());
    return true;
}

bool CMatch3Field::PanelHelpPoints(hgeVector& tools, hgeVector& magic) const
{
    if (!toolsPanel || !magicPanel)
        return false;
    tools = hgeVector(toolsPanel->GetAbsX(), toolsPanel->GetAbsY());
    magic = hgeVector(magicPanel->GetAbsX(), magicPanel->GetAbsY());
    return true;
}

// Only a match-3 field has anything to put back; other fields are left as they are.
void CMatch3Field::PutBackBeforePress(CFieldScreen& field)
{
    if (auto* board = dynamic_cast<CMatch3Field*>(&field))
        board->PutBackToolAndMagic(true);
}

// With 12 s used, giving back 20 leaves 0.
void CMatch3Field::GiveTimeBack(float seconds) { timeUsed = std::max(0.0f, timeUsed - seconds); }

// The item is marked doomed at once, so IsBusy and the record treat it as gone, while a kill
// effector attached to the item removes it later.
void CMatch3Field::KillItemLater(CItemEntity* item)
{
    if (!item)
        return;
    item->doomed = true;
    auto* kill = new CKillItemEffector();
    kill->SetParent(item);
    PlayHelpers::AdoptEntity(kill);
}

}  // namespace TarnFramework
