/** @file CMapScreen.h The world map: five locations, the story so far, fireworks, and the zoom into the current one. */
#pragma once

#include "Engine/CButtonListener.h"
#include "Engine/CScreenEntity.h"
#include "Engine/EntityHandle.h"
#include "Engine/ResourceGroupHold.h"
#include "app/ResourceGroups.h"
#include "Engine/CScreenListener.h"
#include "Engine/Effectors/CTimerListener.h"

#include <array>
#include <string>
#include <vector>

namespace Brannok {
class CAnimationEffector;
class CMultiAnimEntity;
class CSpriteEntity;
class CTimer;
}  // namespace Brannok

namespace TarnFramework {

class CGameManager;
class CPlayGUIEntity;

// Listens to its own buttons, to its timers, and to the message, scores and credits screens it
// opens on itself.
class CMapScreen : public Brannok::CScreenEntity,
                   public Brannok::CButtonListener,
                   public Brannok::CTimerListener,
                   public Brannok::CScreenListener {
public:
    static constexpr const char* kName = "MapScreen";
    static constexpr int kZones = 5;
    // Relative to the map picture's centre, in zone order.
    static constexpr std::array<std::array<float, 2>, kZones> kZonePositions = {
        {{-229, 169}, {146, 154}, {226, -72}, {-200, -200}, {-27, -80}}};
    // Ribbons grow from 0.75 to 1.0 while hovered. The shadow fades over kShadowFade seconds to
    // kShadowAlpha, and the zoom triples the picture over kZoomTime seconds.
    static constexpr float kRibbonScale = 0.75f, kRibbonHoverScale = 1.0f;
    static constexpr float kShadowAlpha = 0.7f, kShadowScale = 2.0f, kShadowFade = 2.0f;
    static constexpr float kZoomTime = 1.0f, kZoomScale = 3.0f;
    // Layers of the screens this one opens. The scores table at 19 sits above the message and
    // credits at 10.
    static constexpr float kMessageLayer = 10.0f, kScoresLayer = 19.0f, kCreditsLayer = 10.0f;
    static constexpr float kNextLayer = 1.0f, kMenuLayer = 1.0f;
    // Both timer IDs arrive in OnTimer with kTimerEvent as the event; any other event is ignored.
    static constexpr int kMenuTimer = 0, kFireworksTimer = 2, kTimerEvent = 101;

    CMapScreen();
    ~CMapScreen() override;

    void Update(float dt) override;
    void OnAdded() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void OnPress(const std::string& button) override;
    void OnEnter(const std::string& button) override;
    void OnLeave(const std::string& button) override;
    void OnTimer(int timerId, int eventId) override;
    void OnScreenClosed(Brannok::CScreenEntity* screen) override;

    // The location the player stands in, 1 to 5 whatever the profile says.
    int CurrentZone() const { return current; }
    bool IsVictory() const { return victory; }

    // Null when the constructor returned early, which the map openers use to discard the screen.
    Brannok::Handle<Brannok::CSpriteEntity> picture;
    std::array<Brannok::Handle<CPlayGUIEntity>, kZones> zones;
    std::array<Brannok::Handle<Brannok::CSpriteEntity>, kZones> ribbons;
    Brannok::Handle<Brannok::CSpriteEntity> shadow;
    // Outside victory it holds at most one show, the one over the location just left; EnterZone
    // removes it.
    std::vector<Brannok::Handle<Brannok::CMultiAnimEntity>> fireworks;
    Brannok::Handle<Brannok::CTimer> fireworksTimer;
    Brannok::Handle<Brannok::CTimer> menuTimer;
    // Index of the zone being entered, or -1 while the player still chooses; OnPress uses it to
    // refuse a second choice.
    int enteredZone = -1;
    // Set by EnterZone. Update polls it and closes the screen once the effector has ended.
    Brannok::Handle<Brannok::CAnimationEffector> zoom;
    Brannok::Handle<Brannok::CEntity> nextScreen;

private:
    void AddZoneName(Brannok::CSpriteEntity& ribbon, const std::string& number);
    // The number after "LocalMap_", 1 to 5; 0 for any other name.
    static int ZoneFromName(const std::string& button);
    Brannok::CSpriteEntity* MakeShadow(int index, float shadowAlpha);
    void AddFireworks(int index);
    void FadeAlpha(Brannok::CEntity* target, float from, float to, float seconds);
    void DropHover();
    void SetZoneAwake(int index, bool awake);
    void AfterMessage();
    void EnterZone(int number);
    void StartFireworksTimer(float delay);
    CGameManager& Manager() const;

    // Clamped to 1 to 5 in the constructor; it picks the message, the shadows and the zone to
    // wake.
    int current = 1;
    bool victory = false;
    // Makes OnAdded show the message only once.
    bool messageShown = false;
    Brannok::ResourceGroupHold pictures{ResourceGroups::kGame};
};

}  // namespace TarnFramework
