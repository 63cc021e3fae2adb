/** @file CScoresScreen.h The high-score table, with the row of a new entry blinking. */
#pragma once

#include "dialogs/CDialogScreen.h"

#include "Engine/Effectors/CTimerListener.h"

namespace TarnFramework {

class CScoresScreen : public CDialogScreen, public Brannok::CTimerListener {
public:
    static constexpr const char* kName = "ScoresScreen";
    static constexpr uint32_t kHeaderColour = 0xFFFFFF9B;
    static constexpr uint32_t kHighlightColour = 0xFFFF6464;

    // highlight: the row from the top (0 = the best), -1 for none. The listener hears the close.
    CScoresScreen(int highlight, Brannok::CScreenListener* closeListener);

    void Render() override;
    void OnPress(const std::string& button) override;
    void OnTimer(int timerId, int eventId) override;

    // The colour a row is drawn in now.
    uint32_t RowColour(int row) const;

    int highlightRow;
    bool blink = false;
};

}  // namespace TarnFramework
