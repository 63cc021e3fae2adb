/** @file CMinigameScreen.cpp Building a minigame's screen and field, and the "minigame" mode of the level files. */
#include "minigames/CMinigameScreen.h"

#include "data/CLevelParser.h"
#include "hud/CManagePanel.h"
#include "hud/CSkipButton.h"
#include "hud/CTimeIcon.h"
#include "hud/CTopPanel.h"
#include "manager/CGameManager.h"
#include "minigames/CMinigameParser.h"
#include "minigames/CPlayFieldCircle.h"
#include "minigames/CPlayFieldPicture.h"
#include "minigames/CPlayFieldPlanets.h"
#include "minigames/CPlayFieldPuzzle.h"
#include "minigames/CPlayFieldRepeat.h"
#include "play/CPlayScreen.h"
#include "play/PlayHelpers.h"

#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"

namespace TarnFramework {

namespace {

// Null when there is no play screen or it is not a CPlayScreen.
CPlayScreen* RunningPlayScreen() { return dynamic_cast<CPlayScreen*>(GetGameManager().GetPlayScreen()); }

}  // namespace

// The minigame replaces the level's caption with its own and, running over a level, has no clock:
// its manage panel is paused and hidden and the time icon is stopped. ServeAsLevel brings the
// panel back when the minigame is the level itself.
CMinigameScreen::CMinigameScreen(CTheGameListener* playScreen) : CTheGameScreen(kScreenName, playScreen)
{
    if (topPanel)
        topPanel->SetCaption(PlayHelpers::Text("BONUS") + " " + PlayHelpers::Text("LEVEL"),
                             PlayHelpers::Text("MINIGAME"));
    if (managePanel) {
        managePanel->Pause();
        managePanel->Hide();
    }
    if (timeIcon)
        timeIcon->active = 0;
    // Cleared for the minigame's lifetime; the destructor sets it true again.
    GetGameManager().fieldStarted = false;
    CPlayScreen* play = RunningPlayScreen();
    CTheGameScreen* level = play ? play->GetLevelScreen() : nullptr;
    // Only when the minigame runs over another level screen: that level's skip button is resumed,
    // and its visible top panel is hidden and remembered so the destructor can show it again.
    if (level && level != this) {
        if (level->managePanel && level->managePanel->skipButton)
            level->managePanel->skipButton->Resume();
        if (level->topPanel && !level->topPanel->hidden) {
            level->topPanel->Hide();
            coveredPanel = level->topPanel.Get();
        }
    }
}

CMinigameScreen::~CMinigameScreen()
{
    GetGameManager().fieldStarted = true;
    // The level screen may have gone first (the game left from the menu): only a living one is shown again.
    CPlayScreen* play = RunningPlayScreen();
    CTheGameScreen* level = play ? play->GetLevelScreen() : nullptr;
    Brannok::CEntity* panel = coveredPanel.Get();
    // Shown again only if the remembered panel is still the level's top panel and the level is not
    // dead; an expired handle gives null and skips it.
    if (panel && level && level->topPanel.Get() == panel && !level->dead)
        panel->Show();
}

CMinigameScreen* CMinigameScreen::Make(Brannok::CEntity* target)
{
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    if (!running || !running->entities)
        return nullptr;
    // The screen takes the target as its listener only when the target is a CPlayScreen, otherwise
    // none; the caller still decides whether it becomes the level screen or a minigame over one.
    auto& screen = running->entities->Create<CMinigameScreen>(dynamic_cast<CPlayScreen*>(target));
    if (target)
        screen.SetParent(target);
    screen.SetDepth(kScreenDepth);
    return &screen;
}

CPlayField* CMinigameScreen::MakeField(const std::string& kind)
{
    Brannok::EntityManager* manager = GetManager();
    if (!manager)
        return nullptr;
    CPlayField* made = nullptr;
    // These strings must match IsKind's list; an unlisted kind creates nothing and returns null,
    // so a new game has to be added in both places.
    if (kind == "circles")
        made = &manager->Create<CPlayFieldCircle>("CircleField", this);
    else if (kind == "picture")
        made = &manager->Create<CPlayFieldPicture>("PictureField", this);
    else if (kind == "planets")
        made = &manager->Create<CPlayFieldPlanets>("PlanetsField", this);
    else if (kind == "puzzle")
        made = &manager->Create<CPlayFieldPuzzle>("PuzzleField", this);
    else if (kind == "repeat")
        made = &manager->Create<CPlayFieldRepeat>("RepeatField", this);
    if (!made)
        return nullptr;
    made->SetParent(this);
    made->SetLayer(kFieldLayer);
    // Held by handle so GetPlayField returns null once the field is killed.
    playField = made;
    SetField(made);
    return made;
}

bool CMinigameScreen::IsKind(const std::string& kind)
{
    return kind == "circles" || kind == "picture" || kind == "planets" || kind == "puzzle" || kind == "repeat";
}

// GetLive yields null for a killed field, so HELP is dropped rather than sent to it.
CPlayField* CMinigameScreen::GetPlayField() const { return playField.GetLive(); }

void CMinigameScreen::ServeAsLevel()
{
    if (!managePanel)
        return;
    managePanel->Resume();
    managePanel->Show();
    managePanel->SetMinigame(true);
}

void CMinigameScreen::OnPress(const std::string& button)
{
    // HELP goes to the field, which shows its own help, instead of the base screen; every other
    // button gets the base handling.
    if (button == "HELP") {
        if (CPlayField* running = GetPlayField())
            running->OnPress(button);
        return;
    }
    CTheGameScreen::OnPress(button);
}

void RegisterMinigameMode()
{
    // Each minigame element read gets a fresh parser bound to the target entity.
    CLevelParser::RegisterMode("minigame", [](Brannok::CEntity* target) -> std::unique_ptr<XMLParser> {
        return std::make_unique<CMinigameParser>(target);
    });
}

}  // namespace TarnFramework
