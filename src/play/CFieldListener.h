/** @file CFieldListener.h What a field tells its level screen. */
#pragma once

#include <string>

namespace TarnFramework {

class CFieldListener {
public:
    virtual ~CFieldListener() = default;
    // May come again while the field runs; a repeat only sets the same state again.
    virtual void OnFieldStarted() = 0;
    // The closing animation has ended.
    virtual void OnFieldClosed() = 0;
    virtual void OnLevelComplete() = 0;
    // The reason is a string-table key; "TIME_OUT" when the time ran out.
    virtual void OnLifeLost(const std::string& reasonKey) = 0;
    virtual void OnGameOver() = 0;
    // The time left has been counted into the score.
    virtual void OnLevelFinished() = 0;
    virtual void OnStartMinigame(const std::string& minigameFile) = 0;
};

}  // namespace TarnFramework
