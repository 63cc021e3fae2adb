/** @file CButtonListener.h What a button tells its owner; the press is the action. */
#pragma once

#include <string>

namespace Brannok {

class CButtonListener {
public:
    virtual void OnPress(const std::string&) {}
    virtual void OnRelease(const std::string&) {}
    virtual void OnEnter(const std::string&) {}
    virtual void OnLeave(const std::string&) {}

protected:
    ~CButtonListener() = default;
};

}  // namespace Brannok
