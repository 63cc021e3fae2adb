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

// What every pointer-driven widget tells its listener, if it has one.
inline void NotifyHover(CButtonListener* listener, const std::string& name, bool entered)
{
    if (!listener)
        return;
    if (entered)
        listener->OnEnter(name);
    else
        listener->OnLeave(name);
}

inline void NotifyPress(CButtonListener* listener, const std::string& name, bool down)
{
    if (!listener)
        return;
    if (down)
        listener->OnPress(name);
    else
        listener->OnRelease(name);
}

}  // namespace Brannok
