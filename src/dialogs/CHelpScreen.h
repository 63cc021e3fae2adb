/** @file CHelpScreen.h The nine help pages with NEXT, PREV and OK. */
#pragma once

#include "dialogs/CDialogScreen.h"

namespace TarnFramework {

class CHelpScreen : public CDialogScreen {
public:
    static constexpr const char* kName = "HelpScreen";
    static constexpr int kPages = 9;
    static constexpr uint32_t kTitleColour = 0xFFFFFF77;

    CHelpScreen();

    void Render() override;
    void OnPress(const std::string& button) override;

    // Moves by the step and keeps the page within 1..9; the arrows follow.
    void TurnPage(int step);

    int page = 1;
    Brannok::Handle<CButtonEntityEx> nextButton;
    Brannok::Handle<CButtonEntityEx> prevButton;

private:
    void SyncArrows();
    void DrawPicture(const char* sprite, float px, float py);
    void DrawBody(const std::string& text, float w, float h, float scale = 1.0f);
};

}  // namespace TarnFramework
