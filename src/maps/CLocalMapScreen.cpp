/** @file CLocalMapScreen.cpp Opening the local map, the one purchase per visit, the tutorial, and leaving for a level. */
#include "maps/CLocalMapScreen.h"

#include "dialogs/CHintScreen.h"
#include "effectors/CGlowEffector.h"
#include "entities/CParticleSystemEntity.h"
#include "entities/CTextEntityEx.h"
#include "hud/CButtonWithCanvas.h"
#include "hud/CManagePanel.h"
#include "hud/CTopPanel.h"
#include "manager/CGameManager.h"
#include "manager/ErrorReport.h"
#include "entities/ChildTimer.h"
#include "maps/CBuildEffectEntity.h"
#include "maps/CBuildSpriteEntity.h"
#include "maps/CBuyButton.h"
#include "maps/CBuyPanel.h"
#include "maps/CBuyingScreen.h"
#include "maps/CHintBuildingScreen.h"
#include "menus/CMenuScreen.h"
#include "play/CPlayScreen.h"
#include "play/PlayHelpers.h"

#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"
#include "Engine/CGUIEntity.h"
#include "Engine/CLog.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/EntityManager.h"
#include "Engine/Effectors/CAnimationEffector.h"
#include "Engine/Effectors/CTimer.h"

#include "ResourceManager.h"
#include "hge.h"

#include <algorithm>
#include <charconv>

namespace TarnFramework {

namespace {

// The days counter is placed relative to the top panel it is parented to, and drawn left-aligned.
constexpr float kDaysX = -330, kDaysY = -23, kDaysDepth = 1.0f;
constexpr uint32_t kDaysColour = 0xFFFFFF77;
constexpr float kBubbleDepth = 5.0f;
// The shock position is a screen point (760, 540), converted into panel coordinates in
// HighlightPlay. The shock is drawn at scale 1.5 and 40% alpha.
constexpr float kShockX = 760, kShockY = 540, kShockDepth = -0.5f, kShockScale = 1.5f, kShockAlpha = 0.4f;
// HighlightPlay uses the turn speed with both signs, so the two shock sprites turn in opposite
// directions at the same pulse speed.
constexpr float kShockTurn = 0.3f, kShockPulse = 0.4f;
// The hover preview sits 0.1 deeper than the building's own posZ.
constexpr float kPreviewLift = 0.1f;
// Any step above 4 means the tutorial is over; ShowTutorialStep then only plays the press sound.
constexpr int kStepAfterTutorial = 5;

// Every widget under the entity that is not inside another screen.
void CollectWidgets(Brannok::CEntity* entity, std::vector<Brannok::CEntity*>& out)
{
    // Recursion stops at nested screens, so a window open over the map keeps its widgets live.
    // Dead children are skipped with their whole subtree, but a live child that is not a widget is
    // still searched.
    for (Brannok::CEntity* child : entity->children) {
        if (child->dead || dynamic_cast<Brannok::CScreenEntity*>(child))
            continue;
        if (dynamic_cast<Brannok::CGUIEntity*>(child))
            out.push_back(child);
        CollectWidgets(child, out);
    }
}

}  // namespace

// Builds the whole map: temp data and the player's map, the background, one sprite per sellable
// building, three panels, the days counter, bubbles and tutorial state. With no player, map or
// entity manager it stops early and leaves a partial screen.
CLocalMapScreen::CLocalMapScreen() : CScreenEntity(kName, nullptr)
{
    alpha = 0;
    fadingIn = 1;
    CGameManager& manager = Manager();
    auto player = manager.GetCurrentPlayer();
    if (!player) {
        Brannok::GetLog().Error("The local map opened without a player");
        return;
    }
    if (engine && engine->audio)
        engine->audio->PlayMusic("Relax", true);
    // Resources spent on this map go into temp data, which CompletePurchase, PLAY and MENU commit.
    manager.LoadTempData();
    manager.SetLocalMap(player->localMap);
    map = manager.GetCurrentLocalMap();
    if (!map) {
        ReportError("Non-existent local map", "localMap", player->localMap);
        return;
    }
    // Only these buildings are indexed by number, so "BttnBuy3" means buildings[2]; any extra
    // buildings on the map are reported and left out.
    buildings = CGameManager::SellableBuildings(*map);
    if (buildings.size() < map->buildings.size())
        ReportError("Too many buildings on a local map; the extra ones are left out", "map", map->name);

    Brannok::EntityManager* entities = GetManager();
    if (!entities)
        return;
    auto& picture = entities->Create<Brannok::CSpriteEntity>();
    picture.name = "Background";
    if (engine->resources)
        picture.SetSprite(engine->resources->GetSprite(map->background.c_str()));
    picture.SetParent(this);
    picture.SetLayer(1.0f);
    picture.SetPosition(PlayHelpers::ScreenWidth() / 2, PlayHelpers::ScreenHeight() / 2);
    background = &picture;
    // buildSprites is filled in the same order as buildings, so index i of each refers to the same
    // building.
    for (const auto& building : buildings) {
        auto& sprite = entities->Create<CBuildSpriteEntity>();
        sprite.SetParent(&picture);
        sprite.SetLayer(1.0f);
        sprite.SetPosition(building->posX, building->posY);
        sprite.SetDepth(building->posZ);
        if (building->built)
            sprite.SetBuilt(building->builtSpriteName);
        buildSprites.emplace_back(&sprite);
    }

    auto& top = entities->Create<CTopPanel>();
    auto& buy = entities->Create<CBuyPanel>(buildings, this);
    auto& manage = entities->Create<CManagePanel>(0, this);
    topPanel = &top;
    buyPanel = &buy;
    managePanel = &manage;
    // All three panels share the HUD layer and depth.
    for (Brannok::CEntity* panel : std::initializer_list<Brannok::CEntity*>{&top, &buy, &manage}) {
        panel->SetParent(this);
        panel->SetLayer(kHudLayer);
        panel->SetDepth(kHudDepth);
    }
    top.SetCaption(PlayHelpers::Text(map->name), {});
    auto& days = entities->Create<CTextEntityEx>();
    days.name = "Days";
    days.SetFont("DigitsFont");
    days.SetColour(kDaysColour);
    days.SetAlign(HGETEXT_LEFT);
    days.SetText(PlayHelpers::Text("DAYS") + std::to_string(player->dayCounter));
    days.SetParent(&top);
    days.SetPosition(kDaysX, kDaysY);
    days.SetDepth(kDaysDepth);
    daysText = &days;
    buy.SlideIn();
    // If a purchase was already made this visit (boughtThisVisit is not -1), PLAY lights up at
    // once.
    if (player->boughtThisVisit != -1)
        HighlightPlay();

    for (const hgeVector& point : map->bubblePoints) {
        CParticleSystemEntity* bubbles = MakeParticleEntity("BubbleParticle", "data/Particle/bubbles.psi");
        if (!bubbles)
            continue;
        bubbles->SetParent(&picture);
        bubbles->SetPosition(point.x, point.y);
        bubbles->SetDepth(kBubbleDepth);
        bubbles->StartEmitting(0);
    }

    // Starts as finished. A player who never saw the tutorial starts at step 0 after a kHelpDelay
    // timer. On map 1 with nothing built yet, it waits at kShowStep until something is built.
    tutorialStep = kStepAfterTutorial;
    if (player->localMapTutorial == 0) {
        tutorialStep = 0;
        helpTimer = StartChildTimer(*this, this, kHelpTimer, {{kHelpEvent, kHelpDelay}});
    } else if (map->number == 1 &&
               std::none_of(buildings.begin(), buildings.end(), [](const auto& b) { return b->built; })) {
        tutorialStep = kShowStep;
    }
}

CLocalMapScreen::~CLocalMapScreen() = default;

CGameManager& CLocalMapScreen::Manager() const { return gameManager ? *gameManager : GetGameManager(); }

void CLocalMapScreen::OnAdded()
{
    // Base setup runs first, then the screen pushes itself on the screen stack; LeaveScreen and
    // PressPlay remove it again.
    CScreenEntity::OnAdded();
    if (Brannok::EntityManager* manager = GetManager())
        manager->PushScreen(this);
}

void CLocalMapScreen::OnDeactivate()
{
    // Under a window nothing of the map may take the pointer; the panels keep sliding.
    CScreenEntity::OnDeactivate();
    // Only widgets that were running are paused and remembered, so OnActivate will not resume a
    // widget that something else had paused.
    std::vector<Brannok::CEntity*> widgets;
    CollectWidgets(this, widgets);
    for (Brannok::CEntity* widget : widgets) {
        if (!widget->paused) {
            widget->Pause();
            sleepingWidgets.emplace_back(widget);
        }
    }
    // The buy panel is not a paused widget; it is told through its awake flag instead.
    if (buyPanel)
        buyPanel->awake = false;
}

void CLocalMapScreen::OnActivate()
{
    CScreenEntity::OnActivate();
    // A closing or leaving screen keeps its widgets paused and the list untouched.
    if (closing || leaving)
        return;
    // A widget may have gone while the map slept.
    for (const auto& sleeping : sleepingWidgets) {
        if (Brannok::CEntity* widget = sleeping.GetLive())
            widget->Resume();
    }
    sleepingWidgets.clear();
    if (buyPanel)
        buyPanel->awake = true;
}

void CLocalMapScreen::PlaySound(const char* sound) const { PlayHelpers::PlaySound(sound); }

std::shared_ptr<SBuildingInfo> CLocalMapScreen::BuildingFromName(const std::string& button,
                                                                 const std::string& prefix) const
{
    // The name must be longer than the prefix and start with it, and the rest must be only the
    // digits of a number from 1 to buildings.size(). With three buildings, "BttnBuy3" gives
    // buildings[2], while "BttnBuy", "BttnBuy3x", "BttnBuy0" and "BttnBuy5" give null.
    if (button.size() <= prefix.size() || button.compare(0, prefix.size(), prefix) != 0)
        return nullptr;
    int number = 0;
    const char* first = button.data() + prefix.size();
    const char* last = button.data() + button.size();
    auto [stop, error] = std::from_chars(first, last, number);
    if (error != std::errc() || stop != last || number < 1 || number > static_cast<int>(buildings.size()))
        return nullptr;
    return buildings[static_cast<size_t>(number - 1)];
}

// ---- Pointer ----

void CLocalMapScreen::OnEnter(const std::string& button)
{
    // Hover is ignored while a purchase waits, while the screen is leaving, and while the buy
    // panel slides.
    if (buyTimer || leaving || (buyPanel && buyPanel->IsSliding()))
        return;
    PlaySound("BtnOver");
    if (auto building = BuildingFromName(button, "BttnBuy")) {
        // Any earlier tooltip is closed first, so only one shows at a time.
        CloseTooltip();
        Brannok::EntityManager* entities = GetManager();
        if (!entities)
            return;
        auto& hint = entities->Create<CHintBuildingScreen>(building);
        hint.SetParent(this);
        hint.SetLayer(kTooltipLayer);
        tooltip = &hint;
    } else if (auto shown = BuildingFromName(button, "HoverBuy")) {
        // A HoverBuy name shows the building's built sprite over the map, highlighted with its
        // mask, as a preview.
        RemovePreview();
        Brannok::EntityManager* entities = GetManager();
        if (!background || !entities)
            return;
        auto& sprite = entities->Create<CBuildSpriteEntity>();
        sprite.name = "Preview";
        sprite.SetParent(background.Get());
        sprite.SetPosition(shown->posX, shown->posY);
        sprite.SetDepth(shown->posZ + kPreviewLift);
        sprite.SetBuilt(shown->builtSpriteName);
        sprite.SetHighlight(shown->maskSpriteName, 0);
        preview = &sprite;
    }
}

void CLocalMapScreen::OnLeave(const std::string& button)
{
    if (auto building = BuildingFromName(button, "BttnBuy")) {
        // Only the tooltip of the button being left is closed; if that tooltip was already
        // replaced by another button's, nothing happens.
        if (tooltip && tooltip->building == building)
            CloseTooltip();
    } else if (BuildingFromName(button, "HoverBuy")) {
        RemovePreview();
    }
}

void CLocalMapScreen::CloseTooltip()
{
    // The tooltip is asked to Close, while the preview is killed outright; either way the handle
    // is dropped.
    if (tooltip)
        tooltip->Close();
    tooltip = nullptr;
}

void CLocalMapScreen::RemovePreview()
{
    if (preview)
        preview->Kill();
    preview = nullptr;
}

// ---- Presses ----

void CLocalMapScreen::OnPress(const std::string& button)
{
    // Presses are ignored while a purchase is pending or while the screen is leaving.
    if (buyTimer || leaving)
        return;
    if (auto building = BuildingFromName(button, "BttnBuy")) {
        PressBuy(*building);
    } else if (auto bought = BuildingFromName(button, "BuyingButton")) {
        CompletePurchase(*bought);
    } else if (button == "PLAY") {
        PressPlay();
    } else if (button == "MENU") {
        PressMenu();
    } else if (button == "HIDE") {
        PressHide();
    } else if (button == "HINT_OK") {
        ShowTutorialStep(true);
    }
}

void CLocalMapScreen::OpenHint(const std::string& key, float x1, float y1, float x2, float y2, float hintLayer,
                               bool tutorial)
{
    // Tutorial hints get this screen as their listener; other hints get none.
    auto* hint = new CHintScreen(x1, y1, x2, y2, false, {key}, tutorial ? this : nullptr);
    hint->SetParent(this);
    hint->SetLayer(hintLayer);
    PlayHelpers::AdoptEntity(hint);
}

// Allows one purchase per visit. If affordable, the sprite shows as built at once, a sparkle
// effect starts, and a kBuyWait timer carries event kBuyEventBase + index, so building 2 gives
// event 101. Resources are spent later, in CompletePurchase.
void CLocalMapScreen::PressBuy(const SBuildingInfo& building)
{
    CGameManager& manager = Manager();
    auto player = manager.GetCurrentPlayer();
    if (!player)
        return;
    if (player->boughtThisVisit != -1) {
        CloseTooltip();
        OpenHint("MSG_ONLY_ONE_BUY", 720, 510, 0, 0, kHintLayer, false);
        return;
    }
    CloseTooltip();
    // If the player cannot afford it, only the refusal hint and a sound follow; no timer starts.
    if (!manager.CanAfford(building)) {
        OpenHint("NOT_ENOUGH_RES", 0, 0, 0, 0, kRefusalLayer, false);
        PlaySound("BtnPress");
        return;
    }
    const int index = building.number - 1;
    buyTimer = StartChildTimer(*this, this, kBuyTimer, {{kBuyEventBase + index, kBuyWait}});
    if (buyPanel) {
        if (CBuyButton* slot = buyPanel->FindButton(building.number))
            slot->SetState(CBuyButton::kBuilt);
    }
    // buildSprites shares its indexes with buildings.
    if (CBuildSpriteEntity* sprite = buildSprites[static_cast<size_t>(index)].Get()) {
        sprite->SetBuilt(building.builtSpriteName);
        sprite->SetHighlight(building.maskSpriteName, 0);
    }
    PlaySound("FshFind");
    // Any earlier build effect is removed, so only one runs at a time.
    if (buildEffect)
        buildEffect->Kill();
    buildEffect = nullptr;
    if (Brannok::EntityManager* entities = GetManager(); background && entities) {
        // Parented before it is handed over: its sparkles are placed as it is added.
        auto* effect = new CBuildEffectEntity(building);
        effect->SetParent(background.Get());
        entities->AddEntity(effect);
        buildEffect = effect;
    }
    PlaySound("BtnPress");
}

void CLocalMapScreen::OnTimer(int timerId, int eventId)
{
    // The help timer's one event shows the first tutorial step; the timer is then killed.
    if (timerId == kHelpTimer && eventId == kHelpEvent) {
        if (helpTimer)
            helpTimer->Kill();
        helpTimer = nullptr;
        ShowTutorialStep(false);
        return;
    }
    if (timerId != kBuyTimer)
        return;
    if (buyTimer)
        buyTimer->Kill();
    buyTimer = nullptr;
    // The buy timer is also killed after its one event, and the building index is recovered from
    // the event id; an id out of range is ignored.
    const int index = eventId - kBuyEventBase;
    if (index < 0 || index >= static_cast<int>(buildings.size()))
        return;
    auto* window = new CBuyingScreen(buildings[static_cast<size_t>(index)], this);
    window->SetParent(this);
    window->SetLayer(kBuyingLayer);
    PlayHelpers::AdoptEntity(window);
}

void CLocalMapScreen::CompletePurchase(const SBuildingInfo& building)
{
    CGameManager& manager = Manager();
    auto player = manager.GetCurrentPlayer();
    // An already built building is ignored, so a repeated press cannot charge twice.
    if (!player || building.built)
        return;
    const int index = building.number - 1;
    if (!building.backprize.empty())
        player->background = building.backprize;
    if (building.powerup != 0)
        manager.UpgradePowerup(building.powerup, 1);
    if (building.resType >= RES_COIN && building.resType <= RES_JEWEL)
        manager.AdvanceToken(static_cast<RES_TYPE>(building.resType));
    else if (building.resType != 0)
        ReportError("Non-existent res type", "pBuilding_->res_type", building.resType);
    STempData& temp = manager.GetTempData();
    // Subtracts in 64 bits and clamps to 0..kMaxResource, so an overdraw gives 0 and never wraps:
    // 10 coins minus a price of 25 leaves 0.
    auto pay = [](int32_t have, int price) {
        return static_cast<int32_t>(std::clamp<int64_t>(int64_t{have} - price, 0, CGameManager::kMaxResource));
    };
    temp.jewels = pay(temp.jewels, building.priceJewel);
    temp.coins = pay(temp.coins, building.priceCoin);
    temp.corals = pay(temp.corals, building.priceCoral);
    if (topPanel)
        topPanel->RequestRefresh();
    // The shared building info is marked built; the none_of checks for the tutorial's show step
    // read this flag.
    buildings[static_cast<size_t>(index)]->built = true;
    if (CBuildSpriteEntity* sprite = buildSprites[static_cast<size_t>(index)].Get())
        sprite->SetHighlight({}, 0);
    // player->built uses the same index. boughtThisVisit then blocks further purchases until
    // PressPlay resets it to -1.
    player->built[static_cast<size_t>(index)] = 1;
    player->boughtThisVisit = index;
    manager.CommitTempData(true);
    Brannok::GetLog().Info("Building bought: " + building.name);
    HighlightPlay();
    PlaySound("BtnPress");
}

void CLocalMapScreen::HighlightPlay()
{
    // Adds two pulsing shock sprites under the manage panel. Nothing is added while earlier ones
    // exist, so repeated calls do not stack them.
    CManagePanel* panel = managePanel.Get();
    Brannok::EntityManager* entities = GetManager();
    if (!panel || !entities || !shocks.empty())
        return;
    for (float turn : {-kShockTurn, kShockTurn}) {
        auto& made = entities->Create<Brannok::CSpriteEntity>();
        Brannok::CSpriteEntity* shock = &made;
        shock->name = "Shock";
        if (engine->resources)
            shock->SetSprite(engine->resources->GetSprite("Shock"));
        shock->SetParent(panel);
        // The point is a screen point, whatever the panel's own position.
        shock->SetPosition(kShockX - panel->x, kShockY - panel->y);
        shock->SetDepth(kShockDepth);
        shock->SetScale(kShockScale);
        shock->SetAlpha(kShockAlpha);
        auto* glow = new CGlowEffector();
        glow->SetParent(shock);
        glow->SetSpeeds(turn, kShockPulse);
        glow->baseScale = 1.0f;
        // The glow pulses the sprite's scale between 1.0 and 1.5.
        glow->topScale = 1.5f;
        PlayHelpers::AdoptEntity(glow);
        shocks.emplace_back(shock);
    }
}

void CLocalMapScreen::ShowTutorialStep(bool pressed)
{
    // Each call opens the hint for the current step, then moves to the next step. Steps 0 to 2
    // advance on HINT_OK. Step 2 marks the tutorial as seen in the profile. Update calls kShowStep
    // every frame, and this step returns without advancing until some building is built.
    auto player = Manager().GetCurrentPlayer();
    switch (tutorialStep) {
    case 0:
        OpenHint("HELP_LM_GENERAL", 0, 0, 0, 0, kHintLayer, true);
        break;
    case 1:
        OpenHint("HELP_LM_RESOURCES", 605, 40, 0, 0, kHintLayer, true);
        break;
    case 2: {
        const bool affordable = !buildings.empty() && Manager().CanAfford(*buildings.front());
        OpenHint(affordable ? "HELP_LM_BUILD" : "HELP_LM_BUILD2", 515, 40, 200, 500, kHintLayer, true);
        if (player)
            player->localMapTutorial = 1;
        break;
    }
    case kShowStep:
        if (std::none_of(buildings.begin(), buildings.end(), [](const auto& b) { return b->built; }))
            return;
        OpenHint("HELP_LM_SHOW", 60, 450, 0, 0, kHintLayer, true);
        break;
    case 4:
        OpenHint("HELP_LM_PLAY", 720, 510, 0, 0, kHintLayer, true);
        break;
    default:
        // Above 4 the tutorial is over; a negative step is reported.
        if (tutorialStep > 4) {
            if (pressed)
                PlaySound("BtnPress");
            return;
        }
        ReportError("Invalid tutorial step", "tutorialStep_", tutorialStep);
        return;
    }
    ++tutorialStep;
    if (pressed)
        PlaySound("BtnPress");
}

void CLocalMapScreen::LeaveScreen()
{
    // leaving is set first, so Update, OnActivate and the pointer handlers stop at once; then the
    // hover items go and the screen leaves the stack before it closes.
    leaving = true;
    CloseTooltip();
    RemovePreview();
    if (Brannok::EntityManager* manager = GetManager())
        manager->RemoveScreen(this);
    Close();
}

void CLocalMapScreen::PressPlay()
{
    CGameManager& manager = Manager();
    auto player = manager.GetCurrentPlayer();
    if (!player)
        return;
    PlaySound("BtnPress");
    // Committed before the map may change, so this visit's spending is kept.
    manager.CommitTempData(true);
    if (Brannok::EntityManager* entities = GetManager())
        entities->RemoveScreen(this);
    // The bonus level is the bought building's, read before the move to the next map replaces the buildings.
    std::string bonusFile;
    const int bought = player->boughtThisVisit;
    if (bought >= 0 && bought < static_cast<int>(buildings.size()))
        bonusFile = buildings[static_cast<size_t>(bought)]->hoFileName;
    // When every building of this map is built, the player moves to the next map; when there is no
    // next map, the final levels start.
    if (map && manager.IsLocalMapBuilt(*map) && !manager.NextLocalMap())
        manager.StartFinalLevels();
    // Reset so that the next visit allows a purchase again.
    player->boughtThisVisit = -1;
    // Kept at once, or a restart would still count this visit's purchase against the next map.
    manager.SaveAllPlayers();

    CPlayScreen* play = nullptr;
    // If the bonus level cannot be created, the next regular level is tried instead. If that also
    // fails, the menu opens with a notice.
    if (!bonusFile.empty()) {
        play = CPlayScreen::TryCreate(bonusFile);
        if (play)
            play->SetBonusLevel(true);
        else
            ReportError("The bonus level cannot be read; the next level is played instead", "ho_file_name",
                        bonusFile);
    }
    if (!play)
        play = CPlayScreen::TryCreate();
    LeaveScreen();
    if (play) {
        play->SetLayer(kPlayLayer);
        PlayHelpers::AdoptEntity(play);
    } else {
        // The notice is stored on the manager before the menu is created.
        manager.menuNotice = CPlayScreen::kUnreadableNotice;
        auto* menu = new CMenuScreen();
        menu->SetLayer(kMenuLayer);
        PlayHelpers::AdoptEntity(menu);
    }
}

void CLocalMapScreen::PressMenu()
{
    // Commits temp data so that the resources spent stay spent, then leaves for the menu.
    PlaySound("BtnPress");
    Manager().CommitTempData(true);
    LeaveScreen();
    auto* menu = new CMenuScreen();
    menu->SetLayer(kMenuLayer);
    PlayHelpers::AdoptEntity(menu);
}

void CLocalMapScreen::SlideTopPanel(bool up)
{
    CTopPanel* panel = topPanel.Get();
    if (!panel)
        return;
    // Animates the panel's y from where it is now to just above the top edge (-1 - height/2) or
    // back to its resting centre (height/2) over kSlideTime; a 60-high panel goes to -31 or to 30.
    const float height = panel->PanelHeight();
    auto* slide = new Brannok::CAnimationEffector();
    slide->SetParent(panel);
    slide->AddKey(Brannok::CAnimationEffector::kTrackY, 0, panel->y);
    slide->AddKey(Brannok::CAnimationEffector::kTrackY, kSlideTime, up ? -1 - height / 2 : height / 2);
    slide->Start();
    PlayHelpers::AdoptEntity(slide);
}

void CLocalMapScreen::PressHide()
{
    // The bar refuses to slide while it slides; only this screen slides it here, so its clock is ours.
    if (!managePanel || hudSlideLeft > 0)
        return;
    managePanel->SlideCanvases(true);
    // The countdown keeps Update from bringing the panels back in the middle of the slide.
    hudSlideLeft = kSlideTime;
    if (buyPanel)
        buyPanel->SlideOut();
    SlideTopPanel(true);
    panelsHidden = true;
    PlaySound("BtnPress");
}

void CLocalMapScreen::Update(float dt)
{
    // Each frame the buy buttons are checked again against current resources, the waiting tutorial
    // step is driven, and hidden panels come back on a mouse click.
    CScreenEntity::Update(dt);
    if (closing || leaving)
        return;
    if (buyPanel)
        buyPanel->RefreshButtons(Manager());
    if (tutorialStep == kShowStep && !buyTimer)
        ShowTutorialStep(false);
    // Counts down toward 0 and stops there.
    hudSlideLeft = std::max(0.0f, hudSlideLeft - dt);
    // Panels return only after the hide slide has ended and the buy panel has stopped, on a left
    // or right button press.
    if (panelsHidden && managePanel && hudSlideLeft <= 0 && !(buyPanel && buyPanel->IsSliding()) && engine &&
        engine->hge && (engine->hge->Input_KeyDown(HGEK_LBUTTON) || engine->hge->Input_KeyDown(HGEK_RBUTTON))) {
        managePanel->SlideCanvases(false);
        hudSlideLeft = kSlideTime;
        if (buyPanel)
            buyPanel->SlideIn();
        SlideTopPanel(false);
        panelsHidden = false;
    }
}

}  // namespace TarnFramework
