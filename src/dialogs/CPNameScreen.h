/** @file CPNameScreen.h The name-entry window: letters and digits typed key by key, handed back on YES. */
#pragma once

#include "dialogs/CDialogScreen.h"
#include "dialogs/ListenerHandle.h"

#include "Engine/CQuestionListener.h"

#include <string>

namespace TarnFramework {

class CPNameScreen : public CDialogScreen {
public:
    static constexpr const char* kName = "PNameScreen";
    static constexpr size_t kMaxLength = 10;

    // The listener hears OnReport(captionKey, text) when YES is pressed with a name.
    CPNameScreen(const std::string& captionKey, Brannok::CQuestionListener* nameListener, bool cancellable);

    void Update(float dt) override;
    void Render() override;
    void OnPress(const std::string& button) override;

    // What one typed character does to the text: Backspace removes, ASCII letters and digits append.
    static void ApplyChar(std::string& text, int chr);
    // The rule shared with the profile files: 1 to 10 ASCII letters or digits.
    static bool IsValidName(const std::string& name);
    // The caret blinks after the text, and stays lit while keys arrive.
    bool IsCaretLit() const;

    std::string caption;
    std::string text;
    ListenerHandle<Brannok::CQuestionListener> listener;
    Brannok::Handle<CButtonEntityEx> yesButton;
    Brannok::Handle<CButtonEntityEx> noButton;
    float blink = 0;
};

}  // namespace TarnFramework
