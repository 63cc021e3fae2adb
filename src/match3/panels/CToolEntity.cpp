/** @file CToolEntity.cpp Drawing a tool's parts, picking it up and putting it back, and its glow once complete. */
#include "match3/panels/CToolEntity.h"

#include "data/SToolInfo.h"
#include "entities/CParticleSystemEntity.h"
#include "entities/CTextEntityEx.h"
#include "fields/CArtefactEntity.h"
#include "fields/TypeContent.h"
#include "manager/CGameManager.h"
#include "match3/BoardArt.h"
#include "match3/panels/CToolListener.h"
#include "match3/panels/PanelArt.h"
#include "play/PlayHelpers.h"

#include "Engine/CSpriteEntity.h"

#include <algorithm>

namespace TarnFramework {

namespace {

// Behind the tool, in front of the panel's picture (the panel's background lies 3 behind the panel).
constexpr float kGlowDepth = -2.0f;
constexpr float kCursorDepth = 130.0f;
constexpr float kPopDepth = 10.0f;
constexpr float kTooltipDepth = 100.0f;
constexpr float kTooltipDx = 20.0f, kTooltipDy = 27.0f;

}  // namespace

CToolEntity::CToolEntity(int toolId, CToolListener* toolListener, std::shared_ptr<SToolInfo> toolInfo)
    : id(toolId), listener(toolListener), info(std::move(toolInfo))
{
    // A tool counts as owned unless its count slot holds -1; it needs as many parts as it has
    // sprite names, 0 without info.
    owned = Count() != -1;
    partsNeeded = info ? static_cast<int>(info->spriteNames.size()) : 0;
    if (info)
        name = info->name;
    SetRect(kSize, kSize);
}

CToolEntity::~CToolEntity()
{
    // Gone while carried (the panel was rebuilt or the level closed): the pointer must come back.
    if (selected)
        PanelArt::ShowSystemCursor(true);
}

int32_t& CToolEntity::Count()
{
    auto& tools = GetGameManager().GetTempData().tools;
    // An id outside the temp data's tool counts uses the scratch member instead.
    return id >= 0 && id < static_cast<int>(tools.size()) ? tools[static_cast<size_t>(id)] : scratch;
}

int32_t CToolEntity::Count() const { return const_cast<CToolEntity*>(this)->Count(); }

int CToolEntity::ShownCount() const
{
    int flying = 0;
    for (const CArtefactEntity* part : CArtefactEntity::InFlight())
        flying += part->content == CONTENT_TOOL && info && part->toolName == info->name ? 1 : 0;
    return std::clamp(Count() - flying, 0, partsNeeded);
}

void CToolEntity::Build()
{
    readyGlow = PanelArt::ReadyGlow(this, kGlowDepth);
    tooltip = MakeText("Main", info ? PlayHelpers::Text(info->visibleName) : std::string());
    if (tooltip) {
        tooltip->SetParent(this);
        tooltip->SetDepth(kTooltipDepth);
        tooltip->SetVisible(false);
    }
    Sync();
}

// Shows what the count says without any fanfare: the tool was like this before.
void CToolEntity::Sync()
{
    // The shown count is taken as it stands, so Update does not play a fill sound or completion
    // pop for it.
    lastShown = ShownCount();
    // The glow is on only for an owned, uncarried, complete tool with a count of at least 0.
    PanelArt::ShowGlow(readyGlow.Get(), owned && !selected && Count() >= 0 && IsComplete());
}

void CToolEntity::Completed()
{
    PanelArt::Shock(this, 0.0f, 0.0f, kPopDepth, 5.0f, 0.5f, 0.3f, 0.6f);
    PlayHelpers::PlaySound("MagicAct");
    PanelArt::ShowGlow(readyGlow.Get(), true);
}

void CToolEntity::Update(float dt)
{
    SetRect(kSize, kSize);
    CGUIEntity::Update(dt);
    if (owned && !selected) {
        const int shown = ShownCount();
        // Each part that lands plays the fill sound; the one that first reaches partsNeeded also
        // pops and lights the glow.
        if (shown > lastShown) {
            PlayHelpers::PlaySound("MagicFill");
            if (shown >= partsNeeded && lastShown < partsNeeded)
                Completed();
        }
        lastShown = shown;
    }
    HGE* system = Hge();
    // A right click while carrying puts the tool back and shows the system cursor.
    if (selected && system && system->Input_KeyDown(HGEK_RBUTTON))
        Deselect(false);
    FollowPointer();
}

void CToolEntity::FollowPointer()
{
    const float mx = MouseX(), my = MouseY();
    if (cursor)
        cursor->SetPosition(mx - GetAbsX(), my - GetAbsY());
    if (!tooltip)
        return;
    // Unlike a magic, the tooltip shows over the tool whether or not it is owned.
    const bool over = HitTest(mx, my);
    tooltip->SetVisible(over);
    if (over)
        tooltip->SetPosition(mx + kTooltipDx - GetAbsX(), my + kTooltipDy - GetAbsY());
}

void CToolEntity::Render()
{
    if (!owned || !info)
        return;
    const float alpha = GetAbsAlpha();
    const float px = GetAbsX(), py = GetAbsY();
    // The outline is always drawn; a complete uncarried tool adds its full picture, otherwise one
    // sprite per shown part in order.
    BoardArt::Draw(BoardArt::Sprite(info->outlineSpriteName), px, py, 0.0f, 1.0f, alpha);
    const int shown = ShownCount();
    if (shown >= partsNeeded && !selected) {
        BoardArt::Draw(BoardArt::Sprite(info->fullSpriteName), px, py, 0.0f, 1.0f, alpha);
        return;
    }
    // While carried only the outline stays on the panel.
    for (int part = 0; part < shown && !selected; ++part)
        BoardArt::Draw(BoardArt::Sprite(info->spriteNames[static_cast<size_t>(part)]), px, py, 0.0f, 1.0f, alpha);
}

void CToolEntity::OnLeftButton(bool down)
{
    if (!owned || !listener || !listener->MayUseTools())
        return;
    // An incomplete tool that is not carried ignores the press and tells the listener nothing.
    if (!IsComplete() && !selected)
        return;
    if (down) {
        if (selected) {
            Deselect(false);
        } else {
            // Spent while it is carried: a save made now cannot keep a second copy.
            Count() = 0;
            Select();
        }
    }
    // The listener hears every press and release that got past the checks above.
    listener->OnToolPressed(name);
}

void CToolEntity::Select()
{
    if (selected)
        return;
    selected = true;
    PanelArt::ShowGlow(readyGlow.Get(), false);
    // The carried picture is the tool's full sprite, made a child of this entity at cursor depth.
    Brannok::CSpriteEntity* carried = PanelArt::AddSprite(this, info ? info->fullSpriteName : std::string(), kCursorDepth);
    cursor = carried;
    if (carried) {
        // The same halo as a carried magic: what the pointer holds is plain at a glance.
        PanelArt::ShowGlow(PanelArt::ReadyGlow(carried, -0.5f), true);
        if (CParticleSystemEntity* trail = MakeParticleEntity("Part01", "data\\Particle\\trail02.psi ")) {
            trail->SetParent(carried);
            trail->SetDepth(-1.0f);
            trail->StartEmitting(0.0f);
        }
    }
    FollowPointer();
    PanelArt::ShowSystemCursor(false);
}

void CToolEntity::Deselect(bool keepCursorHidden)
{
    // An uncarried or unowned tool has nothing to put back.
    if (!selected || !owned)
        return;
    selected = false;
    if (cursor) {
        cursor->Kill();
        cursor = nullptr;
    }
    // The count was zeroed at pick-up; putting the tool back makes it complete again before Sync
    // redraws its glow.
    Count() = partsNeeded;
    Sync();
    if (!keepCursorHidden)
        PanelArt::ShowSystemCursor(true);
}

}  // namespace TarnFramework
