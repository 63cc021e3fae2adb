/** @file CScreenListener.h Told by a screen once it has finished closing. */
#pragma once

namespace Brannok {

class CScreenEntity;

class CScreenListener {
public:
    virtual ~CScreenListener() = default;
    virtual void OnScreenClosed(CScreenEntity* screen);
};

inline void CScreenListener::OnScreenClosed(CScreenEntity*) {}

}  // namespace Brannok
