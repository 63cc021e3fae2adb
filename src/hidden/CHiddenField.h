/** @file CHiddenField.h The hidden-object field: the scene objects, the list of what to find, the hint, the zone and the record. */
#pragma once

#include "Engine/CButtonListener.h"
#include "Engine/EntityHandle.h"
#include "Engine/Effectors/CTimerListener.h"
#include "fields/CFieldScreen.h"
#include "hidden/CHObjectListener.h"
#include "hidden/HiddenInfo.h"
#include "hidden/SHiddenLevel.h"

#include <functional>
#include <map>
#include <vector>

class hgeFont;

namespace Brannok {
class CTimer;
}

namespace TarnFramework {

class CHObjectEntity;
class CHiddenPanel;
class CHintButton;
class CPlayGUIEntity;

class CHiddenField : public CFieldScreen, public CHObjectListener, public Brannok::CTimerListener,
                     public Brannok::CButtonListener {
public:
    static constexpr int kKind = 3;
    static constexpr float kObjectLayer = 1.1f;
    static constexpr float kEffectLayer = 15.0f;
    static constexpr uint32_t kTextColour = 0xFFFF77;
    static constexpr float kZoneScale = 10.0f;
    // The list's width on the panel, the room kept between columns and the bounds of its font scale.
    static constexpr float kListWidth = 550.0f;
    static constexpr float kListGap = 10.0f;
    static constexpr float kMinListScale = 0.45f, kMaxListScale = 0.8f;
    static constexpr float kBackdropLayer = 1.0f;
    // Under the clock too, which shows through a window in the top bar (at depth -2 on the screen).
    static constexpr float kBackdropDepth = -3.0f;
    // Objects lie below the HUD's top bar, which shares the scene's layers.
    static constexpr float kSceneTop = 88.0f;
    // Above the objects resting in the scene, below the flying ones.
    static constexpr float kForegroundLayer = 1.2f;
    // Units with these ids in a record carry the backdrop's and the foreground's sprite names.
    static constexpr int kBackdropUnit = -1;
    static constexpr int kForegroundUnit = -2;

    CHiddenField(const std::string& entityName, CFieldListener* fieldListener);
    ~CHiddenField() override;

    // The whole level: units, objects, targets drawn with the engine's random source, then the set-up.
    void Build(const SHiddenLevel& level);

    void Update(float dt) override;
    void Render() override;

    void Finish() override;
    std::shared_ptr<SFieldRecord> GetRecord() override;
    void RestoreRecord(const std::shared_ptr<SFieldRecord>& record) override;
    int GetKind() override { return kKind; }
    bool IsLevelComplete() override;

    void OnObjectClicked(CHObjectEntity& object) override;
    void OnObjectFinished(CHObjectEntity& object) override;
    void OnTimer(int timerId, int eventId) override;
    void OnPress(const std::string& button) override;

    // The hint button lives in the HUD; without one a hint that finds nothing has nothing to refill.
    void SetHintButton(CHintButton* button);
    CHintButton* GetHintButton() const;

    const std::vector<STargetInfo>& GetTargets() const { return targets; }
    // The scene objects still present, in file order.
    std::vector<CHObjectEntity*> GetObjects() const;
    const std::vector<SHObjectInfo>& GetUnits() const { return units; }
    CPlayGUIEntity* GetZone() const;
    CHiddenPanel* GetPanel() const;
    // Where the last hint pointed; for the tutorial and tests.
    bool HasHint() const { return hinted; }
    float HintX() const { return hintX; }
    float HintY() const { return hintY; }
    bool IsActive() const { return fieldActive; }
    bool StrikesLines() const { return strikeLines; }
    int ObjectsLeft() const { return objectsLeft; }
    // The point of the panel a target's line is drawn at, in the field's frame.
    float LineX(const STargetInfo& target) const;
    float LineY(const STargetInfo& target) const;

    // The window greeting a new power-up, opened when the game sets it.
    using PowerupOpener = std::function<void(int powerup)>;
    // How far below a list line's top the first of the three strike-through strokes lies, for the font's line
    // height at the list's scale: the strokes cross the middle of the lower-case letters.
    static float StrikeOffset(float lineHeight, float scale);

    static PowerupOpener SetPowerupOpener(PowerupOpener opener);

    int resourceGroup = -1;
    std::string minigameName;
    int powerup = -1;
    bool minigameDone = false;
    float zoneX = 0, zoneY = 0;
    bool helpWanted = false;

private:
    // A full-screen scenery picture at a layer, behind or in front of the objects.
    void AddScenery(const std::string& sprite, float layer);
    void AddObject(const SHObjectRecord& placed);
    void ChooseTargets(int count);
    void SetUpScene();
    void RemoveObject(CHObjectEntity& object);
    void Strike(const std::string& objectName);
    void Award();
    // The tutorial's rows: finding an object, then the hint button.
    static constexpr int kHelpFind = 0, kHelpHint = 1;
    void SetTutorialRows();
    void RunHelp();
    // The first object of the first line still open, pointed at by the first message.
    const CHObjectEntity* FirstOpenObject() const;
    void ShowHint(float x, float y);
    void Hint();
    void NotifyClosed();
    std::string LineText(const STargetInfo& target) const;
    float ListScale(hgeFont& font) const;
    float TextOriginX() const;
    float TextOriginY() const;

    Brannok::Handle<CPlayGUIEntity> zone;
    std::vector<Brannok::Handle<CHObjectEntity>> objects;
    std::vector<SHObjectRecord> placements;  // parallel to objects: what each was made from
    Brannok::Handle<Brannok::CTimer> helpTimer;
    // The last message whose moment on the help timer has come; -1 before the first.
    int helpReleased = -1;
    Brannok::Handle<Brannok::CTimer> zoneTimer;
    bool fieldActive = true;
    bool strikeLines = true;
    bool closedSent = false;
    bool finishing = false;
    Brannok::Handle<CHiddenPanel> panel;
    Brannok::Handle<CHintButton> hintButton;
    int objectsLeft = 0;
    std::vector<SHObjectInfo> units;
    std::vector<STargetInfo> targets;
    std::string backdrop;
    std::string foreground;
    bool hinted = false;
    float hintX = 0, hintY = 0;
};

}  // namespace TarnFramework
