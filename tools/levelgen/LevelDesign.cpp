/** @file LevelDesign.cpp The level file of one planned level, in the element of its mode. */
#include "LevelDesign.h"

#include <cmath>
#include <sstream>

namespace LevelGen {

namespace {

// Board centre: the middle of the screen below the top bar.
constexpr float kCentreX = 400;
// The spacing between neighbouring cell positions, in the same screen units as the centre.
constexpr float kCentreY = 330;
constexpr float kCell = 50;

// Default stream formatting prints a whole float without decimals (400 gives "400", 137.5 gives
// "137.5"), where std::to_string would give "400.000000".
std::string Number(float value)
{
    std::ostringstream out;
    out << value;
    return out.str();
}

}  // namespace

// A linear search that returns the first definition with this character, or nullptr, so '0' and
// '-' find nothing unless a definition uses them; the pointer points into `stones` and is
// invalidated when that vector grows.
const StoneDef* LevelDesign::Stone(char ch) const
{
    for (const StoneDef& stone : stones)
        if (stone.ch == ch)
            return &stone;
    return nullptr;
}

// Puts the first cell at a distance from the centre equal to half the span between first and last
// cell, so the board is symmetric about (400, 330): 9 columns give x = 400 - 8 * 25 = 200, and the
// last column sits at 600.
void LevelDesign::CentreOnScreen()
{
    x = kCentreX - (columns - 1) * kCell / 2;
    y = kCentreY - (rows - 1) * kCell / 2;
}

// Match3 leaves the switch to reach the final return, so that call also covers a mode value
// outside the enum.
std::string LevelDesign::ToXml() const
{
    switch (mode) {
    case Mode::Bricks: return BricksXml();
    case Mode::Lines: return LinesXml();
    case Mode::Match3: break;
    }
    return Match3Xml();
}

// Writes one stone element per definition, including unused ones; key 0 writes no lock element,
// and a chained lock writes dkey instead of key.
std::string LevelDesign::StonesXml() const
{
    std::ostringstream out;
    for (const StoneDef& stone : stones) {
        out << "\t\t<stone><char>" << stone.ch << "</char><texture>" << stone.texture << "</texture>";
        if (stone.key != 0)
            out << (stone.chained ? "<dkey>" : "<key>") << stone.key << (stone.chained ? "</dkey>" : "</key>");
        if (!stone.content.empty())
            out << "<content>" << stone.content << "</content>";
        out << "</stone>\n";
    }
    return out.str();
}

// Bricks and lines levels pass "name" and match3 passes "page", so the same help list serves each
// format.
std::string LevelDesign::HelpXml(const char* tag) const
{
    if (help.empty())
        return {};
    std::string out = "\t\t<help>";
    for (const std::string& page : help)
        out += std::string("<") + tag + ">" + page + "</" + tag + ">";
    return out + "</help>\n";
}

std::string LevelDesign::Heading() const
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!-- Level " + std::to_string(number) + ": " + note + " -->\n";
}

std::string LevelDesign::BricksXml() const
{
    std::ostringstream out;
    out << Heading();
    out << "<level>\n\t<bricks>\n";
    out << "\t\t<field x=\"" << Number(x) << "\" y=\"" << Number(y) << "\">\n";
    for (const BrickTile& tile : tiles) {
        // A treasure tile writes char 0 and carries its content; any other tile writes its picture
        // number.
        out << "\t\t\t<brick><char>" << (tile.content.empty() ? tile.picture : 0) << "</char><posx>" << tile.x
            << "</posx><posy>" << tile.y << "</posy><posz>" << tile.z << "</posz>";
        if (!tile.content.empty())
            out << "<content>" << tile.content << "</content>";
        out << "</brick>\n";
    }
    out << "\t\t</field>\n";
    out << HelpXml("name");
    out << "\t\t<time>" << timeLimit << "</time>\n";
    out << "\t</bricks>\n</level>\n";
    return out.str();
}

std::string LevelDesign::LinesXml() const
{
    std::ostringstream out;
    out << Heading();
    out << "<level>\n\t<lines>\n";
    out << "\t\t<field x=\"" << Number(x) << "\" y=\"" << Number(y) << "\" columns=\"" << columns << "\" rows=\"" << rows
        << "\">\n";
    // Lines writes the whole row-major strings as element text: `active` for the items and
    // `stoneGrid` for the stones under them.
    out << "\t\t\t<active>" << active << "</active>\n";
    out << "\t\t\t<stone>" << stoneGrid << "</stone>\n";
    out << "\t\t</field>\n";
    out << StonesXml();
    // Lines has no crab paths in its XML, so only the first aim is written, whenever it is set.
    if (!aims[0].empty())
        out << "\t\t<aimcont>" << aims[0] << "</aimcont>\n";
    out << "\t\t<time>" << timeLimit << "</time>\n";
    out << HelpXml("name");
    out << "\t</lines>\n</level>\n";
    return out.str();
}

std::string LevelDesign::Match3Xml() const
{
    std::ostringstream out;
    out << Heading();
    out << "<level>\n\t<match3 type=\"" << (click ? "click" : "replace") << "\">\n";
    out << "\t\t<field x=\"" << Number(x) << "\" y=\"" << Number(y) << "\" columns=\"" << columns << "\" rows=\"" << rows
        << "\">\n";
    out << "\t\t\t<active>" << active << "</active>\n";
    // The element names are indexed by crab slot; a slot with an empty path writes no element.
    static const char* const kPathNames[kCrabs] = {"path", "path2", "path3"};
    for (int crab = 0; crab < kCrabs; ++crab)
        if (!paths[crab].empty())
            out << "\t\t\t<" << kPathNames[crab] << ">" << paths[crab] << "</" << kPathNames[crab] << ">\n";
    for (const ObstacleSpec& obstacle : obstacles)
        out << "\t\t\t<obstacle column=\"" << obstacle.column << "\" row=\"" << obstacle.row << "\">" << obstacle.name
            << "</obstacle>\n";
    out << "\t\t</field>\n";
    out << StonesXml();
    static const char* const kAimNames[kCrabs] = {"aimcont", "aimcont2", "aimcont3"};
    for (int crab = 0; crab < kCrabs; ++crab)
        if (!paths[crab].empty() && !aims[crab].empty())
            out << "\t\t<" << kAimNames[crab] << ">" << aims[crab] << "</" << kAimNames[crab] << ">\n";
    for (const std::string& tool : tools)
        out << "\t\t<tool>" << tool << "</tool>\n";
    out << "\t\t<time>" << timeLimit << "</time>\n";
    out << HelpXml("page");
    out << "\t</match3>\n</level>\n";
    return out.str();
}

}  // namespace LevelGen
