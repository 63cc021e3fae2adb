/** @file BricksLevelFuzz.cpp The tile-pair level reader and the stored tiles under the fuzzer. */
#include "GameFuzzTargets.h"

#include "bricks/CBricksParser.h"
#include "bricks/SBricksRecord.h"
#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"

#include <cmath>
#include <cstdlib>

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

// What the field relies on when it lays the tiles.
void CheckLevel(const TarnFramework::SBricksLevel& level)
{
    using TarnFramework::CBricksParser;
    Require(!level.bricks.empty() && level.bricks.size() <= CBricksParser::kMaxBricks);
    Require(level.timeLimit >= 0 && std::isfinite(level.timeLimit));
    Require(std::isfinite(level.x) && std::isfinite(level.y));
    for (const auto& brick : level.bricks) {
        Require(std::isfinite(brick.x) && std::isfinite(brick.y) && std::isfinite(brick.depth));
        Require(brick.content != 0 ||
                (brick.picture >= CBricksParser::kFirstPicture && brick.picture <= CBricksParser::kLastPicture));
    }
}

// A record that loads must save to bytes that load again and save the same.
void CheckRecord(const uint8_t* data, size_t size)
{
    TarnFramework::SBricksRecord record;
    TarnFramework::CBinaryReader in(data, size);
    if (!record.Load(in))
        return;
    TarnFramework::CBinaryWriter first;
    Require(record.Save(first));
    TarnFramework::SBricksRecord again;
    TarnFramework::CBinaryReader reread(first.Bytes().data(), first.Bytes().size());
    Require(again.Load(reread) && reread.Remaining() == 0);
    TarnFramework::CBinaryWriter second;
    Require(again.Save(second) && second.Bytes() == first.Bytes());
}

}  // namespace

int FuzzBricksLevel(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // Even first byte: a level file's bricks element; odd: a stored tile-pair level.
    if (data[0] % 2 == 0) {
        TarnFramework::CBricksParser parser([](TarnFramework::SBricksLevel& level) { CheckLevel(level); });
        parser.ParseMemory(reinterpret_cast<const char*>(data + 1), size - 1, "fuzz_bricks.xml");
    } else {
        CheckRecord(data + 1, size - 1);
    }
    return 0;
}
