/** @file CLinesParser.h Reads the lines element of a level file; a board that could not be played refuses the level. */
#pragma once

#include "data/XMLParser.h"
#include "lines/SLinesLevel.h"

#include <functional>

namespace TarnFramework {

class CLinesParser : public XMLParser {
public:
    // Called once, when the lines element ends.
    using BuildFunction = std::function<void(SLinesLevel& level)>;

    explicit CLinesParser(BuildFunction build) : build(std::move(build)) {}

    void StartElement(const char* name, const char** attributes) override;
    void EndElement(const char* name) override;

    const SLinesLevel& GetLevel() const { return level; }

    // The goal letters of the active grid: chest, bubble, whirl.
    static bool IsGoal(char c) { return c == 'c' || c == 'b' || c == 'e'; }
    // The plain token letters: coin, coral, jewel, powerup and life ('1' to '5').
    static bool IsToken(char c) { return c >= '1' && c <= '5'; }

private:
    void StartField(const char** attributes);
    void Finish();
    void CheckGrid(const std::string& grid, const char* what) const;

    BuildFunction build;
    SLinesLevel level;
    bool sawField = false, inField = false;
};

}  // namespace TarnFramework
