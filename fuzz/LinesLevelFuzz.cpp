/** @file LinesLevelFuzz.cpp The lines level reader under the fuzzer. */
#include "GameFuzzTargets.h"

#include "lines/CLinesParser.h"

#include <cmath>
#include <cstdlib>

namespace {

void Require(bool ok)
{
    if (!ok)
        std::abort();
}

// What the field relies on when it lays the board: whole grids, known letters, one crab, one goal, defined stones.
void CheckLevel(const TarnFramework::SLinesLevel& level)
{
    using TarnFramework::CLinesParser;
    using TarnFramework::SLinesLevel;
    using TarnFramework::SMatch3Level;
    // The lines level keeps its grid in a match-3 board description.
    const SMatch3Level& board = level.board;
    Require(board.columns >= 1 && board.rows >= 1 && board.columns * board.rows <= SMatch3Level::kMaxPositions);
    // The cell count is taken in size_t so it compares directly with the grid strings' sizes.
    const size_t cells = static_cast<size_t>(board.columns) * static_cast<size_t>(board.rows);
    Require(board.active.size() == cells && level.stones.size() == cells);
    Require(std::isfinite(board.x) && std::isfinite(board.y));
    Require(board.timeLimit >= 0 && std::isfinite(board.timeLimit));
    int crabs = 0, goals = 0;
    for (size_t i = 0; i < cells; ++i) {
        const char c = board.active[i];
        Require(c == SMatch3Level::kNoCell || c == SMatch3Level::kPlainCell || c == SLinesLevel::kCrab ||
                CLinesParser::IsGoal(c) || CLinesParser::IsToken(c));
        // Each bool adds 0 or 1, counting crabs and goals across the grid.
        crabs += c == SLinesLevel::kCrab;
        goals += CLinesParser::IsGoal(c);
        const char stone = level.stones[i];
        // '-' and '0' mean no stone; any other letter must sit on a cell and name a stone the
        // board defines.
        if (stone != '-' && stone != '0')
            Require(c != SMatch3Level::kNoCell && board.StoneFor(stone));
    }
    // Exactly one crab and one goal, so 0 or 2 of either fails.
    Require(crabs == 1 && goals == 1);
}

}  // namespace

int FuzzLinesLevel(const uint8_t* data, size_t size)
{
    // Unlike the hidden and bricks targets there is no selector byte: the whole input is the XML
    // text, and each level the parser hands back is checked.
    TarnFramework::CLinesParser parser([](TarnFramework::SLinesLevel& level) { CheckLevel(level); });
    parser.ParseMemory(reinterpret_cast<const char*>(data), size, "fuzz_lines.xml");
    return 0;
}
