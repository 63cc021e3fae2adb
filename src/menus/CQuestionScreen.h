/** @file CQuestionScreen.h A modal YES/NO question over a window, answered to a listener with its text key. */
#pragma once

#include "dialogs/ListenerHandle.h"

#include "Engine/CButtonListener.h"
#include "Engine/CQuestionListener.h"
#include "Engine/CScreenEntity.h"
#include "Engine/EntityHandle.h"

#include <string>

namespace Brannok {
class CButtonEntity;
}

namespace TarnFramework {

class CTextEntityEx;

class CQuestionScreen : public Brannok::CScreenEntity, public Brannok::CButtonListener {
public:
    static constexpr const char* kYes = "YES";
    static constexpr const char* kNo = "NO";

    // escapeAnswersNo: the Escape key presses NO. Enter always presses YES.
    CQuestionScreen(const std::string& screenName, const std::string& key, Brannok::CQuestionListener* answerTo,
                    bool escapeAnswersNo);

    void OnAdded() override;
    void OnActivate() override;
    void OnDeactivate() override;
    void OnPress(const std::string& button) override;
    void OnEnter(const std::string& button) override;

    std::string textKey;
    ListenerHandle<Brannok::CQuestionListener> answerListener;
    Brannok::Handle<Brannok::CButtonEntity> yesButton;
    Brannok::Handle<Brannok::CButtonEntity> noButton;
    Brannok::Handle<CTextEntityEx> text;

protected:
    // For questions that lay themselves out.
    CQuestionScreen(const std::string& screenName, const std::string& key, Brannok::CQuestionListener* answerTo);

    // The window, the question and the two buttons; the mode question draws its own pictures.
    void Build(const std::string& window, const std::string& yesSprite, const std::string& noSprite, float buttonY,
               float buttonSpread, bool escapeAnswersNo);
    void BuildText(float centreY, float width, float height);
    // A second line of text, such as a window's title on its caption plate.
    CTextEntityEx* AddLine(const std::string& key, float centreY, float width, float height);
};

}  // namespace TarnFramework
