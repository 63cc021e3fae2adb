/** @file CAimItem.h The goal at the end of a crab path: a chest, a bubble or a whirl. */
#pragma once

#include "match3/CItemEntity.h"

namespace TarnFramework {

class CAimItem : public CItemEntity {
public:
    static constexpr int kChest = 1;
    static constexpr int kBubble = 2;
    static constexpr int kWhirl = 3;

    CAimItem(CItemListener* itemListener, int goalIndex, int goalKind, int column, int row);

    void Update(float dt) override;
    bool CanBeChosen() override { return false; }
    bool CanFall() override { return false; }
    int ClassId() override { return 3; }
    int Index() override { return goalIndex; }

    // The crab arrived (or the level was skipped).
    void Open();
    bool IsReached() const { return reached; }

    int goalIndex;
    int goalKind;

protected:
    void DrawBody(float x, float y, float angle, float scale, float alpha) override;

private:
    bool reached = false;
    float time = 0;
    float openedAt = -1;
};

}  // namespace TarnFramework
