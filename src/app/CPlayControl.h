/** @file CPlayControl.h What the application asks of the running play screen on focus changes and on a close request. */
#pragma once

namespace TarnFramework {

class CPlayControl {
public:
    virtual ~CPlayControl() = default;
    // The window lost the focus: open the pause overlay.
    virtual void PauseForFocusLoss() = 0;
    // The focus is back: the pause overlay decides what happens next.
    virtual void ResumeAfterFocusGain() = 0;
    virtual bool IsLevelFinished() const = 0;
    // The program is ending: keep the level in the player's profile for a later continue.
    virtual void StoreForContinue() = 0;
    // The program is ending after the level did: keep what the next step would have kept.
    virtual void SettleFinishedLevel() = 0;
};

}  // namespace TarnFramework
