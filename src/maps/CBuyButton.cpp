/** @file CBuyButton.cpp The slot's children and the three looks of its build button. */
#include "maps/CBuyButton.h"

#include "entities/ButtonFactory.h"
#include "hud/CHoverGUIEntity.h"
#include "manager/CGameManager.h"
#include "manager/ErrorReport.h"

#include "Engine/CButtonEntity.h"
#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"

#include "ResourceManager.h"
#include "hgeQuadSprite.h"

namespace TarnFramework {

namespace {

// The rows of each state sheet, stacked top to bottom: normal, hover and pressed.
constexpr int kFrames = 3;
constexpr float kChildDepth = -1.0f;
// The hover zone's width and height when the button picture cannot be found.
constexpr float kDefaultPictureSize = 64;

hgeQuadSprite* FindSprite(const std::string& sprite)
{
    Brannok::CEngine* current = Brannok::CEngine::GetInstance();
    if (sprite.empty() || !current || !current->resources)
        return nullptr;
    return current->resources->GetSprite(sprite.c_str());
}

}  // namespace

CBuyButton::CBuyButton(std::shared_ptr<SBuildingInfo> buildingInfo, Brannok::CButtonListener* buttonListener)
    : building(std::move(buildingInfo)), listener(buttonListener)
{
    // A missing building gives the name BuyButton0.
    name = "BuyButton" + std::to_string(building ? building->number : 0);
}

void CBuyButton::OnAdded()
{
    CEntity::OnAdded();
    // Children are made once, and a slot without building info gets none.
    if (made || !building)
        return;
    made = true;
    const std::string number = std::to_string(building->number);
    hgeQuadSprite* picture = FindSprite(building->buttonSpriteName);
    // The hover zone covers the building picture at the slot's origin and copies the slot's paused
    // flag, so a slot paused before it was added starts with a paused zone.
    if (Brannok::EntityManager* entities = GetManager()) {
        auto& zone = entities->Create<CHoverGUIEntity>("HoverBuy" + number, listener,
                                                       picture ? picture->GetWidth() : kDefaultPictureSize,
                                                       picture ? picture->GetHeight() : kDefaultPictureSize);
        zone.sprite = building->buttonSpriteName;
        zone.SetParent(this);
        zone.SetPosition(0, 0);
        zone.SetDepth(kChildDepth);
        zone.paused = paused;
        zone.OnMoved();
        hover = &zone;
    }
    // The build button sits kButtonY below the picture and starts with the ready sheet. Because
    // state is still -1, the first SetState with any valid value reskins it.
    Brannok::CButtonEntity* made =
        MakeButton("", "BttnBuy" + number, this, listener, kStateSprites[kReady], 0, kButtonY, kChildDepth, 0);
    button = made;
    // The look follows at the screen's first refresh.
    if (made)
        made->paused = paused;
}

void CBuyButton::Pause()
{
    CEntity::Pause();
    if (button)
        button->Pause();
    if (hover)
        hover->Pause();
}

void CBuyButton::Resume()
{
    CEntity::Resume();
    if (button)
        button->Resume();
    if (hover)
        hover->Resume();
}

bool CBuyButton::SetState(int newState)
{
    // Only 0 to 2 can index kStateSprites.
    if (newState < kReady || newState > kBuilt) {
        ReportError("Non-existent button state", "state_", newState);
        return false;
    }
    // An unchanged state returns early, so repeated Refresh calls do not rebuild the sprites.
    if (newState == state)
        return true;
    state = newState;
    hgeQuadSprite* sheet = FindSprite(kStateSprites[state]);
    Brannok::CButtonEntity* shown = button.Get();
    // The state is stored even when the button or sheet is missing, so a later call with the same
    // value does not retry the look.
    if (!shown || !sheet)
        return true;
    // The sheet's texture rectangle is cut into three equal rows. For example, a rectangle 90 high
    // gives rows 30 high at v, v+30 and v+60, each centred on its hot spot.
    float u = 0, v = 0, w = 0, h = 0;
    sheet->GetTextureRect(&u, &v, &w, &h);
    h /= kFrames;
    hgeQuadSprite** slots[kFrames] = {&shown->normalSprite, &shown->hoverSprite, &shown->pressedSprite};
    for (int i = 0; i < kFrames; ++i) {
        // Each old frame sprite is deleted before its slot gets a new one cut from the sheet's
        // texture.
        delete *slots[i];
        *slots[i] = new hgeQuadSprite(sheet->GetTexture(), u, v + static_cast<float>(i) * h, w, h);
        (*slots[i])->SetHotSpot(w / 2, h / 2);
    }
    return true;
}

void CBuyButton::Refresh(const CGameManager& manager)
{
    if (!building)
        return;
    // Once the building is built, or the slot already shows built, it stays built whatever the
    // resources.
    if (building->built || state == kBuilt)
        SetState(kBuilt);
    else
        SetState(manager.CanAfford(*building) ? kReady : kCannotBuild);
}

}  // namespace TarnFramework
