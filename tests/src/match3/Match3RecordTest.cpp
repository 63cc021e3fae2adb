/** @file Match3RecordTest.cpp A stored board: its byte layout, the round trip and what a damaged record does. */
#include "match3/SMatch3Record.h"

#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace TarnFramework;

namespace {

// Byte length of the shared part that every stored board writes before its own fields. The offsets
// below are counted from here.
constexpr size_t kBaseSize = 430;

// Serialises the record through CBinaryWriter and returns the written bytes.
std::vector<uint8_t> Bytes(const SMatch3Record& record)
{
    CBinaryWriter out;
    record.Save(out);
    return out.Bytes();
}

// Builds a reader over the whole vector and returns exactly what the record's Load reports.
bool LoadFrom(const std::vector<uint8_t>& bytes, SMatch3Record& record)
{
    CBinaryReader in(bytes.data(), bytes.size());
    return record.Load(in);
}

// Reads four bytes at the offset in host byte order. The offset plus 4 must lie inside the vector,
// since nothing checks it.
int32_t IntAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    int32_t value;
    std::memcpy(&value, bytes.data() + offset, 4);
    return value;
}

// Writes an int over four bytes at the offset in host byte order, with the same bounds
// precondition as IntAt.
void PutInt(std::vector<uint8_t>& bytes, size_t offset, int32_t value) { std::memcpy(bytes.data() + offset, &value, 4); }

// A 3 x 2 board: a crab, a chest, a chained lock on a stone, a gap, an obstacle.
SMatch3Record Sample()
{
    // A record for a 3 x 2 board: the crab positions and the positions each have 3 x 2 = 6
    // entries, filled row by row through At(column, row).
    SMatch3Record record;
    record.timeLimit = 120;
    record.timeUsed = 33.5f;
    record.levelNumber = 7;
    record.columns = 3;
    record.rows = 2;
    record.goalCount = 1;
    record.goalContents = {28, 0, 0};
    record.goalKinds = {1, 0, 0};
    // The first goal name is longer than 31 characters, so the round trip shows where it gets cut.
    record.goalNames = {"a_tool_name_that_is_much_longer_than_thirty_one", "", ""};
    record.crabPositions = {0, 0, -1, -1, -1, -1};
    auto stone = std::make_shared<SStoneInfo>();
    stone->ch = 'a';
    stone->texture = "Stone01";
    stone->key = 2;
    stone->dkey = 1;
    stone->contentId = 3;
    stone->content = "jewel_03";
    record.stones.push_back(stone);
    record.obstacles.push_back({4, 2, 1});
    record.positions.resize(6);
    for (auto& entry : record.positions)
        entry.hasCell = 1;
    record.At(0, 0).cell.pathLetters = {'R', 0, 0};
    record.At(0, 0).hasItem = 1;
    record.At(0, 0).item = {2, -107, 0};
    record.At(1, 0).cell.pathLetters = {'D', 0, 0};
    record.At(1, 1).hasItem = 1;
    record.At(1, 1).item = {3, -207, 0};
    record.At(2, 0).hasItem = 1;
    record.At(2, 0).item = {5, 2, 0};
    record.At(2, 0).hasStone = 1;
    record.At(2, 0).stone.ch = 'a';
    // Without a cell, (0, 1) is a gap. Its entry then stores only three flag bytes.
    record.At(0, 1).hasCell = 0;
    record.At(2, 1).cell.open = 0;
    return record;
}

TEST(Match3RecordTest, TheBoardFollowsTheSharedPartAtTheFixedOffsets)
{
    const std::vector<uint8_t> bytes = Bytes(Sample());
    const size_t board = kBaseSize;
    // Columns, rows and goal count come first. Three goal contents at 12 and three goal kinds at
    // 24 are followed by three 32-byte names from 36, so 36 + 96 = 132.
    EXPECT_EQ(IntAt(bytes, board + 0), 3);
    EXPECT_EQ(IntAt(bytes, board + 4), 2);
    EXPECT_EQ(IntAt(bytes, board + 8), 1);
    EXPECT_EQ(IntAt(bytes, board + 12), 28);
    EXPECT_EQ(IntAt(bytes, board + 24), 1);
    EXPECT_EQ(std::strlen(reinterpret_cast<const char*>(&bytes[board + 36])), 31u) << "goal names keep 31 characters";
    // Six crab ints run from 132 to 156, and the stone count follows at 156.
    EXPECT_EQ(IntAt(bytes, board + 132), 0);
    EXPECT_EQ(IntAt(bytes, board + 136), 0);
    EXPECT_EQ(IntAt(bytes, board + 140), -1);
    EXPECT_EQ(IntAt(bytes, board + 156), 1);
    const size_t stone = board + 160;
    EXPECT_EQ(bytes[stone], 'a');
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[stone + 1]), "Stone01");
    // The stone starts at 160. It holds its character, then texture text up to offset 132, then
    // key, dkey and contentId, then the content text at 144. The obstacle count follows at 176.
    EXPECT_EQ(IntAt(bytes, stone + 132), 2);
    EXPECT_EQ(IntAt(bytes, stone + 136), 1) << "dkey is four bytes";
    EXPECT_EQ(IntAt(bytes, stone + 140), 3);
    EXPECT_STREQ(reinterpret_cast<const char*>(&bytes[stone + 144]), "jewel_03");
    EXPECT_EQ(IntAt(bytes, stone + 176), 1);
    EXPECT_EQ(IntAt(bytes, stone + 180), 4);
    EXPECT_EQ(IntAt(bytes, stone + 188), 1);
    // Positions: crab cell 1+4+1+12+1, path cell 1+4+1+1, lock on stone 1+4+1+12+1+1, gap 3, goal 18, closed cell 7.
    const size_t positions = stone + 176 + 4 + 12;
    EXPECT_EQ(bytes.size(), positions + 19 + 7 + 20 + 3 + 19 + 7);
    EXPECT_EQ(bytes[positions], 1);
    EXPECT_EQ(bytes[positions + 1], 'R');
    // In the first position, hasCell is followed by the path letters from byte 1, and the item's
    // ints begin at byte 6.
    EXPECT_EQ(IntAt(bytes, positions + 6), 2);
    EXPECT_EQ(IntAt(bytes, positions + 10), -107);
}

TEST(Match3RecordTest, ALoadedRecordWritesBackTheSameBytes)
{
    const std::vector<uint8_t> first = Bytes(Sample());
    SMatch3Record loaded;
    ASSERT_TRUE(LoadFrom(first, loaded));
    // A long goal name returns cut to its first 31 characters.
    EXPECT_EQ(loaded.goalNames[0], "a_tool_name_that_is_much_longer");
    EXPECT_EQ(loaded.At(2, 0).item.classId, 5);
    EXPECT_EQ(loaded.At(2, 1).cell.open, 0);
    EXPECT_FLOAT_EQ(loaded.timeUsed, 33.5f);
    // Writing the loaded record again gives the same bytes, so every field read in is also written
    // out.
    EXPECT_EQ(Bytes(loaded), first);

    SMatch3Record empty;
    const std::vector<uint8_t> none = Bytes(empty);
    // 160 bytes of board fields up to and including the stone count, plus 4 for the obstacle
    // count. A 0 x 0 board writes no position bytes.
    EXPECT_EQ(none.size(), kBaseSize + 164) << "no stones, no obstacles, no positions";
    ASSERT_TRUE(LoadFrom(none, loaded));
    EXPECT_EQ(Bytes(loaded), none);
}

TEST(Match3RecordTest, ARecordCutAnywhereFailsAsAWholeAndKeepsNothing)
{
    const std::vector<uint8_t> bytes = Bytes(Sample());
    // Every length short of the full size is tried, from zero bytes up to one byte missing.
    for (size_t length = 0; length < bytes.size(); ++length) {
        std::vector<uint8_t> cut(bytes.begin(), bytes.begin() + length);
        SMatch3Record record;
        record.columns = 99;
        ASSERT_FALSE(LoadFrom(cut, record)) << "cut at " << length;
        // A failed load leaves the record untouched, so columns keeps its 99 and no positions
        // appear.
        ASSERT_EQ(record.columns, 99) << "cut at " << length;
        ASSERT_TRUE(record.positions.empty());
    }
}

TEST(Match3RecordTest, ValuesNoBoardCanHaveFailTheLoad)
{
    const std::vector<uint8_t> good = Bytes(Sample());
    const size_t board = kBaseSize;
    // The same offset as in the layout test: the board part, the stone, the obstacle count and one
    // obstacle.
    const size_t positions = board + 160 + 176 + 4 + 12;
    const struct {
        const char* what;
        size_t offset;
        int32_t value;
    } cases[] = {
        {"negative columns", board + 0, -3},
        {"a huge board", board + 4, 100000},
        {"four goals", board + 8, 4},
        {"negative goal count", board + 8, -1},
        {"negative stone count", board + 156, -1},
        {"more stones than bytes", board + 156, 1000000},
        {"crab index 3", positions + 14, 3},
        {"obstacle count past the end", board + 160 + 176, 0x7FFFFFFF},
    };
    for (const auto& test : cases) {
        std::vector<uint8_t> bad = good;
        // Each case changes a single int in a copy of the good bytes and expects the load to
        // reject it.
        PutInt(bad, test.offset, test.value);
        SMatch3Record record;
        EXPECT_FALSE(LoadFrom(bad, record)) << test.what;
    }
    std::vector<uint8_t> unknownStone = good;
    // Counted from the end, the last three positions take 19 + 7 + 3 = 29 bytes, and the byte
    // before them is the lock's stone character.
    unknownStone[good.size() - 19 - 7 - 3 - 1 - 0] = 'z';  // the lock's stone character
    SMatch3Record record;
    EXPECT_FALSE(LoadFrom(unknownStone, record)) << "a stone without its definition";
    std::vector<uint8_t> unterminated = good;
    // Overwrites 128 bytes of the stone's texture text, starting right after its character.
    std::memset(&unterminated[board + 160 + 1], 'x', 128);
    EXPECT_FALSE(LoadFrom(unterminated, record)) << "a texture without its terminator";
}

TEST(Match3RecordTest, SwapAndClickProfilesMakeThisRecord)
{
    // After Register, record kinds 1 and 2, which are the kinds of the swap and click boards, are
    // both created as SMatch3Record.
    SMatch3Record::Register();
    EXPECT_TRUE(std::dynamic_pointer_cast<SMatch3Record>(SFieldRecord::Create(1)));
    EXPECT_TRUE(std::dynamic_pointer_cast<SMatch3Record>(SFieldRecord::Create(2)));
}

}  // namespace
