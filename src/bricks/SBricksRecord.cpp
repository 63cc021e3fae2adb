/** @file SBricksRecord.cpp Writing and reading the tiles, 20 bytes each after their count. */
#include "bricks/SBricksRecord.h"

#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"

#include <cmath>

namespace TarnFramework {

bool SBricksRecord::Save(CBinaryWriter& out) const
{
    if (!SFieldRecord::Save(out))
        return false;
    out.WriteInt32(static_cast<int32_t>(bricks.size()));
    for (const SBrickRecord& brick : bricks) {
        out.WriteInt32(brick.picture);
        out.WriteFloat(brick.x);
        out.WriteFloat(brick.y);
        out.WriteFloat(brick.depth);
        out.WriteInt32(brick.content);
    }
    return true;
}

bool SBricksRecord::Load(CBinaryReader& in)
{
    if (!SFieldRecord::Load(in))
        return false;
    int32_t count = 0;
    if (!in.ReadInt32(count) || count < 0 || count > kMaxBricks)
        return false;
    bricks.assign(static_cast<size_t>(count), {});
    for (SBrickRecord& brick : bricks) {
        if (!in.ReadInt32(brick.picture) || !in.ReadFloat(brick.x) || !in.ReadFloat(brick.y) ||
            !in.ReadFloat(brick.depth) || !in.ReadInt32(brick.content))
            return false;
        // A tile at no finite place could neither be drawn nor tested for cover.
        if (!std::isfinite(brick.x) || !std::isfinite(brick.y) || !std::isfinite(brick.depth))
            return false;
    }
    return true;
}

}  // namespace TarnFramework
