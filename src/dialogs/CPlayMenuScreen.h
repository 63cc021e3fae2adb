/** @file CPlayMenuScreen.h The in-game menu: resume, help, options, and the restart and exit questions. */
#pragma once

#include "dialogs/CDialogScreen.h"
#include "dialogs/ListenerHandle.h"

#include "Engine/CQuestionListener.h"

#include <vector>

namespace TarnFramework {

class CPlayMenuScreen : public CDialogScreen, public Brannok::CQuestionListener {
public:
    static constexpr const char* kName = "PlayMenuScreen";
    static constexpr float kHelpLayer = 105;
    static constexpr float kOptionsLayer = 110;
    static constexpr float kQuestionLayer = 1024;

    // The listener hears OnReport("RESTART") or OnReport("EXIT") once the player has confirmed.
    explicit CPlayMenuScreen(Brannok::CQuestionListener* reportTo);

    void Render() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnPress(const std::string& button) override;
    void OnAnswer(const std::string& key, bool yes) override;

    ListenerHandle<Brannok::CQuestionListener> reportListener;
    std::vector<Brannok::Handle<CButtonEntityEx>> buttons;
    Brannok::Handle<CButtonEntityEx> restartButton;

private:
    void SetButtonsVisible(bool shown);
    void Ask(const std::string& key);

    // Help and options cover the menu; a question leaves it in sight.
    bool windowOpen = false;
};

}  // namespace TarnFramework
