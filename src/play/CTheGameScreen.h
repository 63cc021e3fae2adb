/** @file CTheGameScreen.h Base of every level screen: the HUD around the field, and the field's news passed to the play screen. */
#pragma once

#include "Engine/CButtonListener.h"
#include "Engine/EntityHandle.h"
#include "Engine/CEntity.h"
#include "Engine/ResourceGroupHold.h"
#include "app/ResourceGroups.h"
#include "play/CFieldListener.h"

#include <string>

namespace TarnFramework {

class CFieldScreen;
class CManagePanel;
class CTheGameListener;
class CTimeIcon;
class CTopPanel;

class CTheGameScreen : public Brannok::CEntity, public Brannok::CButtonListener, public CFieldListener {
public:
    static constexpr float kTimeIconX = -310, kTimeIconY = -7, kTimeIconDepth = -2;
    static constexpr int kFieldDimming = 35;

    // Makes the HUD at once; the mode reader adds the field.
    CTheGameScreen(const std::string& screenName, CTheGameListener* playScreen);
    ~CTheGameScreen() override;

    // A level screen's own set-up once it stands under the play screen; empty here.
    virtual void Init();

    // The field waits, paused, until the play screen starts it.
    void SetField(CFieldScreen* newField);
    CFieldScreen* GetField() const;
    void StartField();

    // HUD clock and lives follow the field.
    void StartHUD();
    void StopHUD();
    void PauseHUD();

    // CButtonListener
    void OnPress(const std::string& button) override;

    // CFieldListener
    void OnFieldStarted() override;
    void OnFieldClosed() override;
    void OnLevelComplete() override;
    void OnLifeLost(const std::string& reasonKey) override;
    void OnGameOver() override;
    void OnLevelFinished() override;
    void OnStartMinigame(const std::string& minigameFile) override;

    // "LEVEL 12", "BONUS LEVEL", or the level's own text in the final part.
    static std::string LevelCaption(bool bonus);
    // The goal text key of a field kind; empty for none.
    static const char* GoalKey(int kind);

    CTheGameListener* listener;
    Brannok::Handle<CTopPanel> topPanel;
    Brannok::Handle<CManagePanel> managePanel;
    Brannok::Handle<CTimeIcon> timeIcon;
    Brannok::Handle<Brannok::CEntity> help;

private:
    Brannok::Handle<CFieldScreen> field;
    // A level's panels and pieces stay loaded whoever opened it: the play screen, a map's minigame or a tool.
    Brannok::ResourceGroupHold pictures{ResourceGroups::kGame};
};

}  // namespace TarnFramework
