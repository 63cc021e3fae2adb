/** @file LevelDesign.cpp The level file of one planned board level. */
#include "LevelDesign.h"

#include <cmath>
#include <sstream>

namespace LevelGen {

namespace {

// Board centre: the middle of the screen below the top bar.
constexpr float kCentreX = 400;
constexpr float kCentreY = 330;
constexpr float kCell = 50;

std::string Number(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

const StoneDef* LevelDesign::Stone(char ch) const
{
    for (const StoneDef& stone : stones)
        if (stone.ch == ch)
            return &stone;
    return nullptr;
}

void LevelDesign::CentreOnScreen()
{
    x = kCentreX - (columns - 1) * kCell / 2;
    y = kCentreY - (rows - 1) * kCell / 2;
}

std::string LevelDesign::ToXml() const
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";
    out << "<!-- Level " << number << ": " << note << " -->\n";
    out << "<level>\n\t<match3 type=\"" << (click ? "click" : "replace") << "\">\n";
    out << "\t\t<field x=\"" << Number(x) << "\" y=\"" << Number(y) << "\" columns=\"" << columns << "\" rows=\"" << rows
        << "\">\n";
    out << "\t\t\t<active>" << active << "</active>\n";
    static const char* const kPathNames[kCrabs] = {"path", "path2", "path3"};
    for (int crab = 0; crab < kCrabs; ++crab)
        if (!paths[crab].empty())
            out << "\t\t\t<" << kPathNames[crab] << ">" << paths[crab] << "</" << kPathNames[crab] << ">\n";
    for (const ObstacleSpec& obstacle : obstacles)
        out << "\t\t\t<obstacle column=\"" << obstacle.column << "\" row=\"" << obstacle.row << "\">" << obstacle.name
            << "</obstacle>\n";
    out << "\t\t</field>\n";
    for (const StoneDef& stone : stones) {
        out << "\t\t<stone><char>" << stone.ch << "</char><texture>" << stone.texture << "</texture>";
        if (stone.key != 0)
            out << (stone.chained ? "<dkey>" : "<key>") << stone.key << (stone.chained ? "</dkey>" : "</key>");
        if (!stone.content.empty())
            out << "<content>" << stone.content << "</content>";
        out << "</stone>\n";
    }
    static const char* const kAimNames[kCrabs] = {"aimcont", "aimcont2", "aimcont3"};
    for (int crab = 0; crab < kCrabs; ++crab)
        if (!paths[crab].empty() && !aims[crab].empty())
            out << "\t\t<" << kAimNames[crab] << ">" << aims[crab] << "</" << kAimNames[crab] << ">\n";
    out << "\t\t<time>" << timeLimit << "</time>\n";
    if (!help.empty()) {
        out << "\t\t<help>";
        for (const std::string& page : help)
            out << "<page>" << page << "</page>";
        out << "</help>\n";
    }
    out << "\t</match3>\n</level>\n";
    return out.str();
}

}  // namespace LevelGen
