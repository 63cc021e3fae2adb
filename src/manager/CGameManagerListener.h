/** @file CGameManagerListener.h What the running play screen shows when the counters call for it. */
#pragma once

#include "hgeVector.h"

namespace TarnFramework {

class CGameManagerListener {
public:
    virtual ~CGameManagerListener() = default;
    // A life was added: the HUD flashes its "Shock".
    virtual void OnLifeAdded() = 0;
    // The first life earned by score: true when the running field shows hints
    // and the hint page pointing at the lives counter was opened.
    virtual bool OnLifeForScoreHint(const hgeVector& livesCounter) = 0;
};

}  // namespace TarnFramework
