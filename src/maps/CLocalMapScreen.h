/** @file CLocalMapScreen.h The local map between levels: buildings bought with the resources earned, then PLAY. */
#pragma once

#include "data/SLocalMapInfo.h"

#include "Engine/CButtonListener.h"
#include "Engine/CScreenEntity.h"
#include "Engine/EntityHandle.h"
#include "Engine/ResourceGroupHold.h"
#include "app/ResourceGroups.h"
#include "Engine/Effectors/CTimerListener.h"

#include <memory>
#include <string>
#include <vector>

namespace Brannok {
class CAnimationEffector;
class CSpriteEntity;
class CTimer;
}  // namespace Brannok

namespace TarnFramework {

class CBuildEffectEntity;
class CGameManager;
class CBuildSpriteEntity;
class CBuyPanel;
class CHintBuildingScreen;
class CManagePanel;
class CTextEntityEx;
class CTopPanel;

class CLocalMapScreen : public Brannok::CScreenEntity,
                        public Brannok::CButtonListener,
                        public Brannok::CTimerListener {
public:
    // The screen's name, passed to the base screen as it is constructed.
    static constexpr const char* kName = "LocalMapScreen";
    // All three panels share this layer and depth.
    static constexpr float kHudLayer = 4.0f, kHudDepth = 20.0f;
    // The buying window at layer 3 sits below the HUD at 4. Tooltip and refusal hints sit at 5,
    // and the other hints at 50.
    static constexpr float kTooltipLayer = 5.0f, kRefusalLayer = 5.0f, kHintLayer = 50.0f, kBuyingLayer = 3.0f;
    static constexpr float kPlayLayer = 1.0f, kMenuLayer = 1.0f;
    // Seconds: the wait before the buying window, the delay before the first tutorial hint, and
    // the time a panel slide takes.
    static constexpr float kBuyWait = 2.0f, kHelpDelay = 1.0f, kSlideTime = 1.0f;
    // The help event 101 equals building 2's buy event (100 + 1), so OnTimer tells them apart by
    // timer id first.
    static constexpr int kHelpTimer = 1, kHelpEvent = 101;
    static constexpr int kBuyTimer = 2, kBuyEventBase = 100;
    // The tutorial step that waits until some building is built.
    static constexpr int kShowStep = 3;

    CLocalMapScreen();
    ~CLocalMapScreen() override;

    void Update(float dt) override;
    void OnAdded() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void OnPress(const std::string& button) override;
    void OnEnter(const std::string& button) override;
    void OnLeave(const std::string& button) override;
    void OnTimer(int timerId, int eventId) override;

    // Only the first four buildings of a map count: the profile keeps four built flags.
    const std::vector<std::shared_ptr<SBuildingInfo>>& Buildings() const { return buildings; }
    int GetTutorialStep() const { return tutorialStep; }
    // True from a buy press until the buy timer's event arrives.
    bool IsBuyPending() const { return static_cast<bool>(buyTimer); }
    bool ArePanelsHidden() const { return panelsHidden; }

    std::shared_ptr<SLocalMapInfo> map;
    // Indexed by building number minus one; buildSprites and the player's built flags use the same
    // index.
    std::vector<std::shared_ptr<SBuildingInfo>> buildings;
    Brannok::Handle<Brannok::CSpriteEntity> background;
    std::vector<Brannok::Handle<CBuildSpriteEntity>> buildSprites;
    Brannok::Handle<CTopPanel> topPanel;
    Brannok::Handle<CManagePanel> managePanel;
    Brannok::Handle<CBuyPanel> buyPanel;
    Brannok::Handle<CTextEntityEx> daysText;
    // The hover preview sprite; at most one exists, because OnEnter removes the old one first.
    Brannok::Handle<CBuildSpriteEntity> preview;
    // The open building tooltip, compared by building in OnLeave.
    Brannok::Handle<CHintBuildingScreen> tooltip;
    Brannok::Handle<CBuildEffectEntity> buildEffect;
    Brannok::Handle<Brannok::CTimer> helpTimer;
    Brannok::Handle<Brannok::CTimer> buyTimer;
    // Empty until HighlightPlay runs; while it is not empty, HighlightPlay adds nothing.
    std::vector<Brannok::Handle<Brannok::CEntity>> shocks;

private:
    // The building numbered n in a name such as "BttnBuy3"; null when the name is not followed by a valid number.
    std::shared_ptr<SBuildingInfo> BuildingFromName(const std::string& button, const std::string& prefix) const;
    void PressBuy(const SBuildingInfo& building);
    void CompletePurchase(const SBuildingInfo& building);
    void PressPlay();
    void PressMenu();
    void PressHide();
    void ShowTutorialStep(bool pressed);
    void OpenHint(const std::string& key, float x1, float y1, float x2, float y2, float hintLayer, bool tutorial);
    void CloseTooltip();
    void RemovePreview();
    void HighlightPlay();
    void SlideTopPanel(bool up);
    void LeaveScreen();
    void PlaySound(const char* sound) const;
    // The application's manager, which the screens are given; the process-wide one otherwise.
    CGameManager& Manager() const;

    // Stays -1 only if the constructor returns early. Steps 0 to 4 run the tutorial, and 5 and
    // above mean it is over.
    int tutorialStep = -1;
    bool panelsHidden = false;
    bool leaving = false;
    // Seconds left in the current hide or show slide; PressHide refuses while it is above 0.
    float hudSlideLeft = 0;
    // Widgets paused by OnDeactivate, held by handle because one may be destroyed before
    // OnActivate.
    std::vector<Brannok::Handle<Brannok::CEntity>> sleepingWidgets;
    // Holds the kGame resource group for as long as this screen exists.
    Brannok::ResourceGroupHold pictures{ResourceGroups::kGame};
};

}  // namespace TarnFramework
