/** @file CCrabItem.h The crab that walks its path one cell at a time toward its goal. */
#pragma once

#include "match3/CItemEntity.h"

namespace TarnFramework {

class CCrabItem : public CItemEntity {
public:
    static constexpr float kWalkStepTime = 0.6f;
    static constexpr float kRedIdleWait = 20.0f;
    static constexpr float kYellowIdleWait = 30.0f;

    CCrabItem(CItemListener* itemListener, int crabIndex, int column, int row);

    void Update(float dt) override;
    bool CanBeChosen() override { return false; }
    bool CanFall() override { return false; }
    // A crab walks level: the offset of a falling step does not apply.
    void MoveStep(char direction, float verticalOffset) override;
    void AfterMove() override;
    int ClassId() override { return 2; }
    int Index() override { return crabIndex; }

    // Plays one of the crab's idle turns now; the draw picks which (the C library's generator).
    void PlayIdle(int draw);
    bool IsIdling() const { return idleAnimation != nullptr; }

    int crabIndex;

    // One idle turn: its animation, length, speed and sound.
    struct SIdleTurn;

protected:
    void DrawBody(float x, float y, float angle, float scale, float alpha) override;

private:
    bool walking = false;
    float walkTime = 0;
    float idleWait = 0;
    float idleTime = 0;
    const SIdleTurn* idleAnimation = nullptr;
};

}  // namespace TarnFramework
