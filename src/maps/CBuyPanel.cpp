/** @file CBuyPanel.cpp Placing the slots, drawing the canvas and the slides that wake the slots. */
#include "maps/CBuyPanel.h"

#include "maps/CBuyButton.h"
#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/EntityManager.h"
#include "Engine/RenderColour.h"

#include "ResourceManager.h"
#include "hgeQuadSprite.h"

namespace TarnFramework {

namespace {

// The fallback height when the canvas sprite is missing. It is used for both slot placement and
// slide distance.
constexpr float kDefaultCanvasHeight = 120;

hgeQuadSprite* Canvas()
{
    Brannok::CEngine* current = Brannok::CEngine::GetInstance();
    return current && current->resources ? current->resources->GetSprite(CBuyPanel::kCanvas) : nullptr;
}

}  // namespace

CBuyPanel::CBuyPanel(std::vector<std::shared_ptr<SBuildingInfo>> buildings, Brannok::CButtonListener* buttonListener)
    : buildingList(std::move(buildings)), listener(buttonListener)
{
    name = "BuyPanel";
}

float CBuyPanel::CanvasHeight() const
{
    hgeQuadSprite* canvas = Canvas();
    return canvas ? canvas->GetHeight() : kDefaultCanvasHeight;
}

// The slots split the span into count+1 equal gaps. With 3 slots across 160 to 580 the step is
// 105, giving x values of 265, 370 and 475.
float CBuyPanel::SlotX(int index, int count)
{
    return kSpanLeft + static_cast<float>(index + 1) * (kSpanRight - kSpanLeft) / static_cast<float>(count + 1);
}

void CBuyPanel::OnAdded()
{
    CEntity::OnAdded();
    if (made)
        return;
    made = true;
    // The panel starts at the screen's bottom edge, out of view, and SlideIn raises it by the
    // canvas height.
    SetPosition(0, PlayHelpers::ScreenHeight());
    const int count = static_cast<int>(buildingList.size());
    for (int i = 0; i < count; ++i) {
        // Each slot starts paused and is woken only after a slide in ends. Only slots the helper
        // adopts are kept in buttons.
        auto* slot = new CBuyButton(buildingList[static_cast<size_t>(i)], listener);
        slot->SetParent(this);
        // The slots stand at the canvas's vertical middle.
        slot->SetPosition(SlotX(i, count), CanvasHeight() / 2);
        slot->SetDepth(kButtonDepth);
        slot->Pause();
        if (PlayHelpers::Adopt(slot))
            buttons.push_back(slot);
    }
}

bool CBuyPanel::IsSliding() const
{
    // A dead or paused effector counts as not sliding.
    const Brannok::CAnimationEffector* live = slide.GetLive();
    return live && !live->paused;
}

bool CBuyPanel::StartSlide(float distance)
{
    if (IsSliding())
        return false;
    // A previous slide that is no longer running is killed before the new one replaces it.
    if (slide)
        slide->Kill();
    slide = nullptr;
    Brannok::EntityManager* entities = GetManager();
    if (!entities)
        return false;
    auto& effector = entities->Create<Brannok::CAnimationEffector>();
    effector.SetParent(this);
    // The slide starts from the current y, so SlideIn (minus the height) and SlideOut (plus the
    // height) move the panel relative to wherever it stands.
    effector.AddKey(Brannok::CAnimationEffector::kTrackY, 0, y);
    effector.AddKey(Brannok::CAnimationEffector::kTrackY, kSlideTime, y + distance);
    effector.Start();
    slide = &effector;
    return true;
}

bool CBuyPanel::SlideIn()
{
    if (!StartSlide(-CanvasHeight()))
        return false;
    slidingIn = true;
    return true;
}

bool CBuyPanel::SlideOut()
{
    if (!StartSlide(CanvasHeight()))
        return false;
    slidingIn = false;
    // Sliding out pauses the slots at once, before the panel has moved.
    for (const auto& slot : buttons) {
        if (slot)
            slot->Pause();
    }
    return true;
}

void CBuyPanel::Update(float dt)
{
    CEntity::Update(dt);
    // The slots wake in the first update after a slide in has ended, and only while awake is set.
    // If awake is cleared, slidingIn stays set and the slots wake once awake is set again.
    if (slidingIn && awake && !IsSliding()) {
        slidingIn = false;
        for (const auto& slot : buttons) {
            if (slot)
                slot->Resume();
        }
    }
}

void CBuyPanel::RefreshButtons(const CGameManager& manager)
{
    for (const auto& slot : buttons) {
        if (slot)
            slot->Refresh(manager);
    }
}

CBuyButton* CBuyPanel::FindButton(int number) const
{
    for (const auto& handle : buttons) {
        CBuyButton* slot = handle.Get();
        // This returns the first slot whose building number matches, or null when none does.
        if (slot && slot->building && slot->building->number == number)
            return slot;
    }
    return nullptr;
}

void CBuyPanel::Render()
{
    hgeQuadSprite* canvas = Canvas();
    if (!canvas)
        return;
    // The canvas is drawn with the panel's combined alpha, then reset to opaque white so later
    // draws of this sprite are not tinted.
    canvas->SetColour(Brannok::WhiteAt(GetAbsAlpha()));
    float hotX = 0, hotY = 0;
    canvas->GetHotSpot(&hotX, &hotY);
    // The canvas is centred on the screen horizontally, shifted by the panel's x, with its top at
    // the panel's y. Adding the hot spot puts the top-left corner there.
    canvas->Draw(GetAbsX() + PlayHelpers::ScreenWidth() / 2 - canvas->GetWidth() / 2 + hotX, GetAbsY() + hotY);
    canvas->SetColour(0xFFFFFFFF);
}

}  // namespace TarnFramework
