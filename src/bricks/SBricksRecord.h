/** @file SBricksRecord.h A tile-pair level left in the middle: the shared part, then every tile still lying. */
#pragma once

#include "bricks/SBricksLevel.h"
#include "profiles/SFieldRecord.h"

#include <vector>

namespace TarnFramework {

struct SBricksRecord : SFieldRecord {
    // A damaged profile must not make us allocate without bound.
    static constexpr int32_t kMaxBricks = 5000;

    bool Save(CBinaryWriter& out) const override;
    bool Load(CBinaryReader& in) override;

    std::vector<SBrickRecord> bricks;
};

}  // namespace TarnFramework
