/** @file CMenuScreen.h The main menu: its buttons, the player's name, the questions and the way into the game. */
#pragma once

#include "Engine/CButtonListener.h"
#include "Engine/CQuestionListener.h"
#include "Engine/CScreenEntity.h"
#include "Engine/EntityHandle.h"
#include "Engine/ResourceGroupHold.h"
#include "app/ResourceGroups.h"
#include "Engine/CScreenListener.h"
#include "Engine/Effectors/CTimerListener.h"

#include <string>
#include <vector>

namespace Brannok {
class CTimer;
}

namespace TarnFramework {

class CButtonEntityEx;
class CMenuBGScreen;
class CQuestionScreen;
class CTextEntityEx;
struct SPlayerInfo;

class CMenuScreen : public Brannok::CScreenEntity,
                    public Brannok::CButtonListener,
                    public Brannok::CQuestionListener,
                    public Brannok::CScreenListener,
                    public Brannok::CTimerListener {
public:
    static constexpr int kCorruptedTimer = 1;
    static constexpr int kCorruptedEvent = 101;
    static constexpr float kCorruptedDelay = 0.7f;
    static constexpr float kNameSlant = 0.058177643f;
    static constexpr const char* kCorruptedNotice = "SOME_PROFILES_WERE_CORRUPTED";
    // Asked after No to "Q_CONTINUE": a new journey replaces the one saved.
    static constexpr const char* kNewGameKey = "Q_NEW_GAME";
    // The greeting written on the sign before the player's name.
    static constexpr const char* kWelcomeKey = "WELCOME";

    CMenuScreen();
    ~CMenuScreen() override;

    void Update(float dt) override;
    void OnAdded() override;
    void OnActivate() override;
    void OnDeactivate() override;

    void OnPress(const std::string& button) override;
    void OnEnter(const std::string& button) override;
    void OnAnswer(const std::string& key, bool yes) override;
    void OnScreenClosed(Brannok::CScreenEntity* screen) override;
    void OnTimer(int timerId, int eventId) override;

    // An unfinished level, a saved field or a world already under way.
    static bool HasGameInProgress(const SPlayerInfo& player);

    CButtonEntityEx* FindButton(const std::string& caption) const;

    Brannok::Handle<CMenuBGScreen> background;
    Brannok::Handle<CTextEntityEx> playerName;
    Brannok::Handle<CTextEntityEx> welcome;
    std::string welcomeShown;  // the sign's text as last laid out
    std::vector<Brannok::Handle<CButtonEntityEx>> buttons;
    Brannok::Handle<CQuestionScreen> exitQuestion;
    Brannok::Handle<Brannok::CTimer> corruptedTimer;
    // The string-table key of the notice that timer opens.
    std::string noticeKey;
    unsigned char playersOpened = 0;
    // The score table opened by a declined continue; the mode question follows when it closes.
    Brannok::Handle<Brannok::CEntity> scoresShown;

private:
    void Build();
    void ShowWelcome();
    void Play();
    void AskMode();
    void AskQuestion(CQuestionScreen* question, float layer);
    void DeclineContinue();
    void Continue();
    void NewGame(bool relax);
    void Reselect();
    void CloseMenu();
    void OpenCorruptedHint();
    Brannok::ResourceGroupHold pictures{ResourceGroups::kMenu};
};

}  // namespace TarnFramework
