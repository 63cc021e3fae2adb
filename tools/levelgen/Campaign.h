/** @file Campaign.h The order of the 224 levels: the kind of each, the files they name, and the list the game reads. */
#pragma once

#include <string>
#include <vector>

namespace LevelGen {

class Campaign {
public:
    static constexpr int kLevels = 224;
    // From here on the campaign is the repeat loop and the finale: board levels only.
    static constexpr int kLastRareKind = 214;

    enum class Kind { Swap, Click, Hidden, Bricks, Lines };

    // The scenes to choose from, in their order of first use.
    explicit Campaign(std::vector<std::string> scenes) : scenes(std::move(scenes)) {}

    static Kind KindOf(int number);
    static const char* KindName(Kind kind);
    static bool IsHidden(int number);
    static bool IsClick(int number);
    static bool IsBricks(int number) { return KindOf(number) == Kind::Bricks; }
    static bool IsLines(int number) { return KindOf(number) == Kind::Lines; }
    // 1 to 6 for the click boards drawn by hand, which take the first click places; 0 otherwise.
    static int HandMadeClick(int number);
    // 1 and up for the tile-pair and lines levels drawn by hand; 0 otherwise.
    static int HandMadeBricks(int number);
    static int HandMadeLines(int number);
    // Whether the level's file is drawn by hand (every level of the first location, the hand-made
    // click, tile-pair and lines levels), so the generator leaves it alone.
    static bool HandMade(int number);
    // The level's own file as levels.xml names it: "data\Level\level_007.xml" or a hand-made one.
    static std::string BoardFile(int number);
    // BoardFile, or the scene file for a hidden-object level.
    std::string File(int number) const;
    std::string LevelsXml() const;
    // Breaches of the placement rules (two rare kinds in a row, a rare kind in the finale); empty when none.
    static std::string PlacementProblems();

private:
    std::vector<std::string> scenes;
};

}  // namespace LevelGen
