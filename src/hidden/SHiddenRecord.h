/** @file SHiddenRecord.h A hidden-object scene left in the middle: the zone, the hint charge, the list and what is still hidden. */
#pragma once

#include "hidden/HiddenInfo.h"
#include "profiles/SFieldRecord.h"

#include <vector>

namespace TarnFramework {

struct SHiddenRecord : SFieldRecord {
    // A damaged profile must not make us allocate without bound.
    static constexpr int32_t kMaxUnits = 1000;
    static constexpr int32_t kMaxTargets = 1000;
    static constexpr int32_t kMaxObjects = 5000;

    bool Save(CBinaryWriter& out) const override;
    bool Load(CBinaryReader& in) override;

    uint8_t minigameDone = 0;
    std::string minigameName;
    int32_t powerup = -1;
    float hintCharge = 0;
    float zoneX = 0, zoneY = 0;
    std::vector<SHObjectInfo> units;
    std::vector<STargetInfo> targets;
    std::vector<SHObjectRecord> objects;
};

}  // namespace TarnFramework
