/** @file SFieldRecord.h The stored state of a level left in the middle: the part every field kind shares. */
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace TarnFramework {

class CBinaryReader;
class CBinaryWriter;

struct SFieldRecord {
    static constexpr int kSnapshotSize = 68;

    virtual ~SFieldRecord() = default;
    // Each kind writes the shared part first (these versions) and then its own bytes.
    virtual bool Save(CBinaryWriter& out) const;
    // False as soon as one read fails.
    virtual bool Load(CBinaryReader& in);

    uint8_t skipped = 0;
    float fieldX = 0, fieldY = 0;
    float timeLimit = 0, timeUsed = 0;
    float skipCharge = 0;
    int32_t reserved = 0;
    // lives, score, coins, jewels, corals, 5 slots, 5 depths, 44 tools, 9 fish
    std::array<int32_t, kSnapshotSize> tempSnapshot{};
    int32_t levelNumber = 1;
    uint8_t particularFile = 0;
    std::string particularFileName;

    // Field kinds 1 to 5 of a profile; each field registers the record it stores.
    using Factory = std::function<std::shared_ptr<SFieldRecord>()>;
    // Returns the factory that was registered before, so a test can put it back.
    static Factory RegisterKind(int kind, Factory factory);
    // None when no record is registered for the kind.
    static std::shared_ptr<SFieldRecord> Create(int kind);
};

}  // namespace TarnFramework
