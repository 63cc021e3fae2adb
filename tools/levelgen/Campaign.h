/** @file Campaign.h The order of the 224 levels: which are hidden-object scenes or click boards, and the list the game reads. */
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
    static bool IsClick(int number);
    // 1 to 6 for the click boards drawn by hand, which take the first click places; 0 otherwise.
    static int HandMadeClick(int number);
    // The board level's file as levels.xml names it: "data\Level\level_007.xml" or a hand-made click board.
    static std::string BoardFile(int number);
    // "data\Level\level_007.xml", or the scene file for a hidden-object level.
    std::string File(int number) const;
    std::string LevelsXml() const;

private:
    std::vector<std::string> scenes;
};

}  // namespace LevelGen
