/** @file CMatch3Rules.h The board rules both match-3 variants share, as decisions over a board view. */
#pragma once

#include "match3/CBoardView.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace TarnFramework {

// The lines found in one scan of the swap variant.
struct SLineScan {
    std::vector<SBoardPos> marked;  // rows from 0, columns from left, each position once
    std::map<int, int> counts;      // kind -> items walked, a line of 4 counting 4 + 3
};

struct SSwapPair {
    SBoardPos first;
    SBoardPos second;
};

// What a crab does this frame.
struct SCrabStep {
    enum Action { kWait, kWalk, kReachGoal } action = kWait;
    char direction = 0;
    SBoardPos next;
};

class CMatch3Rules {
public:
    static constexpr int kItemsPerBatchBase = 2;  // a line of n pays n - 2 units

    // A position an item may fall or slide into.
    static bool IsFree(const CBoardView& board, int column, int row);
    // No cell there, or an item that cannot fall.
    static bool IsBlocked(const CBoardView& board, int column, int row);
    static bool IsRegular(CBoardView& board, int column, int row);
    static bool RefillAllowed(const CBoardView& board, int column, int row);
    static bool SlideAllowed(const CBoardView& board, int column, int row);
    // 'D', '>', '<' or 0 for the item at the position.
    static char FallDirection(CBoardView& board, int column, int row);

    // The swap variant's line check. Crabs and goals never line up, whatever their kind says.
    static SLineScan FindLines(CBoardView& board);
    // The click variant's group: empty when it has fewer than three items.
    static std::vector<SBoardPos> FindGroup(CBoardView& board, int column, int row);

    static int Points(int removed) { return 5 * removed - 10; }
    // The string-table word of an announcement, or empty for the bare "+%d".
    static std::string SwapWord(int points);
    static std::string ClickWord(int points);

    // Whether kind k at the position would complete a line with the kinds around it (fill of the swap board).
    static bool WouldLine(const std::function<int(int, int)>& kindAt, int column, int row, int kind);
    // Every neighbouring exchange that would make a line, in search order.
    static std::vector<SSwapPair> PossibleSwaps(const CBoardView& board);

    // The cells a crab reserves from a start position along its letters; a path that turns back
    // on itself stops where it would go round again.
    static std::vector<SBoardPos> RouteFrom(const CBoardView& board, int crab, int column, int row);
    static SBoardPos Neighbour(int column, int row, char direction);
    static SCrabStep CrabStep(const CBoardView& board, int crab, int column, int row);
    // The path picture code of a cell for a crab (0 = none).
    static int PathPicture(const CBoardView& board, int crab, int column, int row, SBoardPos goal, SBoardPos start);
};

}  // namespace TarnFramework
