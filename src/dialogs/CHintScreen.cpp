/** @file CHintScreen.cpp Placing the hint away from what it points at, its text block, its arrows and its close. */
#include "dialogs/CHintScreen.h"

#include "app/CGameApp.h"
#include "entities/CButtonEntityEx.h"
#include "play/PlayHelpers.h"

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
// The id of the one event the close timer carries; OnTimer acts only on this id.
constexpr int kCloseEvent = 101;
// The window is 360 x 240 around its centre; OK sits 80 below the centre and is 56 high.
constexpr float kTextWidth = 300;
// The text room's top, measured from the window centre. With OK's top at +80 - 28 = +52 and a gap
// of 6, the room is 52 - 6 + 102 = 148 high for any window position.
constexpr float kTextRoomTop = -102;  // inside the frame
constexpr float kOkOffset = 80, kOkHalfHeight = 28;
constexpr float kTextGap = 6;  // between the last line and the button
// LayOutText tries the scales 1, 0.95, down to 0.6.
constexpr float kSmallestScale = 0.6f, kScaleStep = 0.05f;
constexpr float kArrowStart = 100;  // from the window centre
constexpr float kArrowShort = 28;   // the head fills the rest
// The window picture's shadow and a little air: the stem starts beyond the rim, never over the text or OK.
constexpr float kRimClearance = 10;
// This is both the OK button's name and the only press OnPress answers. Its caption key is "OK".
constexpr const char* kOk = "HINT_OK";

float Distance(CHintScreen::Point a, CHintScreen::Point b) { return std::hypot(a.x - b.x, a.y - b.y); }
}  // namespace

CHintScreen::CHintScreen(float x1, float y1, float x2, float y2, bool openerFlag, std::vector<std::string> keys,
                         Brannok::CButtonListener* hintCaller)
    : CDialogScreen(kName, nullptr), first{x1, y1}, second{x2, y2}, flag(openerFlag), textKeys(std::move(keys)),
      caller(hintCaller)
{
    // The centre is chosen before anything is placed, because the window picture, OK, the text
    // block and the arrows are all laid out from it.
    centre = ChoosePlace(first, second);
    if (!engine || !engine->entities)
        return;
    AddSprite("WindowHint", centre.x, centre.y, -1);
    // OK answers Enter as its shortcut. Being the escape button, it is also pressed by Escape
    // through CDialogScreen::Update.
    escapeButton = AddButton(kOk, "ButtonOk", centre.x, centre.y + kOkOffset, kEnterKey, "OK");
    // The arrow pictures are optional: a hint without them still reads.
    if (engine->resources && (first.IsSet() || second.IsSet())) {
        // Copies of the resource sprites are made because DrawArrow sets their colour on every
        // frame. The copies belong to this window and are deleted in the destructor. Either copy
        // may stay null, and each draw step then skips it.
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

bool CHintScreen::IsOpen(const Brannok::EntityManager* manager)
{
    if (!manager)
        return false;
    // Dead screens are skipped, so a hint that is on its way out no longer counts as open.
    for (Brannok::CEntity* screen : manager->GetScreens())
        if (screen && !screen->dead && dynamic_cast<CHintScreen*>(screen))
            return true;
    return false;
}

CHintScreen* CHintScreen::OpenMessage(const std::string& key, float layer, Brannok::CEntity* owner,
                                      Point firstTarget, Point secondTarget, float closeAfter)
{
    Brannok::CEngine* running = Brannok::CEngine::GetInstance();
    if (!running || !running->entities)
        return nullptr;
    // The new hint has one key, its flag is false, and it has no caller, so nobody hears its OK.
    auto& hint = running->entities->Create<CHintScreen>(firstTarget.x, firstTarget.y, secondTarget.x,
                                                        secondTarget.y, false, std::vector<std::string>{key});
    // A delay of 0 or less leaves the hint open until OK is pressed.
    hint.CloseAfter(closeAfter);
    if (owner)
        hint.SetParent(owner);
    hint.SetLayer(layer);
    return &hint;
}

CHintScreen::Point CHintScreen::ChoosePlace(Point firstTarget, Point secondTarget)
{
    // Without a first target the window goes to (400, 280), even when a second target is set.
    if (!firstTarget.IsSet())
        return {400, 280};
    static constexpr Point kCandidates[] = {{220, 180}, {580, 180}, {220, 430}, {580, 430}, {400, 250}};
    // A candidate nearer than kNearDistance to a target earns 0 for it. For a target at (250,
    // 200), the candidate (220, 180) scores 0 and (580, 430) scores about 402, which is the best
    // of the five.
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
        // The strict comparison keeps the earlier candidate on a tie. When every candidate scores
        // 0, the window goes to (220, 180).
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
    // The timer reports to this window and is made its child. It is resumed after being added, and
    // its single event fires after the given seconds.
    auto* timer = new Brannok::CTimer(1, this);
    timer->SetParent(this);
    timer->AddEvent(kCloseEvent, seconds);
    engine->entities->AddEntity(timer);
    timer->Resume();
}

float CHintScreen::ButtonTop() const { return centre.y + kOkOffset - kOkHalfHeight; }

CHintScreen::TextLayout CHintScreen::LayOutText() const
{
    TextLayout layout;
    hgeFont* font = Font("Main");
    if (!font || textKeys.empty())
        return layout;
    const float top = centre.y + kTextRoomTop;
    const float room = ButtonTop() - kTextGap - top;
    const float oldScale = font->GetScale();
    float height = 0;
    // The wrap is measured as it will be drawn; a long text gets a smaller font rather than
    // running under the button.
    for (float scale = 1; scale >= kSmallestScale - 0.001f; scale -= kScaleStep) {
        // Lines are counted at the same scale at which Render later draws them, so each text's box
        // there fits the wrap that was counted here.
        font->SetScale(scale);
        layout.scale = scale;
        layout.lines.clear();
        int total = 0;
        for (const std::string& key : textKeys) {
            layout.lines.push_back(font->CountBoxLines(Text(key).c_str(), kTextWidth));
            total += layout.lines.back();
        }
        height = static_cast<float>(total) * font->GetHeight() * scale;
        if (height <= room)
            break;
    }
    font->SetScale(oldScale);
    // A block that fits is centred in the 148-high room. If it does not fit even at 0.6, it starts
    // at the room's top.
    layout.top = std::max(top, top + (room - height) / 2);
    layout.bottom = layout.top + height;
    return layout;
}

void CHintScreen::Render()
{
    hgeFont* font = Font("Main");
    if (font && !textKeys.empty()) {
        const TextLayout layout = LayOutText();
        const float lineHeight = font->GetHeight() * layout.scale;
        float top = layout.top;
        for (size_t i = 0; i < textKeys.size(); ++i) {
            // Each text gets a box exactly as tall as its counted lines, and the next text starts
            // under it.
            const float height = static_cast<float>(layout.lines[i]) * lineHeight;
            DrawBoxed("Main", Text(textKeys[i]), centre.x - kTextWidth / 2, top, kTextWidth, height,
                      HGETEXT_CENTER | HGETEXT_TOP, layout.scale);
            top += height;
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
    // Where the line towards the target leaves the window's rectangle.
    float halfWidth = 170, halfHeight = 110;
    // Without the "WindowHint" sprite, the rim is taken as 170 by 110 from the centre.
    if (hgeQuadSprite* window = engine && engine->resources ? engine->resources->GetSprite("WindowHint") : nullptr) {
        halfWidth = window->GetWidth() / 2 - kRimClearance;
        halfHeight = window->GetHeight() / 2 - kRimClearance;
    }
    // This is the distance along the direction to the nearer rim edge; an axis the direction does
    // not move along is ruled out by using length. For example, a target 300 to the right, with
    // the default rim, gives toEdge = 170, startAt = 170, and a stem of 300 - 170 - 28 = 102.
    const float toEdge = std::min(std::abs(ux) > 0 ? halfWidth / std::abs(ux) : length,
                                  std::abs(uy) > 0 ? halfHeight / std::abs(uy) : length);
    const float startAt = std::max(kArrowStart, toEdge);
    const Point start{centre.x + ux * startAt, centre.y + uy * startAt};
    const float stemLength = length - startAt - kArrowShort;
    const float angle = std::atan2(uy, ux);
    const uint32_t colour = WithAlpha(0xFFFFFFFF);
    // A target inside the start distance plus the head's 28 gets no stem, only a head drawn at the
    // target.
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
    // The app's pointer is cleared only when it points at this hint, so a newer hint recorded
    // there stays.
    if (CGameApp* app = CGameApp::Get(); app && app->openHint == this)
        app->openHint = nullptr;
    CloseDialog();
}

void CHintScreen::OnPress(const std::string& button)
{
    if (button != kOk || !Accepting())
        return;
    PlayPress();
    // The hint is finished before the caller is told, so the caller already sees the window
    // closing and the app's openHint cleared.
    Finish();
    if (caller)
        caller->OnPress(button);
}

void CHintScreen::OnTimer(int, int eventId)
{
    // A hint already closed by OK ignores a timer that fires later.
    if (eventId == kCloseEvent && !closing)
        Finish();
}

}  // namespace TarnFramework
