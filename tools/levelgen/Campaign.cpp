/** @file Campaign.cpp Hidden-object scenes roughly one level in eight, click boards one in five from the second location, tile pairs and lines among them; none in the finale. */
#include "Campaign.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <sstream>

namespace LevelGen {

namespace {

// The first location is designed by hand; its scenes are placed after each new idea has settled.
constexpr int kFirstLocationScenes[] = {8, 17, 26, 35, 43};
constexpr int kFirstGenerated = 45;
// After the repeat loop start the finale stays on the board game.
constexpr int kLastScene = Campaign::kLastRareKind;
// Click boards start a couple of levels into the second location, once the swap board is well known.
constexpr int kFirstClick = 47;
constexpr int kClickStep = 5;
constexpr int kLastClick = Campaign::kLastRareKind;
constexpr int kHandMadeClicks = 6;

// Tile pairs come in the second half of the first location, lines in the second location, each in its
// own levels; every later location has both. They take swap places that have a swap board on both
// sides and no obstacle on their old board (those boards carry the tool parts' targets), so no two
// levels of the rarer kinds ever meet. The first ones of each are drawn by hand and teach the kind.
constexpr int kBricksLevels[] = {28, 33, 38, 41, 45, 64, 119, 140, 155, 199};
constexpr int kHandMadeBricksCount = 4;
constexpr int kLinesLevels[] = {55, 60, 70, 80, 109, 124, 135, 149, 175, 180, 204};
constexpr int kHandMadeLinesCount = 2;

template <size_t N>
int Order(const int (&table)[N], int number)
{
    const auto found = std::find(std::begin(table), std::end(table), number);
    return found == std::end(table) ? 0 : static_cast<int>(found - std::begin(table)) + 1;
}

bool IsScene(int number)
{
    if (number < kFirstGenerated)
        return std::find(std::begin(kFirstLocationScenes), std::end(kFirstLocationScenes), number) !=
               std::end(kFirstLocationScenes);
    if (number > kLastScene)
        return false;
    // Steps of 7 and 9 in turn: one in eight without a beat the player could count on.
    for (int at = 50, step = 7; at <= kLastScene; at += step, step = 16 - step)
        if (at == number)
            return true;
    return false;
}

// The place of a click board among all of them (1 for the first), 0 for another level.
int ClickOrder(int number)
{
    if (number < kFirstClick || number > kLastClick)
        return 0;
    int order = 0;
    for (int at = kFirstClick; at <= kLastClick; at += kClickStep) {
        // A place that falls on a scene moves one on.
        int slot = at;
        while (IsScene(slot))
            ++slot;
        if (slot > kLastClick)
            break;
        ++order;
        if (slot == number)
            return order;
    }
    return 0;
}

}  // namespace

Campaign::Kind Campaign::KindOf(int number)
{
    if (IsScene(number))
        return Kind::Hidden;
    if (Order(kBricksLevels, number))
        return Kind::Bricks;
    if (Order(kLinesLevels, number))
        return Kind::Lines;
    if (ClickOrder(number))
        return Kind::Click;
    return Kind::Swap;
}

const char* Campaign::KindName(Kind kind)
{
    switch (kind) {
    case Kind::Swap: return "swap";
    case Kind::Click: return "click";
    case Kind::Hidden: return "hidden";
    case Kind::Bricks: return "bricks";
    case Kind::Lines: return "lines";
    }
    return "?";
}

bool Campaign::IsHidden(int number) { return KindOf(number) == Kind::Hidden; }

bool Campaign::IsClick(int number) { return KindOf(number) == Kind::Click; }

int Campaign::HandMadeClick(int number)
{
    const int order = IsClick(number) ? ClickOrder(number) : 0;
    return order >= 1 && order <= kHandMadeClicks ? order : 0;
}

int Campaign::HandMadeBricks(int number)
{
    const int order = Order(kBricksLevels, number);
    return order <= kHandMadeBricksCount ? order : 0;
}

int Campaign::HandMadeLines(int number)
{
    const int order = Order(kLinesLevels, number);
    return order <= kHandMadeLinesCount ? order : 0;
}

bool Campaign::HandMade(int number)
{
    return number < kFirstGenerated || HandMadeClick(number) || HandMadeBricks(number) || HandMadeLines(number);
}

std::string Campaign::BoardFile(int number)
{
    char name[64];
    if (const int click = HandMadeClick(number))
        std::snprintf(name, sizeof name, "data\\Level\\click_%02d.xml", click);
    else if (const int bricks = HandMadeBricks(number))
        std::snprintf(name, sizeof name, "data\\Level\\bricks_%02d.xml", bricks);
    else if (const int lines = HandMadeLines(number))
        std::snprintf(name, sizeof name, "data\\Level\\lines_%02d.xml", lines);
    else
        std::snprintf(name, sizeof name, "data\\Level\\level_%03d.xml", number);
    return name;
}

std::string Campaign::File(int number) const
{
    if (!IsHidden(number) || scenes.empty())
        return BoardFile(number);
    int index = 0;
    for (int n = 1; n < number; ++n)
        index += IsHidden(n) ? 1 : 0;
    return scenes[static_cast<size_t>(index) % scenes.size()];
}

std::string Campaign::LevelsXml() const
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    out << "<!-- The campaign in play order (written by tools/levelgen). Levels 215-219 repeat until the last\n"
           "     building is bought; 220-224 are the final levels. -->\n";
    out << "<levels>\n";
    for (int n = 1; n <= kLevels; ++n)
        out << "\t<level name=\"" << n << "\">" << File(n) << "</level>\n";
    out << "</levels>\n";
    return out.str();
}

std::string Campaign::PlacementProblems()
{
    std::string problems;
    auto add = [&](const std::string& text) { problems += (problems.empty() ? "" : "; ") + text; };
    for (int n = 1; n <= kLevels; ++n) {
        const Kind kind = KindOf(n);
        if (kind != Kind::Bricks && kind != Kind::Lines)
            continue;
        if (n > kLastRareKind)
            add("level " + std::to_string(n) + ": a " + KindName(kind) + " level in the repeat loop or the finale");
        for (int side : {n - 1, n + 1})
            if (side >= 1 && side <= kLevels && KindOf(side) != Kind::Swap)
                add("levels " + std::to_string(std::min(n, side)) + " and " + std::to_string(std::max(n, side)) +
                    ": two levels of the rarer kinds in a row");
    }
    if (Order(kLinesLevels, kFirstGenerated - 1) || kLinesLevels[0] < kFirstGenerated)
        add("a lines level in the first location");
    return problems;
}

}  // namespace LevelGen
