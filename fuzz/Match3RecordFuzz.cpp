/** @file Match3RecordFuzz.cpp A stored match-3 board under the fuzzer: what loads must be a board the field can rebuild. */
#include "GameFuzzTargets.h"

#include "match3/SMatch3Record.h"
#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"

#include <cstdlib>

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

// The field indexes its arrays with these; a record that loads may not break them.
void CheckBoard(const TarnFramework::SMatch3Record& record)
{
    using TarnFramework::SMatch3Record;
    Require(record.columns >= 0 && record.columns <= SMatch3Record::kMaxSide);
    Require(record.rows >= 0 && record.rows <= SMatch3Record::kMaxSide);
    Require(record.positions.size() == static_cast<size_t>(record.columns) * static_cast<size_t>(record.rows));
    Require(record.goalCount >= 0 && record.goalCount <= SMatch3Record::kGoals);
    for (int r = 0; r < record.rows; ++r) {
        for (int c = 0; c < record.columns; ++c) {
            const TarnFramework::SPositionRecord& p = record.At(c, r);
            if (p.hasStone)
                Require(record.FindStone(p.stone.ch) != nullptr);
        }
    }
}

}  // namespace

int FuzzMatch3Record(const uint8_t* data, size_t size)
{
    TarnFramework::SMatch3Record record;
    TarnFramework::CBinaryReader in(data, size);
    if (!record.Load(in))
        return 0;
    CheckBoard(record);
    // Saved again it must read back to the same bytes: the profile stores it after every level.
    TarnFramework::CBinaryWriter first;
    Require(record.Save(first));
    TarnFramework::SMatch3Record again;
    TarnFramework::CBinaryReader reread(first.Bytes().data(), first.Bytes().size());
    Require(again.Load(reread) && reread.Remaining() == 0);
    TarnFramework::CBinaryWriter second;
    Require(again.Save(second) && second.Bytes() == first.Bytes());
    return 0;
}
