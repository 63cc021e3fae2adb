/** @file Campaign.cpp Hidden-object scenes roughly one level in eight, click boards one in five from the second location; none in the finale. */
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
// Click boards start a couple of levels into the second location, once the swap board is well known.
constexpr int kFirstClick = 47;
constexpr int kClickStep = 5;
constexpr int kLastClick = 214;
constexpr int kHandMadeClicks = 6;

// The place of a click board among all of them (1 for the first), 0 for another level.
int ClickOrder(int number)
{
    if (number < kFirstClick || number > kLastClick)
        return 0;
    int order = 0;
    for (int at = kFirstClick; at <= kLastClick; at += kClickStep) {
        // A place that falls on a scene moves one on: scenes are never two in a row, so no two clicks meet.
        int slot = at;
        while (Campaign::IsHidden(slot))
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

bool Campaign::IsClick(int number) { return ClickOrder(number) > 0; }

int Campaign::HandMadeClick(int number)
{
    const int order = ClickOrder(number);
    return order >= 1 && order <= kHandMadeClicks ? order : 0;
}

std::string Campaign::BoardFile(int number)
{
    char name[64];
    if (const int click = HandMadeClick(number))
        std::snprintf(name, sizeof name, "data\\Level\\click_%02d.xml", click);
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

}  // namespace LevelGen
