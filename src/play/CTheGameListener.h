/** @file CTheGameListener.h What a level screen tells the play screen. */
#pragma once

#include <string>

namespace TarnFramework {

class CTheGameListener {
public:
    virtual ~CTheGameListener() = default;
    // The field's closing animation has ended: time for the pending action.
    virtual void OnFieldClosed() = 0;
    virtual void OnMenuRequested() = 0;
    virtual void OnLevelComplete() = 0;
    virtual void OnLifeLost(const std::string& reasonKey) = 0;
    virtual void OnGameOver() = 0;
    virtual void OnLevelFinished() = 0;
    virtual void OnStartMinigame(const std::string& minigameFile) = 0;
};

}  // namespace TarnFramework
