/** @file CPNameScreen.cpp Typing, the caret-free edit box and the YES/NO answer of the name window. */
#include "dialogs/CPNameScreen.h"

#include "entities/CButtonEntityEx.h"

#include "Engine/CEngine.h"
#include "Engine/CQuestionListener.h"

#include "hgeFont.h"

namespace TarnFramework {

namespace {
constexpr float kCentreX = 400, kCentreY = 280;
constexpr uint32_t kDisabledTint = 0xFFCCCCCC;
constexpr int kBackspace = 8;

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
    AddSprite("EditBox", kCentreX, kCentreY, 1);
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
    ApplyChar(text, engine->hge->Input_GetChar());
}

void CPNameScreen::Render()
{
    DrawLabel("Main", Text(caption), kCentreX, kCentreY - 90, HGETEXT_CENTER, 0.95f);
    DrawLabel("Main", text, kCentreX, kCentreY - 14, HGETEXT_CENTER);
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
