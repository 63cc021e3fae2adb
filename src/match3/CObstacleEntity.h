/** @file CObstacleEntity.h A picture that closes a rectangle of cells until the tool of its name clears it. */
#pragma once

#include "match3/CGUIEntityEx.h"
#include "Engine/EntityHandle.h"

#include <memory>

namespace Brannok {
class CAnimationEffector;
}

namespace TarnFramework {

class CObstacleListener;
struct SObstacleInfo;

class CObstacleEntity : public CGUIEntityEx {
public:
    CObstacleEntity(CObstacleListener* obstacleListener, std::shared_ptr<SObstacleInfo> obstacleInfo, int column,
                    int row);

    void Update(float dt) override;
    void Render() override;
    void OnLeftButton(bool down) override;
    bool HitTest(float px, float py) override;

    void Appear(float delay);
    void Vanish();
    // Shrinks away and removes itself: the tool of its name has cleared it.
    void Clear();

    CObstacleListener* listener;
    std::shared_ptr<SObstacleInfo> info;
    int column;
    int row;

private:
    Brannok::Handle<Brannok::CAnimationEffector> appear;
    Brannok::Handle<Brannok::CAnimationEffector> vanish;
    float clearLeft = -1;
};

}  // namespace TarnFramework
