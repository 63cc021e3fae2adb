/** @file SPlayerInfo.h One player's progress: the fields of a profile file. */
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace TarnFramework {

struct SFieldRecord;

inline constexpr int kPowerupSlots = 5;
inline constexpr int kToolCount = 44;
inline constexpr int kFishKinds = 9;
inline constexpr int kTokenIndexCount = 7;  // entry 0 has no resource type
inline constexpr int kBuildingsPerMap = 4;

// -1 marks a tool the player does not own.
constexpr std::array<int32_t, kToolCount> LockedTools()
{
    std::array<int32_t, kToolCount> values{};
    values.fill(-1);
    return values;
}

struct SPlayerInfo {
    std::string name;
    std::string background = "Background_0";
    int32_t level = 1;
    int32_t localMap = 1;
    uint8_t recordStale = 0;
    std::array<uint8_t, kBuildingsPerMap> built{};
    int32_t boughtThisVisit = -1;
    int32_t score = 0;
    uint8_t worldMap = 0;
    int32_t dayCounter = 0;
    int32_t cycleCount = 0;
    int32_t jewels = 0;
    int32_t coins = 0;
    int32_t corals = 0;
    int32_t committedScore = 0;
    int32_t lives = 5;
    std::array<int32_t, kPowerupSlots> powerupSlots{-1, -1, -1, -1, -1};
    std::array<int32_t, kPowerupSlots> powerupDepths{};
    std::array<int32_t, kToolCount> tools = LockedTools();
    std::array<int32_t, kFishKinds> fish{1};
    uint8_t finalPart = 0;
    uint8_t victory = 0;
    uint8_t reserved = 0;
    uint8_t travelled = 0;
    uint8_t introSeen = 0;
    uint8_t localMapTutorial = 0;
    uint8_t hiddenHelpSeen = 0;
    uint8_t lifeForScoreHint = 0;
    uint8_t untimed = 1;
    int32_t fieldKind = 0;  // 0 none, 1 swap, 2 click, 3 hidden object, 4 bricks, 5 lines
    std::array<int32_t, kTokenIndexCount> tokenIndex{};
    std::shared_ptr<SFieldRecord> fieldRecord;
};

}  // namespace TarnFramework
