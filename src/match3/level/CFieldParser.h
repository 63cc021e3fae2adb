/** @file CFieldParser.h Reads the field element of a match-3 level: board size, grids and obstacles. */
#pragma once

#include "data/XMLParser.h"

namespace TarnFramework {

struct SMatch3Level;

class CFieldParser : public XMLParser {
public:
    explicit CFieldParser(SMatch3Level& level) : level(level) {}

    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;

private:
    SMatch3Level& level;
    // Kept from the last obstacle that had them; -1 before any did.
    int obstacleColumn = -1, obstacleRow = -1;
};

}  // namespace TarnFramework
