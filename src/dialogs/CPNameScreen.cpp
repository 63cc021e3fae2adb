/** @file CPNameScreen.cpp Typing, the edit box with its caret, and the YES/NO answer of the name window. */
#include "dialogs/CPNameScreen.h"

#include "entities/CButtonEntityEx.h"

#include "Engine/CEngine.h"
#include "Engine/CQuestionListener.h"

#include "hgeFont.h"

#include <cmath>

namespace TarnFramework {

namespace {
constexpr float kCentreX = 400, kCentreY = 280;
constexpr uint32_t kDisabledTint = 0xFFCCCCCC;
constexpr int kBackspace = 8;
// The box lies between the window and the text drawn by the screen itself (depth 0).
constexpr float kEditBoxDepth = -0.5f;
constexpr float kTextY = kCentreY - 14;
constexpr float kCaretGap = 3, kCaretWidth = 2;
constexpr float kBlinkPeriod = 1.0f, kCaretShown = 0.6f;

bool IsAsciiAlnum(int c)
{
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}
}  // namespace

CPNameScreen::CPNameScreen(const std::string& captionKey, Brannok::CQuestionListener* nameListener, bool cancellable)
    : CDialogScreen(kName, nullptr), caption(captionKey), listener(nameListener)
{
    if (!engine || !engine->entities)
        return;
    AddSprite("WindowSmall", kCentreX, kCentreY, -1);
    AddSprite("EditBox", kCentreX, kCentreY, kEditBoxDepth);
    yesButton = AddButton("YES", "ButtonOk", kCentreX - 90, kCentreY + 85, kEnterKey);
    noButton = AddButton("NO", "ButtonCancel", kCentreX + 90, kCentreY + 85, cancellable ? kEscapeKey : 0);
    if (!cancellable && noButton) {
        noButton->SetEnabled(false);
        noButton->colour = kDisabledTint;
    }
}

void CPNameScreen::ApplyChar(std::string& text, int chr)
{
    if (chr == kBackspace) {
        if (!text.empty())
            text.pop_back();
    } else if (IsAsciiAlnum(chr) && text.size() < kMaxLength) {
        text.push_back(static_cast<char>(chr));
    }
}

bool CPNameScreen::IsValidName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxLength)
        return false;
    for (char c : name)
        if (!IsAsciiAlnum(static_cast<unsigned char>(c)))
            return false;
    return true;
}

void CPNameScreen::Update(float dt)
{
    CDialogScreen::Update(dt);
    if (closing || !IsTop() || !engine || !engine->hge)
        return;
    blink += dt;
    // Several keys may land in one frame, and the character query holds only the last: the queue
    // holds them all, in the order typed.
    hgeInputEvent event;
    while (engine->hge->Input_GetEvent(&event)) {
        if (event.type != INPUT_KEYDOWN || event.chr == 0)
            continue;
        ApplyChar(text, event.chr);
        blink = 0;  // the caret stays lit while the player types
    }
}

bool CPNameScreen::IsCaretLit() const { return !closing && std::fmod(blink, kBlinkPeriod) < kCaretShown; }

void CPNameScreen::Render()
{
    DrawLabel("Main", Text(caption), kCentreX, kCentreY - 90, HGETEXT_CENTER, 0.95f);
    DrawLabel("Main", text, kCentreX, kTextY, HGETEXT_CENTER);
    hgeFont* font = Font("Main");
    if (!font || !IsCaretLit() || !engine || !engine->hge)
        return;
    // Measured at the scale the text is drawn with.
    const float oldScale = font->GetScale();
    font->SetScale(1.0f);
    const float x = kCentreX + std::trunc(font->MeasureWidth(text.c_str()) / 2) + kCaretGap;
    font->SetScale(oldScale);
    const uint32_t colour = WithAlpha(0xFFFFFFFF);
    for (float dx = 0; dx < kCaretWidth; dx += 1)
        engine->hge->Gfx_RenderLine(x + dx, kTextY + 2, x + dx, kTextY + font->GetHeight() - 2, colour);
}

void CPNameScreen::OnPress(const std::string& button)
{
    if (!Accepting())
        return;
    if (button == "YES") {
        if (text.empty())
            return;
        PlayPress();
        // The listener may refuse the name (a duplicate) and keep this window open.
        if (listener)
            listener->OnReport(caption, text);
    } else if (button == "NO") {
        PlayPress();
        CloseDialog();
    }
}

}  // namespace TarnFramework
