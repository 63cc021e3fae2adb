/** @file CCrabItem.h The crab that walks its path one cell at a time toward its goal. */
#pragma once

#include "match3/CItemEntity.h"

namespace TarnFramework {

class CCrabItem : public CItemEntity {
public:
    static constexpr float kWalkStepTime = 0.6f;

    CCrabItem(CItemListener* itemListener, int crabIndex, int column, int row);

    void Update(float dt) override;
    bool CanBeChosen() override { return false; }
    bool CanFall() override { return false; }
    // A crab walks level: the offset of a falling step does not apply.
    void MoveStep(char direction, float verticalOffset) override;
    void AfterMove() override { walking = false; }
    int ClassId() override { return 2; }
    int Index() override { return crabIndex; }

    int crabIndex;

protected:
    void DrawBody(float x, float y, float angle, float scale, float alpha) override;

private:
    bool walking = false;
    float walkTime = 0;
};

}  // namespace TarnFramework
