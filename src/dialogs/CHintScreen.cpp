/** @file CHintScreen.cpp Placing the hint away from what it points at, its text block, its arrows and its close. */
#include "dialogs/CHintScreen.h"

#include "app/CGameApp.h"
#include "entities/CButtonEntityEx.h"

#include "Engine/CEngine.h"
#include "Engine/EntityManager.h"
#include "Engine/Effectors/CTimer.h"

#include "ResourceManager.h"
#include "hgeFont.h"
#include "hgeQuadSprite.h"

#include <algorithm>
#include <cmath>

namespace TarnFramework {

namespace {
constexpr int kCloseEvent = 101;
constexpr float kTextWidth = 290, kTextHeight = 100;
constexpr float kArrowStart = 100;  // from the window centre
constexpr float kArrowShort = 28;   // the head fills the rest
constexpr const char* kOk = "HINT_OK";

float Distance(CHintScreen::Point a, CHintScreen::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

CHintScreen::CHintScreen(float x1, float y1, float x2, float y2, bool openerFlag, std::vector<std::string> keys,
                         Brannok::CButtonListener* hintCaller)
    : CDialogScreen(kName, nullptr), first{x1, y1}, second{x2, y2}, flag(openerFlag), textKeys(std::move(keys)),
      caller(hintCaller)
{
    centre = ChoosePlace(first, second);
    if (!engine || !engine->entities)
        return;
    AddSprite("WindowHint", centre.x, centre.y, -1);
    escapeButton = AddButton(kOk, "ButtonOk", centre.x, centre.y + 80, kEnterKey, "OK");
    // The arrow pictures are optional: a hint without them still reads.
    if (engine->resources && (first.IsSet() || second.IsSet())) {
        if (hgeQuadSprite* s = engine->resources->GetSprite("HintArrowStem"))
            stem = new hgeQuadSprite(*s);
        if (hgeQuadSprite* h = engine->resources->GetSprite("HintArrowHead"))
            head = new hgeQuadSprite(*h);
    }
}

CHintScreen::~CHintScreen()
{
    delete stem;
    delete head;
}

CHintScreen::Point CHintScreen::ChoosePlace(Point firstTarget, Point secondTarget)
{
    if (!firstTarget.IsSet())
        return {400, 280};
    static constexpr Point kCandidates[] = {{220, 180}, {580, 180}, {220, 430}, {580, 430}, {400, 250}};
    auto score = [](Point c, Point t) {
        const float d = Distance(c, t);
        return d < kNearDistance ? 0.0f : d;
    };
    Point best = kCandidates[0];
    float bestSum = 0;
    for (const Point& c : kCandidates) {
        float sum = score(c, firstTarget);
        if (secondTarget.IsSet())
            sum += score(c, secondTarget);
        if (sum > bestSum) {
            bestSum = sum;
            best = c;
        }
    }
    return best;
}

void CHintScreen::CloseAfter(float seconds)
{
    if (seconds <= 0 || !engine || !engine->entities)
        return;
    auto* timer = new Brannok::CTimer(1, this);
    timer->SetParent(this);
    timer->AddEvent(kCloseEvent, seconds);
    engine->entities->AddEntity(timer);
    timer->Resume();
}

void CHintScreen::Render()
{
    hgeFont* font = Font("Main");
    if (font && !textKeys.empty()) {
        // The block of texts sits in the middle of the window.
        const float lineHeight = font->GetHeight() * font->GetScale();
        std::vector<int> lines;
        float total = 0;
        for (const std::string& key : textKeys) {
            const std::string text = Text(key);
            int count = 1;
            const float width = font->MeasureWidth(text.c_str(), true);
            count = std::max(1, static_cast<int>(std::ceil(width / kTextWidth)));
            count += static_cast<int>(std::count(text.begin(), text.end(), '\n'));
            lines.push_back(count);
            total += static_cast<float>(count) * lineHeight;
        }
        float top = centre.y - 20 - total / 2;
        for (size_t i = 0; i < textKeys.size(); ++i) {
            DrawBoxed("Main", Text(textKeys[i]), centre.x - 150, top, kTextWidth, kTextHeight,
                      HGETEXT_CENTER | HGETEXT_TOP);
            top += static_cast<float>(lines[i]) * lineHeight;
        }
    }
    if (first.IsSet())
        DrawArrow(first);
    if (second.IsSet())
        DrawArrow(second);
}

void CHintScreen::DrawArrow(Point target)
{
    const float dx = target.x - centre.x, dy = target.y - centre.y;
    const float length = std::hypot(dx, dy);
    // A target on the window centre gives no direction to point in.
    if (length <= 0)
        return;
    const float ux = dx / length, uy = dy / length;
    const Point start{centre.x + ux * kArrowStart, centre.y + uy * kArrowStart};
    const float stemLength = length - kArrowStart - kArrowShort;
    const float angle = std::atan2(uy, ux);
    const uint32_t colour = WithAlpha(0xFFFFFFFF);
    if (stem && stemLength > 0) {
        stem->SetColour(colour);
        // Stretched along the direction; the picture's width is the full stem.
        const float scale = stemLength / std::max(1.0f, stem->GetWidth());
        stem->DrawTransformed(start.x, start.y, angle, scale, 1.0f);
    }
    if (head) {
        head->SetColour(colour);
        head->DrawTransformed(target.x, target.y, angle);
    }
}

void CHintScreen::Finish()
{
    if (CGameApp* app = CGameApp::Get(); app && app->openHint == this)
        app->openHint = nullptr;
    CloseDialog();
}

void CHintScreen::OnPress(const std::string& button)
{
    if (button != kOk || !Accepting())
        return;
    PlayPress();
    Finish();
    if (caller)
        caller->OnPress(button);
}

void CHintScreen::OnTimer(int, int eventId)
{
    if (eventId == kCloseEvent && !closing)
        Finish();
}

}  // namespace TarnFramework
