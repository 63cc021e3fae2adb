/** @file CMermaidScreen.h The story message told by the mermaid, addressed to the player by name. */
#pragma once

#include "dialogs/CDialogScreen.h"
#include "dialogs/ListenerHandle.h"

namespace TarnFramework {

class CMermaidScreen : public CDialogScreen {
public:
    static constexpr const char* kName = "MermaidScreen";

    // The caller hears OnPress("MERMAID_OK") after the window has started to close.
    CMermaidScreen(const std::string& messageKey, Brannok::CButtonListener* caller = nullptr);

    void Render() override;
    void OnPress(const std::string& button) override;

    // The message with the player's name put in place of its one "%s"; other percent signs stay as written.
    static std::string Compose(const std::string& message, const std::string& player);

    std::string key;
    ListenerHandle<Brannok::CButtonListener> caller;
};

}  // namespace TarnFramework
