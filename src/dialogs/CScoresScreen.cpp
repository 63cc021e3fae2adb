/** @file CScoresScreen.cpp The seven rows best first, the headers and the blinking timer. */
#include "dialogs/CScoresScreen.h"

#include "entities/CButtonEntityEx.h"
#include "manager/CGameManager.h"

#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"
#include "Engine/Effectors/CTimer.h"
#include "Engine/Effectors/RunMode.h"

#include "hgeFont.h"

#include <cstdio>

namespace TarnFramework {

namespace {
constexpr float kCentreX = 400, kCentreY = 300;
constexpr float kRowStep = 35;
// The table's bands start just above the header line; the rows of text fall on its stripes.
constexpr float kTableTop = kCentreY - 165, kTableDepth = -0.5f;
}  // namespace

// highlightRow is stored before the early return, so RowColour answers even when there is no
// engine.
CScoresScreen::CScoresScreen(int highlight, Brannok::CScreenListener* closeListener)
    : CDialogScreen(kName, closeListener), highlightRow(highlight)
{
    if (!engine || !engine->entities)
        return;
    AddSprite("WindowCaption", kCentreX, kCentreY, -1);
    AddSprite("ScoresTable", kCentreX, kTableTop, kTableDepth);
    escapeButton = AddButton("SCORES_OK", "ButtonOk", kCentreX, kCentreY + 155, kEnterKey);
    // With no row to highlight, no timer is made. blink stays false and every row is white.
    if (highlightRow < 0)
        return;
    // The timer loops every 2 s, and its seven events from 0.6 s to 1.2 s each toggle blink.
    // Because seven is odd, blink ends each loop inverted, so the row stays red through alternate
    // loops.
    auto* timer = new Brannok::CTimer(1, this);
    timer->SetParent(this);
    timer->mode = Brannok::kRunLoop;
    timer->length = 2.0f;
    for (int i = 0; i < 7; ++i)
        timer->AddEvent(101 + i, 0.6f + 0.1f * static_cast<float>(i));
    engine->entities->AddEntity(timer);
    timer->Resume();
}

uint32_t CScoresScreen::RowColour(int row) const
{
    // Only the highlighted row, and only while blink is set, gets kHighlightColour.
    return row == highlightRow && blink ? kHighlightColour : 0xFFFFFFFF;
}

void CScoresScreen::Render()
{
    DrawLabel("Main", Text("SCORES"), kCentreX + 8, kCentreY - 185, HGETEXT_CENTER, 0.95f);
    DrawLabel("Main", Text("NAME"), kCentreX - 110, kCentreY - 155, HGETEXT_CENTER, 1.0f, kHeaderColour);
    DrawLabel("Main", Text("SCORE"), kCentreX + 115, kCentreY - 155, HGETEXT_CENTER, 1.0f, kHeaderColour);
    if (!gameManager)
        return;
    // The table keeps the lowest first; the window shows the best on top.
    const auto& entries = gameManager->GetScores();
    const int count = static_cast<int>(entries.size());
    for (int row = 0; row < count; ++row) {
        // The index is reversed: with 7 entries, row 0 draws entries[6] and row 6 draws
        // entries[0].
        const SScoreInfo& entry = entries[count - 1 - row];
        // Row 0 sits at y 180 and each row is 35 lower, so row 6 sits at 390.
        const float y = kCentreY - 120 + kRowStep * static_cast<float>(row);
        char score[16];
        std::snprintf(score, sizeof score, "%d", static_cast<int>(entry.score));
        DrawLabel("Main", entry.name, kCentreX - 150, y, HGETEXT_LEFT, 1.0f, RowColour(row));
        DrawLabel("Main", score, kCentreX + 160, y, HGETEXT_RIGHT, 1.0f, RowColour(row));
    }
}

void CScoresScreen::OnTimer(int, int eventId)
{
    // These ids match the seven timer events. Events with other ids are ignored.
    if (eventId >= 101 && eventId <= 107)
        blink = !blink;
}

void CScoresScreen::OnPress(const std::string& button)
{
    if (button != "SCORES_OK" || !Accepting())
        return;
    PlayPress();
    CloseDialog();
}

}  // namespace TarnFramework
