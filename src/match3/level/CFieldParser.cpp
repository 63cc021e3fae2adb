/** @file CFieldParser.cpp The board's origin and size by attribute position, the grid texts and the obstacles. */
#include "match3/level/CFieldParser.h"

#include "match3/level/SMatch3Level.h"

#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>

namespace TarnFramework {

namespace {

// The attributes form name/value pairs ended by a null name, so this counts the pairs; a null
// array gives 0.
int AttributeCount(const char** attributes)
{
    int count = 0;
    while (attributes && attributes[2 * count])
        ++count;
    return count;
}

// Truncated toward zero; a size no text could fill is refused before any grid is made.
int BoardSide(float value, const char* what)
{
    // The negated test also refuses NaN; 2.9 becomes 2, while 0.5 and any value above
    // kMaxPositions are refused.
    if (!(value >= 1.0f && value < static_cast<float>(SMatch3Level::kMaxPositions + 1)))
        throw std::out_of_range(std::string("board ") + what + " out of range: " + std::to_string(value));
    return static_cast<int>(value);
}

}  // namespace

void CFieldParser::StartElement(const char* name, const char** attributes)
{
    const int count = AttributeCount(attributes);
    if (Depth() == 1) {
        // By position, whatever the attributes are called.
        float values[4] = {0, 0, 0, 0};
        // With fewer than four attributes the missing values stay 0, so a missing columns or rows
        // value is refused by BoardSide.
        for (int i = 0; i < count && i < 4; ++i)
            values[i] = ToFloat(Attribute(attributes, i));
        level.x = values[0];
        level.y = values[1];
        level.columns = BoardSide(values[2], "columns");
        level.rows = BoardSide(values[3], "rows");
        // Each side can pass on its own while their product is still too large, so the product is
        // checked separately.
        if (level.columns * level.rows > SMatch3Level::kMaxPositions)
            throw std::out_of_range("board of " + std::to_string(level.columns) + " x " +
                                    std::to_string(level.rows) + " has more than 511 positions");
        return;
    }
    if (Depth() == 2 && std::strcmp(name, "obstacle") == 0 && count >= 2) {
        // Column and row are taken by attribute position, like the board size.
        obstacleColumn = ToInt(Attribute(attributes, 0));
        obstacleRow = ToInt(Attribute(attributes, 1));
    }
}

void CFieldParser::EndElement(const char* name)
{
    if (Depth() != 2)
        return;
    if (std::strcmp(name, "active") == 0) {
        level.active = Text();
    } else if (std::strcmp(name, "obstacle") == 0) {
        // Obstacles with an empty name are dropped; the id 0 is a placeholder that CheckObstacles
        // replaces with the manager's id.
        if (!Text().empty())
            level.obstacles.push_back({Text(), 0, obstacleColumn, obstacleRow});
    } else if (std::strcmp(name, "path") == 0 || std::strcmp(name, "path1") == 0) {
        level.paths[0] = Text();
    } else if (std::strcmp(name, "path2") == 0) {
        level.paths[1] = Text();
    } else if (std::strcmp(name, "path3") == 0) {
        level.paths[2] = Text();
    }
}

}  // namespace TarnFramework
