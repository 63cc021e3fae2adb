/** @file Campaign.cpp Hidden-object scenes roughly one level in eight, never two in a row, none in the finale. */
#include "Campaign.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace LevelGen {

namespace {

// The first location is designed by hand; its scenes are placed after each new idea has settled.
constexpr int kFirstLocationScenes[] = {8, 17, 26, 35, 43};
constexpr int kFirstGenerated = 45;
// After the repeat loop start the finale stays on the board game.
constexpr int kLastScene = 214;

}  // namespace

bool Campaign::IsHidden(int number)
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

std::string Campaign::File(int number) const
{
    char name[64];
    if (!IsHidden(number) || scenes.empty()) {
        std::snprintf(name, sizeof name, "data\\Level\\level_%03d.xml", number);
        return name;
    }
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

}  // namespace LevelGen
