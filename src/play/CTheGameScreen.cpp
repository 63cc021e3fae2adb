/** @file CTheGameScreen.cpp The HUD of a level, its buttons, and the field's news on their way up. */
#include "play/CTheGameScreen.h"

#include "fields/CFieldScreen.h"
#include "hud/CManagePanel.h"
#include "hud/CTimeIcon.h"
#include "hud/CTopPanel.h"
#include "manager/CGameManager.h"
#include "play/CPlayBGScreen.h"
#include "play/CPlayScreen.h"
#include "play/CTheGameListener.h"
#include "play/PlayHelpers.h"

namespace TarnFramework {

namespace {

// Null when the manager holds no play screen, or one that is not a CPlayScreen; every caller then
// skips its work.
CPlayScreen* RunningPlayScreen() { return dynamic_cast<CPlayScreen*>(GetGameManager().GetPlayScreen()); }

// Does nothing without a running play screen or without its background screen, so a level screen
// opened some other way still runs.
void SetBackgroundDimming(int percent)
{
    if (CPlayScreen* play = RunningPlayScreen()) {
        if (CPlayBGScreen* background = play->GetBackgroundScreen())
            background->SetDimming(percent);
    }
}

}  // namespace

// Clears the manager's fieldStarted flag, which stays false until OnFieldStarted. Adopt returns
// null when there is no entity manager, so each HUD part is checked before use. The time icon
// hangs under the top panel, so it is made only when that panel exists.
CTheGameScreen::CTheGameScreen(const std::string& screenName, CTheGameListener* playScreen) : listener(playScreen)
{
    name = screenName;
    GetGameManager().fieldStarted = false;
    topPanel = PlayHelpers::Adopt(new CTopPanel());
    if (topPanel)
        topPanel->SetParent(this);
    managePanel = PlayHelpers::Adopt(new CManagePanel(1, this));
    if (managePanel)
        managePanel->SetParent(this);
    if (topPanel) {
        timeIcon = PlayHelpers::Adopt(new CTimeIcon());
        if (timeIcon) {
            timeIcon->SetParent(topPanel.Get());
            timeIcon->SetPosition(kTimeIconX, kTimeIconY);
            timeIcon->SetDepth(kTimeIconDepth);
        }
    }
}

CTheGameScreen::~CTheGameScreen() = default;

void CTheGameScreen::Init() {}

// Pauses the new field at once, so it stays still until StartField. The time icon follows
// whichever field is set here.
void CTheGameScreen::SetField(CFieldScreen* newField)
{
    field = newField;
    if (field)
        field->Pause();
    if (timeIcon)
        timeIcon->SetField(field.Get());
}

CFieldScreen* CTheGameScreen::GetField() const { return field.GetLive(); }

// Runs when OnFieldStarted fires: the field resumes first, then the HUD clock and lives.
void CTheGameScreen::StartField()
{
    if (CFieldScreen* running = GetField())
        running->Resume();
    StartHUD();
}

void CTheGameScreen::StartHUD()
{
    if (timeIcon)
        timeIcon->Resume();
    // Relax mode has no lives to lose: no heart either.
    if (managePanel)
        managePanel->SetShowLives(IsTimedPlay());
}

// Unlike PauseHUD, this also hides the lives. Closing or completing the field stops the HUD;
// losing a life or the game only pauses the clock.
void CTheGameScreen::StopHUD()
{
    if (timeIcon)
        timeIcon->Pause();
    if (managePanel)
        managePanel->SetShowLives(false);
}

void CTheGameScreen::PauseHUD()
{
    if (timeIcon)
        timeIcon->Pause();
}

// MENU goes to the listener. SKIP only raises the manager's skipRequest flag for other code to act
// on. HELP is passed on. Any other button is ignored.
void CTheGameScreen::OnPress(const std::string& button)
{
    if (button == "MENU") {
        PlayHelpers::PlaySound("BtnPress");
        if (listener)
            listener->OnMenuRequested();
    } else if (button == "SKIP") {
        PlayHelpers::PlaySound("BtnPress");
        GetGameManager().skipRequest = true;
    } else if (button == "HELP") {
        // The HUD belongs to the level screen; its HELP serves the minigame running over it.
        CPlayScreen* play = RunningPlayScreen();
        auto* game = play ? dynamic_cast<Brannok::CButtonListener*>(play->GetMinigameScreen()) : nullptr;
        // Skipping this screen itself keeps HELP from calling back into this same method without
        // end.
        if (game && game != this)
            game->OnPress(button);
    }
}

// Kinds 1 to 5 index the table. Kind 0, and any value outside that range, give the empty key. For
// example, kind 3 gives "HIDDEN_OBJECT" and kind 9 gives "".
const char* CTheGameScreen::GoalKey(int kind)
{
    static constexpr const char* kGoals[] = {"", "SWAP_TILES", "COLLAPSE_GROUP", "HIDDEN_OBJECT", "FIND_PAIR",
                                             "GROUP_TILES"};
    return kind >= 1 && kind <= 5 ? kGoals[kind] : "";
}

// A bonus level takes priority over everything else. In the final part, the level's own name is
// looked up as a text key. Otherwise the caption is "LEVEL" plus the formatted level number, or
// "1" when there is no current level.
std::string CTheGameScreen::LevelCaption(bool bonus)
{
    CGameManager& manager = GetGameManager();
    auto level = manager.GetCurrentLevel();
    auto player = manager.GetCurrentPlayer();
    if (bonus)
        return PlayHelpers::Text("BONUS") + " " + PlayHelpers::Text("LEVEL");
    if (player && player->finalPart && level)
        return PlayHelpers::Text(level->name);
    return PlayHelpers::Text("LEVEL") + " " + (level ? manager.FormatLevelNumber(level->name) : std::string("1"));
}

void CTheGameScreen::OnFieldStarted()
{
    GetGameManager().fieldStarted = true;
    StartField();
    CFieldScreen* running = GetField();
    const int kind = running ? running->GetKind() : 0;
    // The kind-3 field leaves the background undimmed. Every other kind dims it to kFieldDimming,
    // and so does a missing field, which counts as kind 0.
    if (kind != 3)
        SetBackgroundDimming(kFieldDimming);
    CPlayScreen* play = RunningPlayScreen();
    if (topPanel)
        topPanel->SetCaption(LevelCaption(play && play->IsBonusLevel()), PlayHelpers::Text(GoalKey(kind)));
}

// The help entity is killed and its handle cleared, so a second close does not kill it again. The
// background brightness returns to full only after the listener has been told.
void CTheGameScreen::OnFieldClosed()
{
    StopHUD();
    if (help) {
        help->Kill();
        help = nullptr;
    }
    if (listener)
        listener->OnFieldClosed();
    SetBackgroundDimming(0);
}

void CTheGameScreen::OnLevelComplete()
{
    StopHUD();
    if (listener)
        listener->OnLevelComplete();
}

void CTheGameScreen::OnLifeLost(const std::string& reasonKey)
{
    PauseHUD();
    if (listener)
        listener->OnLifeLost(reasonKey);
}

void CTheGameScreen::OnGameOver()
{
    PauseHUD();
    if (listener)
        listener->OnGameOver();
}

void CTheGameScreen::OnLevelFinished()
{
    if (listener)
        listener->OnLevelFinished();
}

void CTheGameScreen::OnStartMinigame(const std::string& minigameFile)
{
    if (listener)
        listener->OnStartMinigame(minigameFile);
}

}  // namespace TarnFramework
