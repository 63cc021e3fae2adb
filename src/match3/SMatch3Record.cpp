/** @file SMatch3Record.cpp Writing and checked reading of a stored match-3 board. */
#include "match3/SMatch3Record.h"

#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"

namespace TarnFramework {

namespace {

// The stored field kinds under which Register enters this record; they carry the same values as
// CMatch3Screen::kSwapKind and kClickKind.
constexpr int kSwapKind = 1;
constexpr int kClickKind = 2;
// Item classes whose index selects a slot in a three-entry goal or crab table, so Consistent
// range-checks their index against kGoals.
constexpr int kCrabClass = 2;
constexpr int kGoalClass = 3;
// The least a position entry can take: three absent flags.
constexpr size_t kMinPositionBytes = 3;
// Three int32 fields per obstacle (id, column, row), used to bound the obstacle count by the bytes
// left.
constexpr size_t kObstacleBytes = 12;

}  // namespace

// Both kinds share one factory, so a board of either variant is saved and read back through the
// same Save and Load.
void SMatch3Record::Register()
{
    auto make = [] { return std::make_shared<SMatch3Record>(); };
    RegisterKind(kSwapKind, make);
    RegisterKind(kClickKind, make);
}

// Linear search that skips null entries; if two definitions share a character, the first one in
// the list wins.
const SStoneInfo* SMatch3Record::FindStone(char ch) const
{
    for (const auto& stone : stones) {
        if (stone && stone->ch == ch)
            return stone.get();
    }
    return nullptr;
}

// Writes the shared field part first, then the board fields in exactly the order LoadBoard reads
// them.
bool SMatch3Record::Save(CBinaryWriter& out) const
{
    SFieldRecord::Save(out);
    out.WriteInt32(columns);
    out.WriteInt32(rows);
    // All kGoals entries of each goal array are written whatever goalCount says, so the layout
    // does not depend on it.
    out.WriteInt32(goalCount);
    for (int32_t value : goalContents)
        out.WriteInt32(value);
    for (int32_t value : goalKinds)
        out.WriteInt32(value);
    for (const std::string& name : goalNames)
        out.WriteText(name, kGoalNameField);
    for (int32_t value : crabPositions)
        out.WriteInt32(value);
    out.WriteInt32(static_cast<int32_t>(stones.size()));
    for (const auto& stone : stones)
        (stone ? *stone : SStoneInfo{}).Save(out);
    out.WriteInt32(static_cast<int32_t>(obstacles.size()));
    for (const SObstacleRecord& obstacle : obstacles) {
        out.WriteInt32(obstacle.id);
        out.WriteInt32(obstacle.column);
        out.WriteInt32(obstacle.row);
    }
    // Exactly rows x columns entries, whatever the vector holds, so the file always reads back.
    const size_t count = static_cast<size_t>(columns > 0 ? columns : 0) * static_cast<size_t>(rows > 0 ? rows : 0);
    for (size_t i = 0; i < count; ++i) {
        // Missing entries become three zero flag bytes, which is the smallest entry that
        // kMinPositionBytes allows for.
        const SPositionRecord entry = i < positions.size() ? positions[i] : SPositionRecord{};
        out.WriteByte(entry.hasCell);
        if (entry.hasCell) {
            // A present cell adds four bytes: three path letters and the open byte.
            for (char letter : entry.cell.pathLetters)
                out.WriteByte(static_cast<uint8_t>(letter));
            out.WriteByte(entry.cell.open);
        }
        out.WriteByte(entry.hasItem);
        if (entry.hasItem) {
            out.WriteInt32(entry.item.classId);
            out.WriteInt32(entry.item.kind);
            out.WriteInt32(entry.item.index);
        }
        out.WriteByte(entry.hasStone);
        if (entry.hasStone)
            out.WriteByte(static_cast<uint8_t>(entry.stone.ch));
    }
    return true;
}

bool SMatch3Record::Load(CBinaryReader& in)
{
    // Read into a scratch record so that a failure leaves this one as it was.
    SMatch3Record read;
    // SFieldRecord::Load is named explicitly so that the call does not dispatch back into this
    // override; Consistent runs only after the stones and positions are both read.
    if (!read.SFieldRecord::Load(in) || !read.LoadBoard(in) || !read.Consistent())
        return false;
    *this = std::move(read);
    return true;
}

bool SMatch3Record::LoadBoard(CBinaryReader& in)
{
    if (!in.ReadInt32(columns) || !in.ReadInt32(rows) || !in.ReadInt32(goalCount))
        return false;
    // With kMaxSide at 64, a board holds at most 64 x 64 = 4096 positions.
    if (columns < 0 || rows < 0 || columns > kMaxSide || rows > kMaxSide || goalCount < 0 || goalCount > kGoals)
        return false;
    for (int32_t& value : goalContents) {
        if (!in.ReadInt32(value))
            return false;
    }
    for (int32_t& value : goalKinds) {
        if (!in.ReadInt32(value))
            return false;
    }
    for (std::string& name : goalNames) {
        if (!in.ReadText(name, kGoalNameField))
            return false;
    }
    for (int32_t& value : crabPositions) {
        if (!in.ReadInt32(value))
            return false;
    }

    int32_t stoneCount = 0;
    // Each stone image is kImageSize bytes, so a count larger than the remaining bytes allow is
    // refused before anything is allocated; for example, 1000 bytes left allow at most 5 stones.
    if (!in.ReadInt32(stoneCount) || stoneCount < 0 ||
        static_cast<size_t>(stoneCount) > in.Remaining() / SStoneInfo::kImageSize)
        return false;
    for (int32_t i = 0; i < stoneCount; ++i) {
        auto stone = std::make_shared<SStoneInfo>();
        if (!stone->Load(in))
            return false;
        stones.push_back(std::move(stone));
    }

    int32_t obstacleCount = 0;
    if (!in.ReadInt32(obstacleCount) || obstacleCount < 0 ||
        static_cast<size_t>(obstacleCount) > in.Remaining() / kObstacleBytes)
        return false;
    // The resize happens only after the bound check, so a damaged count cannot request a huge
    // vector.
    obstacles.resize(static_cast<size_t>(obstacleCount));
    for (SObstacleRecord& obstacle : obstacles) {
        if (!in.ReadInt32(obstacle.id) || !in.ReadInt32(obstacle.column) || !in.ReadInt32(obstacle.row))
            return false;
    }

    // Both sides were already checked to be between 0 and kMaxSide, so the product cannot
    // overflow.
    const size_t count = static_cast<size_t>(columns) * static_cast<size_t>(rows);
    // Every entry takes at least three bytes; a 10 x 10 board needs 300 bytes or more left.
    if (count > in.Remaining() / kMinPositionBytes)
        return false;
    positions.resize(count);
    for (SPositionRecord& entry : positions) {
        if (!in.ReadByte(entry.hasCell))
            return false;
        if (entry.hasCell) {
            for (char& letter : entry.cell.pathLetters) {
                uint8_t value = 0;
                if (!in.ReadByte(value))
                    return false;
                letter = static_cast<char>(value);
            }
            if (!in.ReadByte(entry.cell.open))
                return false;
        }
        if (!in.ReadByte(entry.hasItem))
            return false;
        if (entry.hasItem &&
            (!in.ReadInt32(entry.item.classId) || !in.ReadInt32(entry.item.kind) || !in.ReadInt32(entry.item.index)))
            return false;
        if (!in.ReadByte(entry.hasStone))
            return false;
        if (entry.hasStone) {
            uint8_t value = 0;
            if (!in.ReadByte(value))
                return false;
            entry.stone.ch = static_cast<char>(value);
        }
    }
    return true;
}

// Cross-checks run once all parts are read; only the position entries are examined here.
bool SMatch3Record::Consistent() const
{
    for (const SPositionRecord& entry : positions) {
        // Crabs and goals index three-entry tables.
        if (entry.hasItem && (entry.item.classId == kCrabClass || entry.item.classId == kGoalClass) &&
            (entry.item.index < 0 || entry.item.index >= kGoals))
            return false;
        // A stone is rebuilt from its definition; without one there is nothing to rebuild.
        if (entry.hasStone && !FindStone(entry.stone.ch))
            return false;
        // Items and stones stand in cells.
        if ((entry.hasItem || entry.hasStone) && !entry.hasCell)
            return false;
    }
    return true;
}

}  // namespace TarnFramework
