/** @file CModeQuestionScreen.h The new-game question: YES plays relaxed (no clock), NO plays timed. */
#pragma once

#include "menus/CQuestionScreen.h"

namespace TarnFramework {

class CModeQuestionScreen : public CQuestionScreen {
public:
    static constexpr const char* kKey = "Q_RELAX";

    explicit CModeQuestionScreen(Brannok::CQuestionListener* answerTo);
};

}  // namespace TarnFramework
