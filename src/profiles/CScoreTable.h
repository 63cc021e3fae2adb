/** @file CScoreTable.h The seven best scores, lowest first, and their file "scores.hsc". */
#pragma once

#include "profiles/SScoreInfo.h"

#include <cstdint>
#include <vector>

namespace TarnFramework {

class CScoreTable {
public:
    static constexpr int kEntries = 7;
    static constexpr size_t kRecordSize = 132;
    static constexpr size_t kFileSize = kEntries * kRecordSize + 4;
    static constexpr const char* kEmptyName = "-- empty --";

    CScoreTable() { Clear(); }

    // Seven entries named "-- empty --" with score 0.
    void Clear();
    const std::vector<SScoreInfo>& Entries() const { return entries; }

    // The 1-based place from the top that the score takes; 8 when it stays out.
    // A player's score already listed is not listed twice.
    int Submit(const std::string& name, int score);

    std::vector<uint8_t> Encode() const;
    // False, leaving the table as it was, when the bytes are not a score file.
    bool Decode(const std::vector<uint8_t>& bytes);

private:
    std::vector<SScoreInfo> entries;
};

}  // namespace TarnFramework
