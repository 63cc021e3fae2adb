/** @file CMultiAnimEntity.h Several animations shown one after another, once or over and over. */
#pragma once

#include "Engine/CEntity.h"

#include <string>
#include <vector>

namespace Brannok {

class CAnimEntity;

class CMultiAnimEntity : public CEntity {
public:
    CMultiAnimEntity();

    void Update(float dt) override;
    void Pause() override;
    void Resume() override;

    // The animation becomes a hidden, paused child and is handed to the entity manager.
    void AddAnimation(CAnimEntity* anim);
    // A private copy of a resource animation, so that two players never fight over one; false when undeclared.
    bool AddAnimation(const std::string& resourceName);
    void Start();

    std::vector<CAnimEntity*> anims;
    std::vector<float> endTimes;  // cumulative, in seconds
    int current = -1;
    float elapsed = 0;
    unsigned char playing = 0;
    unsigned char loop = 0;

private:
    void RebuildEndTimes();
    void ShowCurrent();
    void StopCurrent();
};

}  // namespace Brannok
