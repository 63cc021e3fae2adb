/** @file CToolsPanel.cpp Building, sliding in and reloading the tools panel, and offering, filling and spending tools. */
#include "match3/panels/CToolsPanel.h"

#include "data/SToolInfo.h"
#include "manager/CGameManager.h"
#include "manager/ErrorReport.h"
#include "match3/BoardArt.h"
#include "match3/CMatch3Field.h"
#include "match3/panels/CToolEntity.h"
#include "match3/panels/PanelArt.h"
#include "play/PlayHelpers.h"

#include "Engine/CLog.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/EntityManager.h"

#include <algorithm>

namespace TarnFramework {

using Track = Brannok::CAnimationEffector::Track;

CToolsPanel::CToolsPanel(CMatch3Field* owner) : field(owner) { name = "ToolsPanel"; }

// Formats one log record such as "[Saw]=2; ". MakeTools and Reload join these records into a
// single log line.
std::string CToolsPanel::Entry(const std::string& toolName, int count)
{
    return "[" + toolName + "]=" + std::to_string(count) + "; ";
}

void CToolsPanel::Build()
{
    // Behind the tools and their glow.
    PanelArt::AddSprite(this, "PanelTools", kBackDepth);
    MakeTools();
    // The field is the parent: screen places are turned into the field's frame.
    const float baseX = parent ? parent->GetAbsX() : 0.0f, baseY = parent ? parent->GetAbsY() : 0.0f;
    // The centre starts half a width past the right screen edge, so the panel begins just off
    // screen, and the slide then moves it left by one width. With an 800-wide screen and the field
    // at x 100, startX is 800 + 55 - 100 = 755 and the slide ends at 645, where the panel's right
    // edge sits on the screen edge.
    const float startX = PlayHelpers::ScreenWidth() + kWidth / 2 - baseX;
    SetPosition(startX, PlayHelpers::ScreenHeight() / 2 - baseY);
    if (Brannok::CAnimationEffector* keys = BoardArt::Animate(slide, this)) {
        keys->AddKey(Track::kTrackX, 0.0f, startX);
        keys->AddKey(Track::kTrackX, kSlideTime, startX - kWidth);
        BoardArt::Start(slide);
    }
    // If slide is still empty after the attempt, nothing would ever finish, so the panel counts as
    // slid in at once.
    if (!slide)
        slidIn = true;
}

void CToolsPanel::Update(float dt)
{
    CEntity::Update(dt);
    // Once the slide is done, the effector is dropped and slidIn stays true, so this check never
    // passes again.
    if (!slidIn && BoardArt::IsDone(slide)) {
        BoardArt::Drop(slide);
        slidIn = true;
    }
}

void CToolsPanel::MakeTools()
{
    CGameManager& manager = GetGameManager();
    const auto& counts = manager.GetTempData().tools;
    std::string log;
    // Ids stop at the smaller of the known tools and the saved counts, so no id reads past the
    // temp data. A count of -1 means not owned, and such a tool gets no entity.
    const int known = std::min(manager.GetToolCount(), static_cast<int>(counts.size()));
    for (int id = 0; id < known; ++id) {
        auto info = manager.GetTool(id);
        const int count = counts[static_cast<size_t>(id)];
        if (!info || count == -1)
            continue;
        Brannok::EntityManager* entities = GetManager();
        if (!entities)
            continue;
        auto& tool = entities->Create<CToolEntity>(id, this, info);
        tool.SetParent(this);
        // Tools stack downward in the order they are made, so owned tools close up with no gaps:
        // the third one made sits at y = 2 * 72 - 100 = 44.
        tool.SetPosition(kToolX, static_cast<float>(tools.size()) * kToolStep + kFirstToolY);
        tool.SetDepth(1.0f);
        // Build comes after creation and SetParent, because the tool's glow and tooltip need the
        // entity manager.
        tool.Build();
        tools.emplace_back(&tool);
        log += Entry(info->name, count);
    }
    if (!log.empty())
        Brannok::GetLog().Info(log);
}

void CToolsPanel::Reload()
{
    CGameManager& manager = GetGameManager();
    std::string log = "Before reload: ";
    for (int id = 0; id < manager.GetToolCount() && id < kToolCount; ++id)
        if (auto info = manager.GetTool(id); info && manager.GetTempData().tools[static_cast<size_t>(id)] != -1)
            log += Entry(info->name, manager.GetTempData().tools[static_cast<size_t>(id)]);
    Brannok::GetLog().Info(log);
    // Tools() hands back a separate vector, so killing each entity here does not disturb the list
    // being walked. The handles are cleared only afterwards.
    for (CToolEntity* tool : Tools()) {
        // A carried tool that stays owned goes back whole: rebuilding must not spend it.
        if (tool->selected && tool->Count() != -1)
            tool->Deselect(false);
        tool->Kill();
    }
    tools.clear();
    MakeTools();
}

void CToolsPanel::AddTool(const std::string& toolName)
{
    CGameManager& manager = GetGameManager();
    for (int id = 0; id < manager.GetToolCount(); ++id) {
        auto info = manager.GetTool(id);
        if (!info || info->name != toolName)
            continue;
        // Such an id ends the search and falls through to the same error report as an unknown
        // name.
        if (id >= kToolCount)
            break;  // beyond what a save can hold
        int32_t& count = manager.GetTempData().tools[static_cast<size_t>(id)];
        // Only an unowned tool (-1) changes, to 0 parts, and the panel is rebuilt. A tool already
        // owned keeps its parts and no reload happens.
        if (count == -1) {
            count = 0;
            Brannok::GetLog().Info(Entry(toolName, count));
            Reload();
        }
        return;
    }
    ReportError("Try add non-existent tool", "tool_name", toolName);
}

void CToolsPanel::UpgradeTool(int toolId)
{
    CToolEntity* tool = FindById(toolId);
    if (!tool) {
        ReportError("Invalid tool ID", "toolId", toolId);
        return;
    }
    // A complete tool has no picture for a further part; its count stays at the parts it has.
    int32_t& count = tool->Count();
    // A count under partsNeeded grows by one, with -1 taken as 0 first: -1 becomes 1, 2 of 3
    // becomes 3, and 3 of 3 stays 3.
    if (count < tool->partsNeeded)
        count = std::max(count, 0) + 1;
}

void CToolsPanel::Consume(int toolId)
{
    CToolEntity* tool = FindById(toolId);
    // This is read before Reload kills the entity. Afterwards, this flag alone tells whether a
    // carried tool had hidden the system cursor.
    const bool carried = tool && tool->selected;
    auto& counts = GetGameManager().GetTempData().tools;
    if (toolId >= 0 && toolId < static_cast<int>(counts.size()))
        counts[static_cast<size_t>(toolId)] = -1;
    Reload();
    if (carried)
        PanelArt::ShowSystemCursor(true);
}

void CToolsPanel::ConsumeByTarget(const std::string& targetName)
{
    for (CToolEntity* tool : Tools()) {
        if (tool->info && tool->info->targetName == targetName) {
            Consume(tool->id);
            // Only the first match is spent. Returning at once matters, because Consume's reload
            // has killed every tool the remaining pointers refer to.
            return;
        }
    }
}

bool CToolsPanel::GetToolPosition(int toolId, hgeVector& point) const
{
    CToolEntity* tool = FindById(toolId);
    if (!tool) {
        ReportError("Invalid tool ID", "toolId", toolId);
        return false;
    }
    point = hgeVector(tool->GetAbsX(), tool->GetAbsY());
    return true;
}

int CToolsPanel::FindByName(const std::string& toolName) const
{
    // Unlike FindById, this also finds tools that are not owned. It returns -1 when no tool has
    // the name.
    for (const auto& tool : tools)
        if (tool && tool->info && tool->info->name == toolName)
            return tool->id;
    return -1;
}

CToolEntity* CToolsPanel::FindById(int toolId) const
{
    // Only owned tools match, so an id that is present in the panel but not owned gives null.
    for (const auto& tool : tools)
        if (tool && tool->owned && tool->id == toolId)
            return tool.Get();
    return nullptr;
}

CToolEntity* CToolsPanel::SelectedTool() const
{
    for (const auto& tool : tools)
        if (tool && tool->owned && tool->selected)
            return tool.Get();
    return nullptr;
}

bool CToolsPanel::AnyComplete() const
{
    return std::any_of(tools.begin(), tools.end(), [](const auto& tool) { return tool && tool->IsComplete(); });
}

std::vector<CToolEntity*> CToolsPanel::Tools() const { return Brannok::GetAll(tools); }

void CToolsPanel::OnToolPressed(const std::string& toolName)
{
    if (field)
        field->OnToolPressed(toolName);
}

// This is false when the field handle is empty or the field is not running.
bool CToolsPanel::MayUseTools() { return field && field->IsRunning(); }

}  // namespace TarnFramework
