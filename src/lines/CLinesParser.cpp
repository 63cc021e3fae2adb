/** @file CLinesParser.cpp The field, its two grids, the stone definitions and the goal; one crab and one goal or no level. */
#include "lines/CLinesParser.h"

#include "data/CHelpParser.h"
#include "fields/TypeContent.h"
#include "match3/level/CStoneParser.h"

#include <cmath>
#include <cstring>
#include <stdexcept>

namespace TarnFramework {

namespace {

// True only when the two names match exactly, case included.
bool Is(const char* name, const char* wanted) { return std::strcmp(name, wanted) == 0; }

// Turns a read board side into a whole count of at least 1; a value below 1, at or above
// kMaxPositions + 1, or not a number fails the comparison and throws, and a fraction is cut down,
// so 8.7 gives 8.
int Side(float value, const char* what)
{
    if (!(value >= 1.0f && value < static_cast<float>(SMatch3Level::kMaxPositions + 1)))
        throw std::out_of_range(std::string("lines board ") + what + " out of range: " + std::to_string(value));
    return static_cast<int>(value);
}

}  // namespace

void CLinesParser::StartField(const char** attributes)
{
    // A second field element would overwrite the first board, so the level is refused.
    if (sawField)
        throw std::invalid_argument("lines level with two fields");
    sawField = true;
    // Stays set until the field element closes, so only the active and stone grids nested in it
    // are read as the board's grids.
    inField = true;
    // By position, whatever the attributes are called; all four are needed.
    const float x = ToFloat(Attribute(attributes, 0)), y = ToFloat(Attribute(attributes, 1));
    if (!std::isfinite(x) || !std::isfinite(y))
        throw std::invalid_argument("lines field at no finite place");
    level.board.x = x;
    level.board.y = y;
    level.board.columns = Side(ToFloat(Attribute(attributes, 2)), "columns");
    level.board.rows = Side(ToFloat(Attribute(attributes, 3)), "rows");
    // Each side may pass Side on its own while their product still exceeds the position count, so
    // the area is checked too.
    if (level.board.columns * level.board.rows > SMatch3Level::kMaxPositions)
        throw std::out_of_range("lines board of " + std::to_string(level.board.columns) + " x " +
                                std::to_string(level.board.rows) + " has more than 511 positions");
}

void CLinesParser::StartElement(const char* name, const char** attributes)
{
    // Only direct children of the lines element start anything; deeper elements are handled
    // through the field flag or a nested parser.
    if (Depth() != 2)
        return;
    if (Is(name, "field"))
        StartField(attributes);
    else if (Is(name, "stone"))
        BeginNested(std::make_unique<CStoneParser>(level.board), name, attributes);
    else if (Is(name, "help"))
        BeginNested(std::make_unique<CHelpParser>(level.board.help), name, attributes);
}

void CLinesParser::EndElement(const char* name)
{
    const int depth = Depth();
    const std::string text = Text();
    if (depth == 1) {
        // The lines element closing ends the level, so every grid has been read before the checks
        // run.
        Finish();
    } else if (depth == 2 && Is(name, "field")) {
        inField = false;
    } else if (depth == 2 && Is(name, "time")) {
        level.board.timeLimit = ToFloat(text);
        // The negated comparison also refuses NaN, which fails every comparison; infinity is
        // refused by the second test.
        if (!(level.board.timeLimit >= 0) || !std::isfinite(level.board.timeLimit))
            throw std::invalid_argument("lines level with a negative time");
    } else if (depth == 2 && (Is(name, "aimcont") || Is(name, "aimcont1"))) {
        level.goalContentName = text;
        level.goalContent = LookupContent(text);
        // An empty name is allowed and leaves the goal empty; a non-empty name that maps to no
        // content is refused.
        if (level.goalContent == CONTENT_NONE && !text.empty())
            throw std::invalid_argument("lines goal holds the unknown content \"" + text + "\"");
    } else if (depth == 3 && inField && Is(name, "active")) {
        level.board.active = text;
    } else if (depth == 3 && inField && Is(name, "stone")) {
        level.stones = text;
    }
}

void CLinesParser::CheckGrid(const std::string& grid, const char* what) const
{
    // Exactly columns times rows characters are wanted, multiplied as size_t; 7 by 9 needs 63.
    const size_t wanted = static_cast<size_t>(level.board.columns) * static_cast<size_t>(level.board.rows);
    if (grid.size() != wanted)
        throw std::invalid_argument(std::string("lines grid \"") + what + "\" has " + std::to_string(grid.size()) +
                                    " of " + std::to_string(wanted) + " characters");
}

void CLinesParser::Finish()
{
    if (!sawField)
        throw std::invalid_argument("lines level without a field");
    CheckGrid(level.board.active, "active");
    // A level without a stone grid gets one '-' for every cell, so the size check below passes and
    // no stones are laid.
    if (level.stones.empty())
        level.stones.assign(level.board.active.size(), '-');
    CheckGrid(level.stones, "stone");
    int crabs = 0, goals = 0;
    for (char c : level.board.active) {
        // A letter that names no token would put an item of no kind on the board.
        if (c != SMatch3Level::kNoCell && c != SMatch3Level::kPlainCell && c != SLinesLevel::kCrab && !IsGoal(c) &&
            !IsToken(c))
            throw std::invalid_argument("lines grid \"active\" holds the unknown character '" + std::string(1, c) + "'");
        crabs += c == SLinesLevel::kCrab;
        goals += IsGoal(c);
    }
    // The field follows one crab to one goal; more could never all be won, none wins nothing.
    if (crabs != 1 || goals != 1)
        throw std::invalid_argument("lines level with " + std::to_string(crabs) + " crabs and " +
                                    std::to_string(goals) + " goals; it needs one of each");
    for (size_t i = 0; i < level.stones.size(); ++i) {
        const char c = level.stones[i];
        if (c == '-' || c == '0')
            continue;
        // The active grid and the stone grid share the index because both passed CheckGrid; a
        // stone needs a cell under it and a definition read from a stone element.
        if (level.board.active[i] == SMatch3Level::kNoCell)
            throw std::invalid_argument("lines stone '" + std::string(1, c) + "' where there is no cell");
        if (!level.board.StoneFor(c))
            throw std::invalid_argument("lines stone character '" + std::string(1, c) + "' has no stone definition");
    }
    // The callback runs only after every check has passed, so a refused level never reaches it.
    if (build)
        build(level);
}

}  // namespace TarnFramework
