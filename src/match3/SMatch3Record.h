/** @file SMatch3Record.h A match-3 board in progress as the profile stores it, after the shared field part. */
#pragma once

#include "match3/SStoneInfo.h"
#include "profiles/SFieldRecord.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TarnFramework {

struct SObstacleRecord {
    int32_t id = 0;
    int32_t column = 0;
    int32_t row = 0;
};

struct SCellRecord {
    std::array<char, 3> pathLetters{};
    uint8_t open = 1;
};

struct SItemRecord {
    int32_t classId = 0;
    int32_t kind = 0;
    int32_t index = 0;
};

struct SStoneRecord {
    char ch = 0;
};

// One board position; each part is present when its flag byte is not 0.
struct SPositionRecord {
    uint8_t hasCell = 0;
    SCellRecord cell;
    uint8_t hasItem = 0;
    SItemRecord item;
    uint8_t hasStone = 0;
    SStoneRecord stone;
};

struct SMatch3Record : SFieldRecord {
    static constexpr int kGoals = 3;
    static constexpr size_t kGoalNameField = 32;
    // Far beyond any board that fits the screen; a larger size is a damaged record.
    static constexpr int kMaxSide = 64;

    bool Save(CBinaryWriter& out) const override;
    // Fails on a short read and on values no board can have (sizes, goal count, crab and goal
    // indices, stone characters without a definition); nothing read is kept then.
    bool Load(CBinaryReader& in) override;

    // Swap and click boards store this record.
    static void Register();

    SPositionRecord& At(int column, int row) { return positions[static_cast<size_t>(row) * columns + column]; }
    const SPositionRecord& At(int column, int row) const
    {
        return positions[static_cast<size_t>(row) * columns + column];
    }
    const SStoneInfo* FindStone(char ch) const;

    int32_t columns = 0;
    int32_t rows = 0;
    int32_t goalCount = 0;
    std::array<int32_t, kGoals> goalContents{};
    std::array<int32_t, kGoals> goalKinds{};
    std::array<std::string, kGoals> goalNames;
    // Column and row of crab 0, 1 and 2.
    std::array<int32_t, 2 * kGoals> crabPositions{-1, -1, -1, -1, -1, -1};
    std::vector<std::shared_ptr<SStoneInfo>> stones;
    std::vector<SObstacleRecord> obstacles;
    // rows x columns, row 0 first.
    std::vector<SPositionRecord> positions;

private:
    bool LoadBoard(CBinaryReader& in);
    bool Consistent() const;
};

}  // namespace TarnFramework
