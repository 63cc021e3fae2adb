/** @file CQuestionScreen.cpp The question's window and buttons, its place on the screen stack and the answer. */
#include "menus/CQuestionScreen.h"

#include "entities/ButtonFactory.h"
#include "entities/CButtonEntityEx.h"
#include "entities/CTextEntityEx.h"

#include "Engine/AudioManager.h"
#include "Engine/CButtonEntity.h"
#include "Engine/CEngine.h"
#include "Engine/CQuestionListener.h"
#include "Engine/CSpriteEntity.h"
#include "Engine/EntityManager.h"

#include "ResourceManager.h"
#include "StringManager.h"
#include "hgeFont.h"

namespace TarnFramework {

namespace {
// The window and every text line are centred on this point, and the two buttons sit the same
// distance either side of kCentreX.
constexpr float kCentreX = 400, kCentreY = 300;
// The window, text and buttons are ordered by these depths: 0, 5 and 10.
constexpr float kWindowDepth = 0, kTextDepth = 5, kButtonDepth = 10;
// Keyboard codes for Enter and Escape, used as button shortcuts.
constexpr int kEnterKey = 13, kEscapeKey = 27;
}  // namespace

// This is the standard small question. The buttons sit at y 392 with a spread of 90, which puts
// YES at x 310 and NO at x 490. The text box is 360 by 150, centred at y 258.
CQuestionScreen::CQuestionScreen(const std::string& screenName, const std::string& key,
                                 Brannok::CQuestionListener* answerTo, bool escapeAnswersNo)
    : CScreenEntity(screenName, nullptr), textKey(key), answerListener(answerTo)
{
    if (!engine || !engine->entities)
        return;
    Build("WindowSmall", "ButtonOk", "ButtonCancel", 392, 90, escapeAnswersNo);
    BuildText(258, 360, 150);
}

// This constructor builds nothing. A subclass calls Build, BuildText and AddLine itself, as the
// mode question does with its own window, sprites and title.
CQuestionScreen::CQuestionScreen(const std::string& screenName, const std::string& key,
                                 Brannok::CQuestionListener* answerTo)
    : CScreenEntity(screenName, nullptr), textKey(key), answerListener(answerTo)
{
}

// Build needs engine->entities to exist; both constructors that call it check for this first.
void CQuestionScreen::Build(const std::string& window, const std::string& yesSprite, const std::string& noSprite,
                            float buttonY, float buttonSpread, bool escapeAnswersNo)
{
    auto* back = new Brannok::CSpriteEntity();
    back->SetParent(this);
    back->SetSprite(engine->resources ? engine->resources->GetSprite(window.c_str()) : nullptr);
    back->SetDepth(kWindowDepth);
    back->SetPosition(kCentreX, kCentreY);
    engine->entities->AddEntity(back);
    // YES always takes Enter, whatever escapeAnswersNo says.
    yesButton = MakeButtonEx(kYes, kYes, this, this, yesSprite, kCentreX - buttonSpread, buttonY, kButtonDepth,
                             kEnterKey);
    // NO takes Escape only when escapeAnswersNo is set; otherwise it gets key 0.
    noButton = MakeButtonEx(kNo, kNo, this, this, noSprite, kCentreX + buttonSpread, buttonY, kButtonDepth,
                            escapeAnswersNo ? kEscapeKey : 0);
}

void CQuestionScreen::BuildText(float centreY, float width, float height)
{
    // This is the question's own line, kept in text.
    text = AddLine(textKey, centreY, width, height);
}

// The box's top-left corner comes from its centre. For example, width 360, height 150 and centreY
// 258 give x = 400 - 180 = 220 and y = 258 - 75 = 183.
CTextEntityEx* CQuestionScreen::AddLine(const std::string& key, float centreY, float width, float height)
{
    // A missing string table or key shows empty text.
    const char* shown = engine->strings ? engine->strings->Lookup(key.c_str()) : nullptr;
    CTextEntityEx* line = MakeText("Main", shown ? shown : "");
    line->SetParent(this);
    line->SetDepth(kTextDepth);
    line->SetBox(width, height);
    line->SetAlign(HGETEXT_CENTER | HGETEXT_MIDDLE);
    line->SetPosition(kCentreX - width / 2, centreY - height / 2);
    return line;
}

void CQuestionScreen::OnAdded()
{
    CScreenEntity::OnAdded();
    // Going on the screen stack when added makes the question modal while it is open.
    if (Brannok::EntityManager* manager = GetManager())
        manager->PushScreen(this);
}

void CQuestionScreen::OnActivate()
{
    CScreenEntity::OnActivate();
    // A question that is already closing is not resumed or shown again when it comes back to the
    // top.
    if (closing)
        return;
    // This undoes the Pause from OnDeactivate.
    for (CEntity* child : children)
        child->Resume();
    Show();
}

void CQuestionScreen::OnDeactivate()
{
    CScreenEntity::OnDeactivate();
    // While another screen covers the question, its buttons and text are paused and hidden.
    for (CEntity* child : children)
        child->Pause();
    Hide();
}

void CQuestionScreen::OnEnter(const std::string&)
{
    // A hover sound plays for either button.
    if (engine && engine->audio)
        engine->audio->PlaySound("BtnOver", false);
}

void CQuestionScreen::OnPress(const std::string& button)
{
    // The answer carries textKey, so one listener can tell its questions apart. YES gives true and
    // NO gives false; any other button name is ignored.
    if (button == kYes || button == kNo)
        DeliverAnswer(answerListener.Get(), textKey, button == kYes);
}

}  // namespace TarnFramework
