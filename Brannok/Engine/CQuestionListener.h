/** @file CQuestionListener.h Receives a dialog's reports and the answers of question dialogs. */
#pragma once

#include <string>

namespace Brannok {

class CQuestionListener {
public:
    virtual ~CQuestionListener() = default;
    // A command of a menu ("RESTART", "EXIT") with an optional detail.
    virtual void OnReport(const std::string& key, const std::string& detail);
    // The question's text key and the answer: true for YES.
    virtual void OnAnswer(const std::string& key, bool yes);
};

inline void CQuestionListener::OnReport(const std::string&, const std::string&) {}
inline void CQuestionListener::OnAnswer(const std::string&, bool) {}

}  // namespace Brannok
