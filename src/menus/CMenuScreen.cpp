/** @file CMenuScreen.cpp Building the menu, following the current player, and the decisions behind PLAY and EXIT. */
#include "menus/CMenuScreen.h"

#include "entities/ButtonFactory.h"
#include "entities/CButtonEntityEx.h"
#include "entities/CTextEntityEx.h"
#include "manager/CGameManager.h"
#include "menus/CMenuBGScreen.h"
#include "menus/CModeQuestionScreen.h"
#include "menus/CQuestionScreen.h"
#include "menus/MenuLinks.h"
#include "menus/MenuScreens.h"
#include "profiles/CScoreTable.h"

#include "Engine/AudioManager.h"
#include "Engine/CEngine.h"
#include "Engine/CLog.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/Effectors/CTimer.h"
#include "Engine/EntityManager.h"

#include "StringManager.h"
#include "hgeFont.h"

namespace TarnFramework {

namespace {

// Layers for screens opened from the menu: the exit question lies above everything, hints above
// scores, scores above questions, and questions above dialogs.
constexpr float kDialogLayer = 10;
constexpr float kQuestionLayer = 15;
constexpr float kScoresLayer = 19;
constexpr float kHintLayer = 50;
constexpr float kExitLayer = 1024;
// The layer of the backdrop screen under the menu, followed by the layer the game screens open on.
constexpr float kBackgroundLayer = 0.5f;
constexpr float kGameLayer = 1;
constexpr float kButtonDepth = 15;
// The greeting on the welcome sign: left end, top, size, and the widest it may be before it shrinks to stay
// on the board.
constexpr float kWelcomeX = 40, kWelcomeY = 412, kWelcomeScale = 0.8f, kWelcomeRoom = 150;

struct ButtonPlace {
    const char* caption;
    const char* sprite;
    float x, y;
    int shortcut;
};
// PLAY to EXIT keep their first and last heights and stand evenly between them, so the buttons of one
// size never touch.
constexpr ButtonPlace kButtons[] = {
    {"PLAY", "MM_ButtonPlay", 88, 190, 13},        {"OPTIONS", "MM_ButtonOptions", 96, 239, 0},
    {"SCORES", "MM_ButtonScores", 99, 288, 0},     {"CREDITS", "MM_ButtonCredits", 102, 337, 0},
    {"EXIT", "MM_ButtonExit", 110, 386, 27},       {"PLAYERS", "MM_ButtonPlayers", 128, 493, 0},
};

// Centres the sprite, then moves it to the given place. A null from AddCentredSprite is passed
// back.
Brannok::CSpriteEntity* AddSprite(Brannok::CEntity* parent, const std::string& sprite, float x, float y, float depth)
{
    Brannok::CSpriteEntity* made = AddCentredSprite(parent, sprite, depth);
    if (made)
        made->SetPosition(x, y);
    return made;
}

}  // namespace

CMenuScreen::CMenuScreen() : CScreenEntity("MenuScreen", nullptr)
{
    // From now on a close request goes through the game.
    Brannok::exitHandledByGame = 1;
    // exitHandledByGame is set before this return, so it holds even with no engine.
    if (!engine || !engine->entities)
        return;
    if (engine->audio)
        engine->audio->PlayMusic("Track01", false, true);
    // The backdrop is its own screen under the menu. The handle lets CloseMenu close it along with
    // the menu.
    auto* backdrop = new CMenuBGScreen();
    background = backdrop;
    OpenScreen(backdrop, kBackgroundLayer, 0);
    Build();
    Brannok::GetLog().Info("Main menu is shown.");
}

CMenuScreen::~CMenuScreen() = default;

void CMenuScreen::Build()
{
    AddSprite(this, "ZirLogoSmall", 680, 432, 10);
    AddSprite(this, "Welcome", 121, 429, 15);
    CTextEntityEx* greeting = MakeText("HOFont", "");
    greeting->name = "WelcomeText";
    greeting->SetParent(this);
    greeting->SetDepth(16);
    greeting->SetPosition(kWelcomeX, kWelcomeY);
    greeting->SetAngle(kNameSlant);
    greeting->SetAlign(HGETEXT_LEFT);
    welcome = greeting;
    // welcome is set just above, because ShowWelcome returns at once without it.
    ShowWelcome();
    CTextEntityEx* nameText = MakeText("HOFont", "");
    nameText->name = "PlayerName";
    nameText->SetParent(this);
    nameText->SetDepth(16);
    nameText->SetPosition(120, 440);
    nameText->SetAngle(kNameSlant);
    nameText->SetAlign(HGETEXT_RIGHT);
    playerName = nameText;

    // FindButton and OnPress both go by these captions.
    for (const ButtonPlace& place : kButtons)
        buttons.emplace_back(MakeButtonEx(place.caption, place.caption, this, this, place.sprite, place.x, place.y,
                                          kButtonDepth, place.shortcut));
    // Kept for the layout, never seen or pressed.
    CButtonEntityEx* more = MakeButtonEx("MG", "MG", this, this, "MM_MoreAdventures", 702, 570, 20, 0);
    more->SetPosition(2000, 2000);
    more->SetVisible(false);
    more->SetEnabled(false);
    buttons.emplace_back(more);

    // The whole menu fades in from nothing over its backdrop.
    SetAlpha(0);
    fadingIn = 1;
}

CButtonEntityEx* CMenuScreen::FindButton(const std::string& caption) const
{
    for (const auto& handle : buttons) {
        // Handles that give null are skipped, so a button that is already gone is never returned.
        CButtonEntityEx* button = handle.Get();
        if (button && button->name == caption)
            return button;
    }
    return nullptr;
}

void CMenuScreen::OnAdded()
{
    CScreenEntity::OnAdded();
    // On the screen stack, so that every dialog over the menu pauses its buttons.
    if (Brannok::EntityManager* manager = GetManager())
        manager->PushScreen(this);
}

void CMenuScreen::OnActivate()
{
    CScreenEntity::OnActivate();
    // Pause in OnDeactivate and Resume here go over the same list, including the hidden MG button.
    for (const auto& button : buttons) {
        if (button)
            button->Resume();
    }
}

void CMenuScreen::OnDeactivate()
{
    CScreenEntity::OnDeactivate();
    for (const auto& button : buttons) {
        if (button)
            button->Pause();
    }
}

void CMenuScreen::ShowWelcome()
{
    CTextEntityEx* sign = welcome.Get();
    if (!sign || !engine || !engine->strings)
        return;
    // Looked up every frame, so a language chosen in the options shows at once.
    const char* text = engine->strings->Lookup(kWelcomeKey);
    // Measuring the text each frame would cost more than the rest of the idle menu.
    if (welcomeShown == (text ? text : "") && !welcomeShown.empty())
        return;
    welcomeShown = text ? text : "";
    sign->SetText(welcomeShown.c_str());
    sign->textScale = kWelcomeScale;
    if (hgeFont* font = sign->GetFont(); font && text) {
        // A greeting that is too wide is scaled down to fit exactly. Text 250 wide at scale 0.8
        // measures 200, which is over 150, so textScale becomes 0.8 * 150 / 200 = 0.6 and the
        // drawn width is 150.
        const float width = font->MeasureWidth(text) * kWelcomeScale;
        if (width > kWelcomeRoom)
            sign->textScale = kWelcomeScale * kWelcomeRoom / width;
    }
}

void CMenuScreen::Update(float dt)
{
    CScreenEntity::Update(dt);
    ShowWelcome();
    if (!gameManager || closing)
        return;
    const auto player = gameManager->GetCurrentPlayer();
    CButtonEntityEx* players = FindButton("PLAYERS");
    // With no current player, the players dialog opens once. playersOpened keeps it from opening
    // every frame, even after the dialog closes.
    if (!player && !playersOpened) {
        playersOpened = 1;
        MenuLinks::OpenPlayers(kDialogLayer);
    }
    // Reported once: the flag is cleared as the report is scheduled.
    if ((gameManager->profileProblem || !gameManager->menuNotice.empty()) && !corruptedTimer && engine &&
        engine->entities) {
        // A profile problem takes precedence over a menu notice. Only one notice is scheduled
        // while a timer lives, so the other waits until OnTimer clears the timer.
        noticeKey = gameManager->profileProblem ? std::string(kCorruptedNotice) : gameManager->menuNotice;
        if (gameManager->profileProblem)
            gameManager->profileProblem = false;
        else
            gameManager->menuNotice.clear();
        auto& timer = engine->entities->Create<Brannok::CTimer>(kCorruptedTimer, this);
        timer.AddEvent(kCorruptedEvent, kCorruptedDelay);
        timer.SetParent(this);
        timer.Resume();
        corruptedTimer = &timer;
    }
    // PLAYERS is enabled only while a player is current, and the name text is emptied when none
    // is.
    if (players)
        players->SetEnabled(player != nullptr);
    if (playerName)
        playerName->SetText(player ? player->name : std::string());
}

void CMenuScreen::OnTimer(int timerId, int eventId)
{
    if (timerId != kCorruptedTimer || eventId != kCorruptedEvent)
        return;
    OpenCorruptedHint();
    // A second notice may wait behind this one.
    if (corruptedTimer)
        corruptedTimer->Kill();
    corruptedTimer = nullptr;
}

void CMenuScreen::OpenCorruptedHint() { MenuLinks::OpenHint(noticeKey, kHintLayer, 0); }

void CMenuScreen::OnEnter(const std::string&)
{
    if (engine && engine->audio)
        engine->audio->PlaySound("BtnOver", false);
}

void CMenuScreen::OnPress(const std::string& button)
{
    // Presses are ignored while the exit question is open or the menu is closing. The press sound
    // plays for every press that gets past this check, whether it matches a button or not.
    if (exitQuestion || closing)
        return;
    if (engine && engine->audio)
        engine->audio->PlaySound("BtnPress", false);
    if (button == "PLAY") {
        Play();
    } else if (button == "OPTIONS") {
        MenuLinks::OpenOptions(kDialogLayer);
    } else if (button == "SCORES") {
        MenuLinks::OpenScores(kScoresLayer, 0, nullptr);
    } else if (button == "CREDITS") {
        MenuLinks::OpenCredits(kDialogLayer);
    } else if (button == "PLAYERS") {
        MenuLinks::OpenPlayers(kDialogLayer);
    } else if (button == "MG") {
        MenuLinks::OpenMoreGames(kDialogLayer);
    } else if (button == "EXIT") {
        auto* question = new CQuestionScreen("Q_EXIT", "Q_EXIT", this, true);
        // This pointer blocks further presses until OnAnswer clears it on Q_EXIT, and questionOpen
        // is cleared there too.
        exitQuestion = question;
        AskQuestion(question, kExitLayer);
        if (gameManager)
            gameManager->questionOpen = 1;
    }
}

void CMenuScreen::AskQuestion(CQuestionScreen* question, float layer)
{
    question->SetLayer(layer);
    question->fadingIn = 1;
    question->SetAlpha(0);
    // Without a manager nothing would hold the question, so it is deleted here.
    if (Brannok::EntityManager* manager = GetManager())
        manager->AddEntity(question);
    else
        delete question;
}

bool CMenuScreen::HasGameInProgress(const SPlayerInfo& player)
{
    // Any trace of progress counts. Only level 1, local map 1, no world map, no field kind and no
    // field record make a fresh player, who goes straight to the mode question.
    return player.fieldKind != 0 || player.fieldRecord || player.level > 1 || player.localMap > 1 ||
           player.worldMap != 0;
}

void CMenuScreen::Play()
{
    const auto player = gameManager ? gameManager->GetCurrentPlayer() : nullptr;
    if (!player) {
        MenuLinks::OpenPlayers(kDialogLayer);
        return;
    }
    if (HasGameInProgress(*player))
        AskQuestion(new CQuestionScreen("Q_CONTINUE", "Q_CONTINUE", this, true), kQuestionLayer);
    else
        AskMode();
}

void CMenuScreen::AskMode() { AskQuestion(new CModeQuestionScreen(this), kQuestionLayer); }

void CMenuScreen::OnAnswer(const std::string& key, bool yes)
{
    // Q_EXIT is handled before the player check, since leaving needs no player.
    if (key == "Q_EXIT") {
        exitQuestion = nullptr;
        if (gameManager)
            gameManager->questionOpen = 0;
        if (!yes)
            return;
        // The menu is closed and quitWithoutAsking is set before engine->OnExit runs.
        CloseMenu();
        if (gameManager)
            gameManager->quitWithoutAsking = 1;
        if (engine)
            engine->OnExit();
        return;
    }
    if (!gameManager || !gameManager->GetCurrentPlayer())
        return;
    if (key == "Q_CONTINUE") {
        // No wipes the journey: that is said plainly, and asked once more, before it happens.
        if (yes)
            Continue();
        else
            AskQuestion(new CQuestionScreen(kNewGameKey, kNewGameKey, this, true), kQuestionLayer);
    } else if (key == kNewGameKey) {
        // Only yes on the second question acts; no leaves the saved game as it was.
        if (yes)
            DeclineContinue();
    } else if (key == CModeQuestionScreen::kKey) {
        // Yes picks the relaxed mode and no picks the timed one.
        NewGame(yes);
    }
}

void CMenuScreen::DeclineContinue()
{
    const auto player = gameManager->GetCurrentPlayer();
    // The score of the abandoned game is entered before it is wiped.
    CScoreTable trial = gameManager->GetScoreTable();
    // The score is tried on a copy of the table to learn its place. Only a place within kEntries
    // with a score above 0 enters the real table and saves it.
    const int place = trial.Submit(player->name, player->committedScore);
    scoresShown = nullptr;
    if (place <= CScoreTable::kEntries && player->committedScore > 0) {
        gameManager->SubmitScore();
        gameManager->SaveScores();
        scoresShown = MenuLinks::OpenScores(kScoresLayer, place, this);
    }
    // Either the scores screen is up, and OnScreenClosed asks the mode when it closes, or the mode
    // question opens now. Either way the answer comes later, after the wipe below.
    if (!scoresShown)
        AskMode();
    player->fieldRecord.reset();
    player->fieldKind = 0;
    gameManager->ResetProgress();
    gameManager->LoadTempData();
}

void CMenuScreen::OnScreenClosed(Brannok::CScreenEntity* screen)
{
    // Only the scores screen opened by DeclineContinue leads on to the mode question.
    if (screen && screen == scoresShown) {
        scoresShown = nullptr;
        AskMode();
    }
}

// Points the game manager at the player's saved level and local map. Continue and NewGame both
// call this before loading temp data.
void CMenuScreen::Reselect()
{
    const auto player = gameManager->GetCurrentPlayer();
    gameManager->SetLevel(player->level);
    gameManager->SetLocalMap(player->localMap);
}

void CMenuScreen::Continue()
{
    Reselect();
    gameManager->LoadTempData();
    const auto player = gameManager->GetCurrentPlayer();
    bool opened = false;
    // A field in progress opens play; otherwise a world map opens the map screen; otherwise the
    // local map opens.
    if (player->fieldKind != 0)
        opened = MenuLinks::OpenPlayScreen(kGameLayer);
    else if (player->worldMap)
        opened = MenuLinks::OpenMapScreen(kGameLayer);
    else
        opened = MenuLinks::OpenLocalMapScreen(kGameLayer);
    // Without a screen to go to, the menu stays rather than leave the player in the dark.
    if (opened)
        CloseMenu();
}

void CMenuScreen::NewGame(bool relax)
{
    Reselect();
    gameManager->ResetProgress();
    // The answer outlives the reset, which would make every game relaxed.
    gameManager->GetCurrentPlayer()->untimed = relax ? 1 : 0;
    Brannok::GetLog().Info(relax ? "New game: relaxed mode" : "New game: timed mode");
    gameManager->LoadTempData();
    // The menu closes only when the map screen has opened.
    if (MenuLinks::OpenMapScreen(kGameLayer))
        CloseMenu();
}

void CMenuScreen::CloseMenu()
{
    // The backdrop is closed and forgotten first, so a second call does not close it again. The
    // menu then leaves the screen stack it joined in OnAdded.
    if (background)
        background->Close();
    background = nullptr;
    Close();
    if (Brannok::EntityManager* manager = GetManager())
        manager->RemoveScreen(this);
}

}  // namespace TarnFramework
