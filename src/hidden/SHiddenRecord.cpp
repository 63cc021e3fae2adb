/** @file SHiddenRecord.cpp Writing and reading a hidden-object scene, item after item with no padding but the line's three zeros. */
#include "hidden/SHiddenRecord.h"

#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"

namespace TarnFramework {

namespace {

// Accepts a list length only when it lies between 0 and most; a negative or oversized count fails
// the whole load before any vector is sized from it.
bool ReadCount(CBinaryReader& in, int32_t& count, int32_t most)
{
    return in.ReadInt32(count) && count >= 0 && count <= most;
}

}  // namespace

// Writes the base record first, then each field in exactly the order Load reads it back; each list
// is written as its int32 count followed by its items. Returns false only when the base record
// fails.
bool SHiddenRecord::Save(CBinaryWriter& out) const
{
    if (!SFieldRecord::Save(out))
        return false;
    out.WriteByte(minigameDone);
    out.WriteText(minigameName);
    out.WriteInt32(powerup);
    out.WriteFloat(hintCharge);
    out.WriteFloat(zoneX);
    out.WriteFloat(zoneY);
    out.WriteInt32(static_cast<int32_t>(units.size()));
    for (const SHObjectInfo& unit : units) {
        out.WriteInt32(unit.id);
        out.WriteText(unit.name);
        out.WriteText(unit.sprite);
    }
    out.WriteInt32(static_cast<int32_t>(targets.size()));
    for (const STargetInfo& target : targets) {
        out.WriteText(target.name);
        out.WriteInt32(target.remaining);
        out.WriteByte(target.struck);
        // Three zero bytes follow each struck flag; Load reads and discards them, so the writer
        // and reader must change together.
        for (int pad = 0; pad < 3; ++pad)
            out.WriteByte(0);
        out.WriteFloat(target.x);
        out.WriteFloat(target.y);
    }
    out.WriteInt32(static_cast<int32_t>(objects.size()));
    for (const SHObjectRecord& object : objects) {
        out.WriteInt32(object.unitId);
        // The five floats are written in a fixed order (x, y, z, scx, scy) that Load's loop
        // mirrors.
        for (float value : {object.x, object.y, object.z, object.scx, object.scy})
            out.WriteFloat(value);
    }
    return true;
}

// Any failed read returns false at once, leaving the record holding whatever was read up to that
// point.
bool SHiddenRecord::Load(CBinaryReader& in)
{
    if (!SFieldRecord::Load(in))
        return false;
    if (!in.ReadByte(minigameDone) || !in.ReadText(minigameName) || !in.ReadInt32(powerup) ||
        !in.ReadFloat(hintCharge) || !in.ReadFloat(zoneX) || !in.ReadFloat(zoneY))
        return false;
    // Normalises the stored byte, so any nonzero value, such as 7, reads back as 1.
    minigameDone = minigameDone ? 1 : 0;
    int32_t count = 0;
    if (!ReadCount(in, count, kMaxUnits))
        return false;
    // Sizes the list first so each item is read in place; count has already been bounded by
    // kMaxUnits.
    units.assign(static_cast<size_t>(count), {});
    for (SHObjectInfo& unit : units) {
        if (!in.ReadInt32(unit.id) || !in.ReadText(unit.name) || !in.ReadText(unit.sprite))
            return false;
    }
    if (!ReadCount(in, count, kMaxTargets))
        return false;
    targets.assign(static_cast<size_t>(count), {});
    for (STargetInfo& target : targets) {
        uint8_t pad = 0;
        if (!in.ReadText(target.name) || !in.ReadInt32(target.remaining) || !in.ReadByte(target.struck) ||
            !in.ReadByte(pad) || !in.ReadByte(pad) || !in.ReadByte(pad) || !in.ReadFloat(target.x) ||
            !in.ReadFloat(target.y))
            return false;
        // As with minigameDone, any nonzero stored flag becomes 1.
        target.struck = target.struck ? 1 : 0;
    }
    if (!ReadCount(in, count, kMaxObjects))
        return false;
    objects.assign(static_cast<size_t>(count), {});
    for (SHObjectRecord& object : objects) {
        if (!in.ReadInt32(object.unitId))
            return false;
        for (float* value : {&object.x, &object.y, &object.z, &object.scx, &object.scy})
            if (!in.ReadFloat(*value))
                return false;
    }
    return true;
}

}  // namespace TarnFramework
