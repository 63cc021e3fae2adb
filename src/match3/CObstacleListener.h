/** @file CObstacleListener.h What an obstacle tells its field when it is pressed. */
#pragma once

#include <string>

namespace TarnFramework {

class CObstacleListener {
public:
    virtual void OnObstaclePressed(const std::string& name) = 0;
    virtual void OnObstacleEvent1(int) {}
    virtual void OnObstacleEvent2(int) {}

protected:
    ~CObstacleListener() = default;
};

}  // namespace TarnFramework
