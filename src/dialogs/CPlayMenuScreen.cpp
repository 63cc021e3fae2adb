/** @file CPlayMenuScreen.cpp The in-game menu's buttons, its sub-windows and the two confirmations. */
#include "dialogs/CPlayMenuScreen.h"

#include "dialogs/CHelpScreen.h"
#include "dialogs/COptionsScreen.h"
#include "entities/CButtonEntityEx.h"
#include "manager/CGameManager.h"
#include "manager/ErrorReport.h"
#include "menus/CQuestionScreen.h"

#include "Engine/CEngine.h"

#include "hge.h"

namespace TarnFramework {

namespace {
// Screen centre; the buttons stand in a column on it, 70 pixels apart.
constexpr float kCentreX = 400, kCentreY = 300;
}

CPlayMenuScreen::CPlayMenuScreen(Brannok::CQuestionListener* reportTo)
    : CDialogScreen(kName, nullptr), reportListener(reportTo)
{
    if (!engine || !engine->entities)
        return;
    // One menu button: the name OnPress receives, its sprite, its offset from the centre and its
    // shortcut key.
    struct Row {
        const char* name;
        const char* sprite;
        float dy;
        int shortcut;
    };
    // RESUME answers Escape. The order matters because RESTART is read back as the fourth button.
    static constexpr Row kRows[] = {{"RESUME", "ButtonResume", -140, kEscapeKey},
                                    {"HELP", "ButtonHelp", -70, 0},
                                    {"OPTIONS", "ButtonOptions", 0, 0},
                                    {"RESTART", "ButtonRestart", 70, 0},
                                    {"EXIT", "ButtonExit", 140, 0}};
    for (const Row& row : kRows) {
        CButtonEntityEx* button = AddButton(row.name, row.sprite, kCentreX, kCentreY + row.dy, row.shortcut);
        button->SetDepth(1);
        // Buttons are kept so SetButtonsVisible can hide them all while help or options cover the
        // menu.
        buttons.emplace_back(button);
    }
    // This depends on the order of kRows, where index 3 is RESTART.
    restartButton = buttons[3];
    // A level that has not started or has no life left cannot be started again from here.
    const bool canRestart = gameManager && gameManager->GetTempData().lives > 0 && gameManager->fieldStarted;
    if (!canRestart)
        restartButton->SetEnabled(false);
}

void CPlayMenuScreen::Render()
{
    if (!engine || !engine->hge)
        return;
    hgeQuad dim{};
    // Half-transparent black, faded together with the menu.
    const uint32_t colour = WithAlpha(0x80000000);
    const float corners[4][2] = {{0, 0}, {800, 0}, {800, 600}, {0, 600}};
    for (int i = 0; i < 4; ++i) {
        dim.v[i].x = corners[i][0];
        dim.v[i].y = corners[i][1];
        dim.v[i].z = 0.5f;
        dim.v[i].col = colour;
    }
    dim.blend = BLEND_DEFAULT;
    engine->hge->Gfx_RenderQuad(&dim);
}

void CPlayMenuScreen::SetButtonsVisible(bool shown)
{
    for (const auto& button : buttons) {
        if (button)
            button->SetVisible(shown);
    }
}

void CPlayMenuScreen::OnActivate()
{
    CDialogScreen::OnActivate();
    // Each time the menu is on top again, the restart rule is checked anew, and the button is
    // paused if it no longer holds.
    if (restartButton && !(gameManager && gameManager->GetTempData().lives > 0 && gameManager->fieldStarted))
        restartButton->Pause();
    // Returning from help or options shows the buttons again; a question never sets windowOpen, so
    // its buttons stay in sight.
    if (windowOpen) {
        windowOpen = false;
        SetButtonsVisible(true);
    }
}

void CPlayMenuScreen::OnDeactivate()
{
    CDialogScreen::OnDeactivate();
    // Only help and options hide the buttons underneath them.
    if (windowOpen)
        SetButtonsVisible(false);
}

void CPlayMenuScreen::Ask(const std::string& key)
{
    // The key serves as both the question's text key and the key that OnAnswer receives; this menu
    // listens. The game manager's questionOpen flag stays set until an answer arrives.
    Open(new CQuestionScreen(key, key, this, true), kQuestionLayer);
    if (gameManager)
        gameManager->questionOpen = 1;
}

void CPlayMenuScreen::OnPress(const std::string& button)
{
    if (!Accepting())
        return;
    // The press sound plays for every button, even an unknown one.
    PlayPress();
    if (button == "RESUME") {
        CloseDialog();
    } else if (button == "HELP") {
        windowOpen = true;
        Open(new CHelpScreen(), kHelpLayer);
    } else if (button == "OPTIONS") {
        windowOpen = true;
        Open(new COptionsScreen(), kOptionsLayer);
    } else if (button == "RESTART") {
        Ask("Q_RESTART");
    } else if (button == "EXIT") {
        Ask("Q_EXIT");
    } else {
        // An unknown button name is reported as an error and otherwise ignored.
        ReportError("Non-existent button press", "name", button);
    }
}

void CPlayMenuScreen::OnAnswer(const std::string& key, bool yes)
{
    // The flag is cleared on either answer, yes or no.
    if (gameManager)
        gameManager->questionOpen = 0;
    if (!yes)
        return;
    // Each confirmed question maps to its report; any other key is ignored.
    const char* report = key == "Q_RESTART" ? "RESTART" : key == "Q_EXIT" ? "EXIT" : nullptr;
    if (!report)
        return;
    // The menu closes before the listener hears the report.
    CloseDialog();
    if (reportListener)
        reportListener->OnReport(report, {});
}

}  // namespace TarnFramework
