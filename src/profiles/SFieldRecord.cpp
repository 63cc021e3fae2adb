/** @file SFieldRecord.cpp The shared part of a stored field and the record kinds a profile can hold. */
#include "profiles/SFieldRecord.h"

#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"

#include <map>

namespace TarnFramework {

namespace {

// A function-local static is built on first use, so a kind registered from another file's static
// initializer still finds the map constructed.
std::map<int, SFieldRecord::Factory>& Factories()
{
    static std::map<int, SFieldRecord::Factory> factories;
    return factories;
}

}  // namespace

// The write order here is the file layout and Load reads the same fields in the same order, so a
// change to one must be made in the other; the snapshot goes out as exactly kSnapshotSize int32
// values with no count before it.
bool SFieldRecord::Save(CBinaryWriter& out) const
{
    out.WriteByte(skipped);
    out.WriteFloat(fieldX);
    out.WriteFloat(fieldY);
    out.WriteFloat(timeLimit);
    out.WriteFloat(timeUsed);
    out.WriteFloat(skipCharge);
    out.WriteInt32(reserved);
    for (int32_t value : tempSnapshot)
        out.WriteInt32(value);
    out.WriteInt32(levelNumber);
    out.WriteByte(particularFile);
    out.WriteText(particularFileName);
    return true;
}

bool SFieldRecord::Load(CBinaryReader& in)
{
    // Reads stop at the first failure; fields read before it keep their new values and the rest
    // keep their old ones.
    if (!in.ReadByte(skipped) || !in.ReadFloat(fieldX) || !in.ReadFloat(fieldY) || !in.ReadFloat(timeLimit) ||
        !in.ReadFloat(timeUsed) || !in.ReadFloat(skipCharge) || !in.ReadInt32(reserved))
        return false;
    for (int32_t& value : tempSnapshot) {
        if (!in.ReadInt32(value))
            return false;
    }
    return in.ReadInt32(levelNumber) && in.ReadByte(particularFile) && in.ReadText(particularFileName);
}

SFieldRecord::Factory SFieldRecord::RegisterKind(int kind, Factory factory)
{
    // operator[] inserts an empty factory for a kind seen for the first time, so a first
    // registration returns an empty Factory.
    Factory previous = std::move(Factories()[kind]);
    // Passing an empty factory unregisters the kind, after which Create returns null for it.
    if (factory)
        Factories()[kind] = std::move(factory);
    else
        Factories().erase(kind);
    return previous;
}

std::shared_ptr<SFieldRecord> SFieldRecord::Create(int kind)
{
    auto found = Factories().find(kind);
    // The emptiness check keeps Create from calling an empty std::function, which would throw.
    return found == Factories().end() || !found->second ? nullptr : found->second();
}

}  // namespace TarnFramework
