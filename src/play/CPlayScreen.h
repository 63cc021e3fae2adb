/** @file CPlayScreen.h The screen that plays levels one after another and carries each one from intro to its end. */
#pragma once

#include "Engine/CQuestionListener.h"
#include "Engine/CScreenEntity.h"
#include "Engine/EntityHandle.h"
#include "Engine/ResourceGroupHold.h"
#include "app/ResourceGroups.h"
#include "Engine/CScreenListener.h"
#include "Engine/Effectors/CTimerListener.h"
#include "app/CPlayControl.h"
#include "play/CTheGameListener.h"

#include <functional>
#include <string>

namespace Brannok {
class CTimer;
}

namespace TarnFramework {

class CPlayBGScreen;
class CTheGameScreen;

class CPlayScreen : public Brannok::CScreenEntity,
                    public CTheGameListener,
                    public Brannok::CQuestionListener,
                    public Brannok::CTimerListener,
                    public Brannok::CScreenListener,
                    public CPlayControl {
public:
    enum Pending {
        kNone = 0,
        kToMainMenu = 1,
        kLevelCompleted = 2,
        kNextLevel = 3,
        kMinigameFinished = 4,
        kRestart = 5,
        kToMap = 6,
        kDropFieldToMainMenu = 7,
    };
    enum TimerKind {
        kIntro = 1,
        kNextLevelIntro = 2,
        kAfterComplete = 4,
        kAfterGameOver = 5,
        kMinigameIntro = 6,
        kFocusPause = 100,
    };
    static constexpr int kFirstEvent = 101;
    static constexpr int kSecondEvent = 102;
    static constexpr float kIntroFirst = 1.0f, kIntroSecond = 2.0f;
    static constexpr float kRestartDelay = 0.5f;
    static constexpr float kCompleteDelay = 0.7f;
    static constexpr float kGameOverDelay = 2.0f;
    static constexpr float kMinigameFirst = 0.5f, kMinigameSecond = 1.5f;
    static constexpr float kMinigameFadeIn = 1.0f, kMinigameFadeBack = 0.5f;
    static constexpr float kFocusPauseDelay = 0.5f;
    static constexpr float kTitleLayer = 70, kTitleLife = 7;
    static constexpr float kMenuLayer = 100, kPauseLayer = 256, kScoresLayer = 19, kMapLayer = 2, kMainMenuLayer = 1;
    static constexpr int kKeyP = 0x50;
    // The hidden-object scene is the one kind whose record names the particular file it was opened for.
    static constexpr int kHiddenKind = 3;

    // With a file, that one level is played; without, the player's level (or the one left in the middle).
    // An unreadable level throws CFileReadException.
    explicit CPlayScreen(const std::string& levelFile = {});
    ~CPlayScreen() override;
    // The same, or null with an Error row when the level cannot be read; the caller then tells the
    // player with the notice below.
    static CPlayScreen* TryCreate(const std::string& levelFile = {});
    static constexpr const char* kUnreadableNotice = "LEVEL_UNREADABLE";

    void Update(float dt) override;

    // CTheGameListener
    void OnFieldClosed() override;
    void OnMenuRequested() override;
    void OnLevelComplete() override;
    void OnLifeLost(const std::string& reasonKey) override;
    void OnGameOver() override;
    void OnLevelFinished() override;
    void OnStartMinigame(const std::string& minigameFile) override;

    // CQuestionListener: the play menu's "EXIT" and "RESTART".
    void OnReport(const std::string& key, const std::string& detail) override;
    void OnAnswer(const std::string& key, bool yes) override;
    // CTimerListener
    void OnTimer(int timerId, int eventId) override;
    // CScreenListener
    void OnScreenClosed(Brannok::CScreenEntity* screen) override;

    // Called by the application as its window loses and regains the focus.
    void PauseOnFocusLoss();
    void ResumeOnFocusGain();
    // The pause screen's way back.
    void ResumeFromPause();
    bool IsGamePaused() const { return gamePaused; }

    // CPlayControl: the application's focus changes and its close request.
    void PauseForFocusLoss() override { PauseOnFocusLoss(); }
    void ResumeAfterFocusGain() override { ResumeOnFocusGain(); }
    bool IsLevelFinished() const override;
    void StoreForContinue() override;
    void SettleFinishedLevel() override;

    // Mode readers hand over what they built.
    void SetLevelScreen(CTheGameScreen* screen);
    CTheGameScreen* GetLevelScreen() const;
    void SetMinigameScreen(Brannok::CEntity* screen) { minigameScreen = screen; }
    Brannok::CEntity* GetMinigameScreen() const { return minigameScreen.Get(); }
    CPlayBGScreen* GetBackgroundScreen() const;
    // A fish found in the level swims in the background with the player's others.
    void AddFishToAquarium(int kind);
    bool IsBonusLevel() const { return bonusLevel; }
    void SetBonusLevel(bool bonus) { bonusLevel = bonus; }

    int GetPending() const { return pending; }
    int GetTimerKind() const { return stepTimer ? timerKind : 0; }
    Brannok::CEntity* GetTitle() const { return title.Get(); }
    const std::string& GetTitleText() const { return titleText; }
    Brannok::CEntity* GetPlayMenu() const { return playMenu.Get(); }
    Brannok::CEntity* GetPauseScreen() const { return pauseScreen.Get(); }

    // Screens this one opens or hands over to. Each opener gets this screen, the layer and,
    // for the scores, the place to mark; it returns the screen it opened (or null).
    // Names: "MENU", "PauseScreen", "MenuScreen", "ScoresScreen", "MapScreen", "LocalMapScreen".
    using ScreenOpener = std::function<Brannok::CEntity*(CPlayScreen& play, float layer, int place)>;
    static ScreenOpener SetScreenOpener(const std::string& screenName, ScreenOpener opener);
    // Level screens rebuilt from a stored record, by field kind: the screen with its field, unstarted.
    using RestoreFactory = std::function<CTheGameScreen*(CPlayScreen& play, int kind)>;
    static RestoreFactory SetRestoreFactory(int kind, RestoreFactory factory);

private:
    // Parses the file; the mode reader builds the level screen under this one.
    bool LoadLevel(const std::string& file);
    void LoadOrThrow(const std::string& file);
    // Undoes what a failed construction registered and made.
    void Abandon();
    std::string CurrentLevelFile() const;
    bool RestoreStoredLevel();
    void StartStepTimer(int kind, float first, float second);
    void RemoveStepTimer();
    void ShowTitle(const std::string& text, bool centred);
    void RemoveTitle();
    void CloseField();
    void StoreFieldInProgress();
    void ClearStoredField();
    // The level is being played (its intro included): nothing has ended it and nothing is pending.
    bool LevelRunning() const;
    // A level left for the main menu or a closed window: a running one is stored, a failed attempt that
    // is about to start over is dropped, so Continue never brings back a board that was already lost.
    void KeepForContinue();
    // The final score of a game over goes into the score table; the place it took, or -1.
    int EnterGameOverScore();
    // A level read afresh from its file replaces whatever was stored for the one before.
    void FreshLevelStarted();
    // The level waits under the in-game menu as it does under the pause overlay.
    void UpdateStopped();
    void RemoveLevelScreen();
    void LoseLife();
    void ReachGameEnd();
    // Leaves the play screen for another; a screen that does not exist yet ends the flow with a log row.
    void HandOver(const std::string& screenName, float layer);
    Brannok::CEntity* Open(const std::string& screenName, float layer, int place = 0);
    void OpenPause();
    // A modal window (a message, a question, the menu) lies over the level.
    bool WindowOnTop() const;
    void SetStopped(bool stopped);
    void AfterGameOver();
    // The level's field (or the whole level screen without one) fades to a new alpha.
    void FadeLevel(float to, float seconds);
    // After the minigame, or when none could be built: the level goes on.
    void BackToLevel();

    std::string levelFile;
    bool particular = false;
    int pending = kNone;
    Brannok::Handle<Brannok::CTimer> stepTimer;
    int timerKind = 0;
    Brannok::Handle<CPlayBGScreen> background;
    Brannok::Handle<CTheGameScreen> levelScreen;
    Brannok::Handle<Brannok::CEntity> minigameScreen;
    Brannok::Handle<Brannok::CEntity> playMenu;
    Brannok::Handle<Brannok::CEntity> pauseScreen;
    Brannok::Handle<Brannok::CEntity> title;
    std::string titleText;
    bool gamePaused = false;
    bool levelHeldByMenu = false;
    bool bonusLevel = false;
    bool minigameStarting = false;
    std::string minigameFile;
    bool handedOver = false;
    Brannok::ResourceGroupHold pictures{ResourceGroups::kGame};
};

}  // namespace TarnFramework
