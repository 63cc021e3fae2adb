/** @file CObstacleListener.h What an obstacle tells its field when it is pressed. */
#pragma once

#include <string>

namespace TarnFramework {

class CObstacleEntity;

class CObstacleListener {
public:
    // The pressed obstacle itself comes along: several obstacles may share a name.
    virtual void OnObstaclePressed(const std::string& name, const CObstacleEntity* pressed) = 0;
    virtual void OnObstacleEvent1(int) {}
    virtual void OnObstacleEvent2(int) {}

protected:
    ~CObstacleListener() = default;
};

}  // namespace TarnFramework
