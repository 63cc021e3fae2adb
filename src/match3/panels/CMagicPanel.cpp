/** @file CMagicPanel.cpp Building and sliding in the magic panel, and charging its magics from the board. */
#include "match3/panels/CMagicPanel.h"

#include "manager/CGameManager.h"
#include "match3/BoardArt.h"
#include "match3/CMatch3Field.h"
#include "match3/panels/CMagicEntity.h"
#include "match3/panels/PanelArt.h"
#include "play/PlayHelpers.h"

#include "Engine/Effectors/CAnimationEffector.h"

#include <array>

namespace TarnFramework {

using Track = Brannok::CAnimationEffector::Track;

namespace {

struct SMagicKind {
    const char* name;
    int chargeNeeded;
};

constexpr std::array<SMagicKind, CMagicPanel::kMagics> kKinds = {{
    {"MAGIC_TRIDENT", 45},
    {"MAGIC_FORTUNE_SMILE", 54},
    {"MAGIC_CLOCK", 72},
    {"MAGIC_WRATH", 81},
    {"MAGIC_TSUNAMI", 99},
}};

constexpr float kMagicX = -4.0f;
constexpr float kMagicStep = 70.0f;
constexpr float kFirstMagicY = -147.0f;

}  // namespace

CMagicPanel::CMagicPanel(CMatch3Field* owner) : field(owner) { name = "MagicPanel"; }

void CMagicPanel::Build()
{
    // Behind the magics and their glow.
    PanelArt::AddSprite(this, "PanelMagic", kBackDepth);
    CGameManager& manager = GetGameManager();
    for (int i = 0; i < kMagics; ++i) {
        const SMagicKind& kind = kKinds[static_cast<size_t>(i)];
        auto* magic = new CMagicEntity(i, kind.name, this, manager.GetPowerupToken(i + 1), kind.chargeNeeded);
        magic->SetParent(this);
        magic->SetPosition(kMagicX, static_cast<float>(i) * kMagicStep + kFirstMagicY);
        magic->SetDepth(-1.0f);
        if (!PlayHelpers::Adopt(magic))
            continue;
        magic->Build();
        magics.push_back(magic);
    }
    const float baseX = parent ? parent->GetAbsX() : 0.0f, baseY = parent ? parent->GetAbsY() : 0.0f;
    const float startX = -kWidth / 2 - baseX;
    SetPosition(startX, PlayHelpers::ScreenHeight() / 2 - baseY);
    slide = BoardArt::NewAnimation(this);
    slide->AddKey(Track::kTrackX, 0.0f, startX);
    slide->AddKey(Track::kTrackX, kSlideTime, startX + kWidth);
    BoardArt::Start(slide);
    if (!slide)
        slidIn = true;
}

void CMagicPanel::Update(float dt)
{
    CEntity::Update(dt);
    if (!slidIn && BoardArt::IsDone(slide)) {
        BoardArt::Drop(slide);
        slidIn = true;
    }
}

CMagicEntity* CMagicPanel::SelectedMagic() const
{
    for (CMagicEntity* magic : magics)
        if (magic->enabled && magic->selected)
            return magic;
    return nullptr;
}

bool CMagicPanel::WhereCanTokenGo(int tokenIndex, float& x, float& y) const
{
    for (CMagicEntity* magic : magics) {
        if (magic->enabled && magic->index + 1 == tokenIndex && !magic->IsFull()) {
            x = magic->GetAbsX();
            y = magic->GetAbsY();
            return true;
        }
    }
    return false;
}

void CMagicPanel::AddChargeToSlot(int tokenIndex)
{
    for (CMagicEntity* magic : magics)
        if (magic->index + 1 == tokenIndex)
            magic->AddCharge(kPowerupCharge);
}

void CMagicPanel::AddChargeToAll(int amount)
{
    for (CMagicEntity* magic : magics)
        magic->AddCharge(amount);
}

void CMagicPanel::PutBackAll(bool showCursor)
{
    for (CMagicEntity* magic : magics)
        if (magic->enabled && magic->selected)
            magic->PutBack(showCursor);
}

void CMagicPanel::OnMagicPressed(const std::string& magicName)
{
    if (field)
        field->OnMagicPressed(magicName);
}

bool CMagicPanel::MayUseMagics() { return field && field->IsRunning(); }

}  // namespace TarnFramework
