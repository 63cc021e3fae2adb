/** @file HiddenLevelFuzz.cpp The hidden-object level reader and the stored scene record under the fuzzer. */
#include "GameFuzzTargets.h"

#include "hidden/CHiddenParser.h"
#include "hidden/SHiddenRecord.h"
#include "profiles/CBinaryReader.h"
#include "profiles/CBinaryWriter.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

bool Fits(const std::string& text) { return text.size() <= TarnFramework::CHiddenParser::kMaxText; }

// What the field relies on when it builds the scene and chooses the list.
void CheckLevel(const TarnFramework::SHiddenLevel& level)
{
    const int objects = static_cast<int>(level.objects.size());
    Require(level.targetCount >= 1 && level.targetCount <= objects);
    Require(!(level.targetCount == 1 && objects == 1));
    Require(level.resourceGroup == -1 || level.resourceGroup > 1);
    Require(level.timeLimit >= 0 && std::isfinite(level.timeLimit));
    Require(std::isfinite(level.zoneX) && std::isfinite(level.zoneY));
    Require(Fits(level.minigame) && Fits(level.background) && Fits(level.foreground));
    for (const auto& unit : level.units)
        Require(Fits(unit.name) && Fits(unit.sprite));
    for (const auto& object : level.objects)
        for (float value : {object.x, object.y, object.z, object.scx, object.scy})
            Require(std::isfinite(value));
}

// A record that loads must save to bytes that load again and save the same.
void CheckRecord(const uint8_t* data, size_t size)
{
    TarnFramework::SHiddenRecord record;
    TarnFramework::CBinaryReader in(data, size);
    if (!record.Load(in))
        return;
    TarnFramework::CBinaryWriter first;
    Require(record.Save(first));
    TarnFramework::SHiddenRecord again;
    TarnFramework::CBinaryReader reread(first.Bytes().data(), first.Bytes().size());
    Require(again.Load(reread) && reread.Remaining() == 0);
    TarnFramework::CBinaryWriter second;
    Require(again.Save(second) && second.Bytes() == first.Bytes());
}

}  // namespace

int FuzzHiddenLevel(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    // Even first byte: a level file's hidden element; odd: a stored scene.
    if (data[0] % 2 == 0) {
        TarnFramework::CHiddenParser parser([](TarnFramework::SHiddenLevel& level) { CheckLevel(level); });
        parser.ParseMemory(reinterpret_cast<const char*>(data + 1), size - 1, "fuzz_hidden.xml");
    } else {
        CheckRecord(data + 1, size - 1);
    }
    return 0;
}
