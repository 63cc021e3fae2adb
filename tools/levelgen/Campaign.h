/** @file Campaign.h The order of the 224 levels: which are hidden-object scenes, and the list the game reads. */
#pragma once

#include <string>
#include <vector>

namespace LevelGen {

class Campaign {
public:
    static constexpr int kLevels = 224;

    // The scenes to choose from, in their order of first use.
    explicit Campaign(std::vector<std::string> scenes) : scenes(std::move(scenes)) {}

    static bool IsHidden(int number);
    // "data\Level\level_007.xml", or the scene file for a hidden-object level.
    std::string File(int number) const;
    std::string LevelsXml() const;

private:
    std::vector<std::string> scenes;
};

}  // namespace LevelGen
