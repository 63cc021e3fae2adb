/** @file CMagicEntity.cpp A magic's ball filling from the bottom, picking it up and putting it back, its icon and glow. */
#include "match3/panels/CMagicEntity.h"

#include "data/STokenInfo.h"
#include "entities/CParticleSystemEntity.h"
#include "entities/CTextEntityEx.h"
#include "manager/CGameManager.h"
#include "match3/BoardArt.h"
#include "match3/panels/CMagicListener.h"
#include "match3/panels/PanelArt.h"
#include "play/PlayHelpers.h"

#include "Engine/CAnimEntity.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/RenderColour.h"
#include "hgeFrameAnimation.h"

#include <algorithm>

namespace TarnFramework {

namespace {

constexpr float kIconX = 2.0f, kIconY = 2.0f, kIconDepth = 0.5f, kIconScale = 0.8f;
constexpr float kGlowDepth = -1.0f;
constexpr float kCursorDepth = 130.0f;
constexpr float kCursorScale = 1.15f;
constexpr float kPopDepth = 10.0f;
constexpr float kTooltipDepth = 100.0f;
constexpr float kTooltipDx = 25.0f, kTooltipDy = 32.0f;
// The ball's picture is 54 pixels high; a full charge shows all but its rim.
constexpr float kFillHeight = 50.0f;

}  // namespace

CMagicEntity::CMagicEntity(int magicIndex, const std::string& magicName, CMagicListener* magicListener,
                           std::shared_ptr<STokenInfo> slotToken, int needed)
    : index(magicIndex), listener(magicListener), token(std::move(slotToken)), chargeNeeded(needed)
{
    // Whether the magic is usable is decided once here: a slot holding -1 leaves it disabled for
    // the entity's whole life.
    name = magicName;
    enabled = Charge() != -1;
    SetRect(kSize, kSize);
}

CMagicEntity::~CMagicEntity()
{
    // Destroyed while carried, the magic would otherwise leave the system cursor hidden.
    if (selected)
        PanelArt::ShowSystemCursor(true);
}

int32_t& CMagicEntity::Charge()
{
    auto& slots = GetGameManager().GetTempData().powerupSlots;
    // An index outside the temp data's powerup slots falls back to scratch, which starts at -1, so
    // such a magic counts as locked.
    return index >= 0 && index < static_cast<int>(slots.size()) ? slots[static_cast<size_t>(index)] : scratch;
}

int32_t CMagicEntity::Charge() const { return const_cast<CMagicEntity*>(this)->Charge(); }

int CMagicEntity::Level() const
{
    const auto& depths = GetGameManager().GetTempData().powerupDepths;
    // A damaged save may hold any number; the trident's reach never needs more than a board's side.
    const int depth = index >= 0 && index < static_cast<int>(depths.size()) ? depths[static_cast<size_t>(index)] : 0;
    // The level is kept within 0 to kMaxLevel (64), e.g. a saved depth of 500 acts as 64 and one
    // of -3 as 0.
    return std::clamp(depth, 0, kMaxLevel);
}

void CMagicEntity::Build()
{
    if (Brannok::EntityManager* manager = GetManager()) {
        auto& made = manager->Create<Brannok::CAnimEntity>();
        // The icon copies the slot token's animation; without a token or its animation it stays an
        // empty animation entity.
        if (hgeFrameAnimation* shared = token ? BoardArt::Animation(token->anim) : nullptr)
            made.CopyAnimation(shared);
        made.SetParent(this);
        made.SetPosition(kIconX, kIconY);
        made.SetDepth(kIconDepth);
        made.SetScale(kIconScale);
        // A locked magic shows no icon.
        made.SetVisible(enabled);
        icon = &made;
    }
    readyGlow = PanelArt::ReadyGlow(this, kGlowDepth);
    tooltip = MakeText("Main", PlayHelpers::Text(name));
    if (tooltip) {
        tooltip->SetParent(this);
        tooltip->SetDepth(kTooltipDepth);
        tooltip->SetAlign(0);
        tooltip->SetVisible(false);
    }
    // The glow and the playing icon appear only once the ball is full.
    ShowReady(enabled && IsFull());
}

void CMagicEntity::ShowReady(bool on)
{
    PanelArt::ShowGlow(readyGlow.Get(), on);
    if (!icon || !icon->animation)
        return;
    if (on) {
        icon->animation->Play();
    } else {
        icon->animation->Stop();
        // Stopped, the icon rests on its first frame, so an unready magic always looks the same.
        icon->animation->SetFrame(0);
    }
}

void CMagicEntity::AddCharge(int amount)
{
    // No charge goes in while the magic is locked, carried or already full, and none of these play
    // the fill sound.
    if (!enabled || selected || IsFull())
        return;
    PlayHelpers::PlaySound("MagicFill");
    int32_t& charge = Charge();
    // A negative slot counts as empty before the amount is added: -1 plus 3 gives 3, not 2.
    charge = std::max(charge, 0) + amount;
    if (charge < chargeNeeded)
        return;
    // Overflow is cut to the need: with the trident's 45, a charge of 43 plus 3 becomes 45, and
    // only this crossing pops and lights the glow.
    charge = chargeNeeded;
    PanelArt::Shock(this, 0.0f, 0.0f, kPopDepth, 5.0f, 0.5f, 0.3f, 0.6f);
    PlayHelpers::PlaySound("MagicAct");
    ShowReady(true);
}

void CMagicEntity::Select(bool on)
{
    if (on) {
        selected = true;
        Brannok::EntityManager* manager = GetManager();
        // Deselecting clears the cursor, so each pick-up builds a new carried sprite with its glow
        // and trail.
        if (!cursor && manager) {
            auto& made = manager->Create<Brannok::CSpriteEntity>();
            if (hgeFrameAnimation* picture = token ? BoardArt::Animation(token->anim) : nullptr)
                made.SetSprite(picture);
            made.SetParent(this);
            made.SetDepth(kCursorDepth);
            cursor = &made;
            // Carried, it must not pass for one more item of the board.
            made.SetScale(kCursorScale);
            PanelArt::ShowGlow(PanelArt::ReadyGlow(&made, -0.5f), true);
            if (CParticleSystemEntity* trail = MakeParticleEntity("Part01", "data\\Particle\\trail02.psi ")) {
                trail->SetParent(&made);
                trail->SetDepth(-1.0f);
                trail->StartEmitting(0.0f);
            }
        }
        ShowReady(false);
        FollowPointer();
        PanelArt::ShowSystemCursor(false);
        return;
    }
    selected = false;
    if (cursor) {
        cursor->Kill();
        cursor = nullptr;
    }
    PanelArt::ShowSystemCursor(true);
}

void CMagicEntity::PutBack(bool showCursor)
{
    if (!selected)
        return;
    Select(false);
    // The charge was zeroed at pick-up; putting the magic back restores it to full.
    Charge() = chargeNeeded;
    ShowReady(true);
    // Select(false) shows the system cursor, so a caller that wants it hidden has it hidden again
    // here.
    if (!showCursor)
        PanelArt::ShowSystemCursor(false);
}

void CMagicEntity::OnLeftButton(bool down)
{
    // Nothing happens, and the panel is not told, while the magic is locked or the listener
    // forbids magics.
    if (!enabled || !listener || !listener->MayUseMagics())
        return;
    if (down) {
        if (selected) {
            PutBack(true);
        } else if (IsFull()) {
            // Spent while it is carried: a save made now cannot keep a second charge.
            Charge() = 0;
            // Only a full magic can be picked up; pressing a partly filled one picks nothing up.
            Select(true);
        }
    }
    // The panel hears every press and release that got this far, whether or not it picked the
    // magic up.
    listener->OnMagicPressed(name);
}

void CMagicEntity::Update(float dt)
{
    SetRect(kSize, kSize);
    CGUIEntity::Update(dt);
    HGE* system = Hge();
    // A right click while carrying puts the magic back full and shows the system cursor.
    if (selected && cursor && system && system->Input_KeyDown(HGEK_RBUTTON))
        PutBack(true);
    FollowPointer();
}

void CMagicEntity::FollowPointer()
{
    const float mx = MouseX(), my = MouseY();
    // The carried sprite is a child of the ball, so the pointer's screen position is made relative
    // to the ball.
    if (cursor)
        cursor->SetPosition(mx - GetAbsX(), my - GetAbsY());
    if (!tooltip)
        return;
    // The tooltip shows only for an unlocked magic under the pointer, offset 25 right and 32 down
    // from it.
    const bool over = enabled && HitTest(mx, my);
    tooltip->SetVisible(over);
    if (over)
        tooltip->SetPosition(mx + kTooltipDx - GetAbsX(), my + kTooltipDy - GetAbsY());
}

void CMagicEntity::Render()
{
    hgeQuadSprite* ball = BoardArt::Sprite("MagicBallFull");
    if (!enabled || !ball || chargeNeeded <= 0)
        return;
    float tx = 0, ty = 0, tw = 0, th = 0, hx = 0, hy = 0;
    ball->GetTextureRect(&tx, &ty, &tw, &th);
    ball->GetHotSpot(&hx, &hy);
    // Fill height in pixels: with a need of 90 and a charge of 45, 45 × 50 / 90 + 2 gives 27,
    // clamped to the picture's height.
    const float fill = std::clamp(static_cast<float>(Charge()) * kFillHeight / static_cast<float>(chargeNeeded) + 2.0f,
                                  0.0f, th);
    if (fill > 0.0f) {
        // Only the lower part of the ball, kept where the whole ball would stand: it fills from the bottom.
        ball->SetTextureRect(tx, ty + th - fill, tw, fill);
        ball->SetHotSpot(hx, hy - (th - fill));
        const auto saved = ball->GetColour();
        ball->SetColour(Brannok::WhiteAt(GetAbsAlpha()));
        ball->Draw(GetAbsX(), GetAbsY());
        // The sprite is looked up by name each time, so its colour, rectangle and hot spot are put
        // back after drawing.
        ball->SetColour(saved);
        ball->SetTextureRect(tx, ty, tw, th);
        ball->SetHotSpot(hx, hy);
    }
}

}  // namespace TarnFramework
