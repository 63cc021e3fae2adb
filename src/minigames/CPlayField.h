/** @file CPlayField.h Base of every minigame: its named pictures, the pointer, picking, help, timers and closing. */
#pragma once

#include "entities/ChildTimer.h"
#include "fields/CFieldScreen.h"

#include "Engine/CButtonListener.h"
#include "Engine/EntityHandle.h"
#include "Engine/Effectors/CTimerListener.h"

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Brannok {
class CTimer;
}

namespace TarnFramework {

class CGameObject;
class CPlayFieldPointer;

class CPlayField : public CFieldScreen, public Brannok::CTimerListener, public Brannok::CButtonListener {
public:
    static constexpr int kStartTimer = 987655;
    static constexpr int kCloseTimer = 987654;
    static constexpr int kFirstEvent = 101;
    static constexpr int kSecondEvent = 102;
    static constexpr float kHelpDelay = 1.0f;
    static constexpr float kFadeStart = 1.0f, kClosedAt = 2.0f, kFadeTime = 0.9f;
    static constexpr float kHelpLayer = 50.0f;
    static constexpr float kDegrees = 3.1415927f / 180.0f;

    CPlayField(const std::string& fieldName, CFieldListener* fieldListener);
    ~CPlayField() override;

    void Update(float dt) override;
    void Render() override;

    // CFieldScreen: minigames are never stored and are won only by their own goal or a skip.
    void Finish() override;
    std::shared_ptr<SFieldRecord> GetRecord() override { return nullptr; }
    void RestoreRecord(const std::shared_ptr<SFieldRecord>&) override {}
    int GetKind() override { return 0; }
    bool IsLevelComplete() override;

    // Slots of the games, in this order.
    virtual void ExcludeFromPick(const std::string& objectName);
    virtual void IncludeInPick(const std::string& objectName);
    virtual CGameObject* PickObject(float px, float py);
    // Rotation in degrees, as the level files write it.
    virtual CGameObject* AddObject(const std::string& objectName, const std::string& animation, float px, float py,
                                   float objectDepth, float rotation, float sx, float sy);
    virtual void OnObjectDown(CGameObject* object);
    virtual void OnObjectUp(CGameObject* object);
    virtual void OnObjectAltDown(CGameObject* object);
    virtual void OnObjectAltUp(CGameObject* object);
    virtual void OnPointerMove(float oldX, float oldY, float newX, float newY);
    virtual void OnObjectLeave(CGameObject* object);
    virtual void OnObjectEnter(CGameObject* object);
    virtual void OnObjectHover(CGameObject* object);
    virtual void UpdateGame(float dt);
    virtual void SetUpGame();
    virtual void CloseGame();
    virtual void OnGameTimer(int group, int event);
    virtual void OnGameButton(const std::string& button);
    virtual void RenderGame();
    // The main button went up away from every object (a drag may end there).
    virtual void OnPointerReleased();

    // CTimerListener, CButtonListener
    void OnTimer(int timerId, int eventId) override;
    void OnPress(const std::string& button) override;

    // From the pointer surface.
    void OnPointerButton(bool down, bool alternate);

    CGameObject* FindObject(const std::string& objectName) const;
    void RemoveObject(const std::string& objectName);
    CGameObject* GetHovered() const;
    CPlayFieldPointer* GetPointerArea() const;
    bool IsClosing() const { return closing; }
    // The level said the game's goal was reached (or skipped) and has been told.
    bool IsReported() const { return reported; }

    void SetHelpKey(const std::string& key) { helpKey = key; }
    const std::string& GetHelpKey() const { return helpKey; }
    // How many times the help has been opened.
    int GetHelpShown() const { return helpShown; }
    // Loads the group now; it is purged with the field.
    void SetResourceGroup(int group);
    int GetResourceGroup() const { return resourceGroup; }

    bool alternateEnabled = false;

protected:
    void ShowHelp();
    // Tells the level once that the game is won; later calls do nothing.
    void ReportComplete();
    // A timer of the game's own group that the field owns; it dies after its last event.
    Brannok::CTimer* StartTimer(int group, std::initializer_list<TimerEvent> events);
    // Animates one track of an entity, replacing an animation of the same track still running on it.
    void Animate(Brannok::CEntity& target, int track, float from, float to, float seconds);
    // Hands over an effector the game made itself; it goes when it stops, like Animate's.
    void KeepHelper(Brannok::CEntity& helper, Brannok::CEntity& target, int track);
    static float MouseX();
    static float MouseY();

private:
    void UpdateHover();
    // Timers and effectors stop themselves at their end; the field lets them go then.
    void SweepFinished();

    struct SHelper {
        Brannok::Handle<Brannok::CEntity> helper;
        Brannok::Handle<Brannok::CEntity> target;
        int track;
    };
    std::vector<SHelper> helpers;
    void DropHelpers(const std::function<bool(const SHelper&)>& which);

    std::vector<Brannok::Handle<CGameObject>> objects;
    std::map<std::string, Brannok::Handle<CGameObject>> byName;
    std::set<std::string> excluded;
    Brannok::Handle<CGameObject> hovered;
    float lastX = -1, lastY = -1;
    Brannok::Handle<CPlayFieldPointer> pointer;
    int resourceGroup = -1;
    Brannok::Handle<Brannok::CTimer> startTimer;
    Brannok::Handle<Brannok::CTimer> closeTimer;
    int helpShown = 0;
    std::string helpKey;
    bool started = false;
    bool closing = false;
    bool reported = false;
};

}  // namespace TarnFramework
