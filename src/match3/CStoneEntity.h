/** @file CStoneEntity.h A stone lying in a cell under the playing item; it breaks when the item above is removed. */
#pragma once

#include "Engine/CEntity.h"
#include "Engine/EntityHandle.h"

#include <string>

namespace Brannok {
class CAnimationEffector;
}

namespace TarnFramework {

class CStoneListener;

class CStoneEntity : public Brannok::CEntity {
public:
    CStoneEntity(CStoneListener* stoneListener, const std::string& pictureName, char gridChar, int contentId,
                 const std::string& contentName);

    void Update(float dt) override;
    void Render() override;

    void Appear(float delay);
    // First flash after the delay, then every max(5, delay) seconds; lifetime 0 = until removed.
    void Flash(float delay, float lifetime);
    void Shake();
    void Break();
    bool IsBreaking() const { return breaking; }

    CStoneListener* listener;
    std::string picture;
    char ch;
    int contentId;
    std::string contentName;

private:
    Brannok::Handle<Brannok::CAnimationEffector> appear;
    bool breaking = false;
    float flashNext = -1;
    float flashEvery = 5;
    float flashUntil = -1;
    float flashAge = -1;
    float shakeLeft = 0;
    float time = 0;
};

}  // namespace TarnFramework
