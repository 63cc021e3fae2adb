/** @file CMagicPanel.cpp Building and sliding in the magic panel, and charging its magics from the board. */
#include "match3/panels/CMagicPanel.h"

#include "manager/CGameManager.h"
#include "match3/BoardArt.h"
#include "match3/CMatch3Field.h"
#include "match3/panels/CMagicEntity.h"
#include "match3/panels/PanelArt.h"
#include "play/PlayHelpers.h"

#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/EntityManager.h"

#include <array>

namespace TarnFramework {

using Track = Brannok::CAnimationEffector::Track;

namespace {

struct SMagicKind {
    const char* name;
    int chargeNeeded;
};

// Magic i takes powerup token i + 1 and needs the listed charge; the order here is the order of
// the balls from top to bottom.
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
    Brannok::EntityManager* entities = GetManager();
    for (int i = 0; i < kMagics && entities; ++i) {
        const SMagicKind& kind = kKinds[static_cast<size_t>(i)];
        // Each magic gets this panel as its listener, so presses reach the field through
        // OnMagicPressed.
        auto& magic = entities->Create<CMagicEntity>(i, kind.name, this, manager.GetPowerupToken(i + 1),
                                                     kind.chargeNeeded);
        magic.SetParent(this);
        // Balls are 70 apart from y -147: the first at -147, the fifth at 133.
        magic.SetPosition(kMagicX, static_cast<float>(i) * kMagicStep + kFirstMagicY);
        magic.SetDepth(-1.0f);
        magic.Build();
        magics.emplace_back(&magic);
    }
    const float baseX = parent ? parent->GetAbsX() : 0.0f, baseY = parent ? parent->GetAbsY() : 0.0f;
    // The panel starts half its width left of the screen's edge in its parent's space, vertically
    // centred on the screen.
    const float startX = -kWidth / 2 - baseX;
    SetPosition(startX, PlayHelpers::ScreenHeight() / 2 - baseY);
    if (Brannok::CAnimationEffector* keys = BoardArt::Animate(slide, this)) {
        keys->AddKey(Track::kTrackX, 0.0f, startX);
        // The slide moves it right by its full width over 1.1 seconds.
        keys->AddKey(Track::kTrackX, kSlideTime, startX + kWidth);
        BoardArt::Start(slide);
    }
    // With no slide animation the panel counts as in place at once.
    if (!slide)
        slidIn = true;
}

void CMagicPanel::Update(float dt)
{
    CEntity::Update(dt);
    // Once the slide ends it is dropped and the panel reports itself slid in.
    if (!slidIn && BoardArt::IsDone(slide)) {
        BoardArt::Drop(slide);
        slidIn = true;
    }
}

CMagicEntity* CMagicPanel::SelectedMagic() const
{
    for (const auto& magic : magics)
        if (magic && magic->enabled && magic->selected)
            return magic.Get();
    return nullptr;
}

bool CMagicPanel::WhereCanTokenGo(int tokenIndex, float& x, float& y) const
{
    for (const auto& magic : magics) {
        // The first unlocked ball of that token index that is not full takes the item; a full or
        // locked one sends the token nowhere.
        if (magic && magic->enabled && magic->index + 1 == tokenIndex && !magic->IsFull()) {
            x = magic->GetAbsX();
            y = magic->GetAbsY();
            return true;
        }
    }
    return false;
}

void CMagicPanel::AddChargeToSlot(int tokenIndex)
{
    // Each powerup item adds kPowerupCharge (3); AddCharge itself skips a locked, carried or full
    // magic.
    for (const auto& magic : magics)
        if (magic && magic->index + 1 == tokenIndex)
            magic->AddCharge(kPowerupCharge);
}

void CMagicPanel::AddChargeToAll(int amount)
{
    for (const auto& magic : magics)
        if (magic)
            magic->AddCharge(amount);
}

void CMagicPanel::PutBackAll(bool showCursor)
{
    for (const auto& magic : magics)
        if (magic && magic->enabled && magic->selected)
            magic->PutBack(showCursor);
}

void CMagicPanel::OnMagicPressed(const std::string& magicName)
{
    if (field)
        field->OnMagicPressed(magicName);
}

// Magics can be picked up only while the panel has a field and it is running.
bool CMagicPanel::MayUseMagics() { return field && field->IsRunning(); }

}  // namespace TarnFramework
