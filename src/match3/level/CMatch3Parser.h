/** @file CMatch3Parser.h Reads the match3 element of a level file into a board description and hands it on. */
#pragma once

#include "data/XMLParser.h"
#include "match3/level/SMatch3Level.h"

#include <functional>

namespace TarnFramework {

class CMatch3Parser : public XMLParser {
public:
    // Called once, when match3 ends, with the whole level: the grids are only
    // applied then, so the order of the elements in the file does not matter.
    using BuildFunction = std::function<void(SMatch3Level& level)>;

    explicit CMatch3Parser(BuildFunction build) : build(std::move(build)) {}

    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;

    const SMatch3Level& GetLevel() const { return level; }

private:
    void ReadText(const char* name);
    // Checks and evens out what was read; a level that cannot be played is refused by throwing.
    void Finish();
    void FitGrid(std::string& grid, const char* what);
    void CheckPath(int crab);
    void CheckObstacles();

    BuildFunction build;
    SMatch3Level level;
    bool sawField = false;
};

}  // namespace TarnFramework
