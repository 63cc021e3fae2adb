/** @file CModeQuestionScreen.cpp The mode question's picture buttons under its text, captions below the pictures. */
#include "menus/CModeQuestionScreen.h"

#include "Engine/CButtonEntity.h"
#include "Engine/CEngine.h"

namespace TarnFramework {

namespace {
// The captions sit under the pictures, inside the button's lower band and clear of its rim.
constexpr float kCaptionDrop = 33;
// The middle of the caption plate at the window's top.
constexpr float kTitleY = 123;
}  // namespace

CModeQuestionScreen::CModeQuestionScreen(Brannok::CQuestionListener* answerTo)
    : CQuestionScreen(kKey, kKey, answerTo)
{
    if (!engine || !engine->entities)
        return;
    Build("WindowCaption", "MM_ButtonRelax", "MM_ButtonTimed", 360, 100, false);
    BuildText(190, 380, 120);
    // The caption plate of the window carries the title, as on the other captioned windows.
    AddLine("GAME_MODE", kTitleY, 240, 30);
    yesButton->caption = "UNTIMED";
    noButton->caption = "TIMED";
    for (Brannok::CButtonEntity* button : {yesButton.Get(), noButton.Get()})
        button->captionOffsetY = kCaptionDrop;
}

}  // namespace TarnFramework
