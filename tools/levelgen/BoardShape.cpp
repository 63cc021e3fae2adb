/** @file BoardShape.cpp Drawing the outlines on the left half and mirroring them. */
#include "BoardShape.h"

#include <algorithm>
#include <vector>

namespace LevelGen {

namespace {

constexpr int kMinIsland = 9;
// Playable refuses a mask with fewer than 24 cells in all, or any island of fewer than 9.
constexpr int kMinCells = 24;

class Mask {
public:
    // Every cell starts as '0'; a '-' marks a cell taken off the board.
    Mask(int columns, int rows) : columns(columns), rows(rows), cells(static_cast<size_t>(columns * rows), '0') {}

    bool Inside(int c, int r) const { return c >= 0 && r >= 0 && c < columns && r < rows; }
    // Every change is mirrored, so the board stays symmetric left to right.
    void Clear(int c, int r)
    {
        if (!Inside(c, r))
            return;
        cells[static_cast<size_t>(r * columns + c)] = '-';
        // The mirror column is columns - 1 - c: with 8 columns, clearing column 1 also clears
        // column 6; on odd widths the middle column is its own mirror.
        cells[static_cast<size_t>(r * columns + (columns - 1 - c))] = '-';
    }
    void ClearBlock(int c0, int r0, int width, int height)
    {
        for (int r = r0; r < r0 + height; ++r)
            for (int c = c0; c < c0 + width; ++c)
                Clear(c, r);
    }

    int columns, rows;
    std::string cells;
};

}  // namespace

const char* BoardShape::Name(Family family)
{
    static const char* const kNames[kFamilies] = {"rectangle", "rounded", "octagon", "cross", "ring", "islands",
                                                   "hourglass", "heart", "pyramid", "twin holes", "arch"};
    // A family out of range gets "?".
    return family >= 0 && family < kFamilies ? kNames[family] : "?";
}

std::string BoardShape::Draw(Family family, int columns, int rows, Random& random)
{
    Mask m(columns, rows);
    const int last = rows - 1;
    switch (family) {
    case kRectangle:
        break;
    case kRounded:
        // With the mirror this takes all four corners; larger boards may also lose the two cells
        // next to each top corner.
        m.Clear(0, 0);
        m.Clear(0, last);
        if (columns >= 8 && rows >= 7 && random.Chance(0.5)) {
            m.Clear(1, 0);
            m.Clear(0, 1);
        }
        break;
    case kOctagon: {
        // Each corner loses a triangle: with cut 2, the edge row loses two cells and the row
        // inside it loses one.
        const int cut = (columns >= 8 && rows >= 8) ? 2 : 1;
        for (int i = 0; i < cut; ++i) {
            m.ClearBlock(0, i, cut - i, 1);
            m.ClearBlock(0, last - i, cut - i, 1);
        }
        break;
    }
    case kCross: {
        // Each corner block is (columns - 3) / 2 wide, less 0 or 1, but at least 1; with 9 columns
        // that is 3 or 2, and with height rows / 4 the cells left form a plus.
        const int w = std::max(1, (columns - 3) / 2 - random.Below(2));
        const int h = std::max(1, rows / 4);
        m.ClearBlock(0, 0, w, h);
        m.ClearBlock(0, rows - h, w, h);
        break;
    }
    case kRing: {
        // The hole is one column wide on odd widths and two on even ones, so the mirrored block
        // stays centred: 8 columns clear columns 3 and 4.
        const int hw = columns % 2 ? 1 : 2;
        const int hh = rows >= 8 ? 2 : 1;
        m.ClearBlock((columns - hw) / 2, (rows - hh) / 2, hw, hh);
        if (random.Chance(0.5))
            m.Clear(0, 0);
        break;
    }
    case kIslands: {
        // Two islands side by side, each refilled from its own top.
        const int gap = columns % 2 ? 1 : 2;
        // A full-height gap down the middle splits the board into two halves.
        m.ClearBlock((columns - gap) / 2, 0, gap, rows);
        if (random.Chance(0.5))
            m.Clear(0, last);
        break;
    }
    case kHourglass:
        // Only rows in the middle third lose their edge cells: 9 rows clear rows 3 to 5 of columns
        // 0 and 8.
        for (int r = 1; r < last; ++r)
            if (r >= rows / 3 && r <= last - rows / 3)
                m.Clear(0, r);
        break;
    case kHeart: {
        const int mid = columns / 2;
        m.Clear(0, 0);
        // A notch at the top middle, one cell on odd widths and two on even ones, makes the
        // heart's two lobes.
        m.Clear(mid, 0);
        if (columns % 2 == 0)
            m.Clear(mid - 1, 0);
        m.Clear(0, last);
        m.Clear(1, last);
        if (rows >= 7)
            m.Clear(0, last - 1);
        break;
    }
    case kPyramid: {
        // Row s loses steps - s cells at each edge: an 8 by 9 board gets 3 steps, losing 3, 2 and
        // 1 cells on rows 0 to 2.
        const int steps = std::min(columns / 2 - 1, rows / 3);
        for (int s = 0; s < steps; ++s)
            m.ClearBlock(0, s, steps - s, 1);
        break;
    }
    case kTwinHoles: {
        // One or two holes fall inside the left half, away from its border, and are mirrored; both
        // draws can hit the same cell.
        const int holes = 1 + random.Below(2);
        for (int i = 0; i < holes; ++i)
            m.Clear(1 + random.Below(std::max(1, columns / 2 - 2)), 1 + random.Below(std::max(1, rows - 2)));
        break;
    }
    case kArch: {
        const int w = columns % 2 ? 1 : 2;
        // The bottom two rows lose their middle column or columns, and the top corners go too.
        m.ClearBlock((columns - w) / 2, rows - 2, w, 2);
        m.Clear(0, 0);
        break;
    }
    default:
        break;
    }
    // The mask is row-major, columns * rows characters long.
    return m.cells;
}

bool BoardShape::Playable(const std::string& mask, int columns, int rows)
{
    auto cell = [&](int c, int r) {
        // Cells off the board count as missing.
        return c >= 0 && r >= 0 && c < columns && r < rows && mask[static_cast<size_t>(r * columns + c)] != '-';
    };
    int total = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns; ++c) {
            if (!cell(c, r))
                continue;
            ++total;
            bool line = false;
            // The three windows s = -2..0 are each run of three cells that contains this one; a
            // cell in no run of three, across or down, rejects the whole mask.
            for (int s = -2; s <= 0 && !line; ++s) {
                line = (cell(c + s, r) && cell(c + s + 1, r) && cell(c + s + 2, r)) ||
                       (cell(c, r + s) && cell(c, r + s + 1) && cell(c, r + s + 2));
            }
            if (!line)
                return false;
        }
    }
    if (total < kMinCells)
        return false;
    // Every island must be big enough for swaps to go on.
    std::vector<int> seen(mask.size(), 0);
    // Each unseen cell starts a flood fill over its four neighbours, using an explicit stack, that
    // measures its island.
    for (int start = 0; start < columns * rows; ++start) {
        if (mask[static_cast<size_t>(start)] == '-' || seen[static_cast<size_t>(start)])
            continue;
        std::vector<int> stack{start};
        seen[static_cast<size_t>(start)] = 1;
        int size = 0;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            ++size;
            const int c = at % columns, r = at / columns;
            const int next[4][2] = {{c - 1, r}, {c + 1, r}, {c, r - 1}, {c, r + 1}};
            for (const auto& n : next) {
                if (!cell(n[0], n[1]))
                    continue;
                const size_t i = static_cast<size_t>(n[1] * columns + n[0]);
                if (!seen[i]) {
                    seen[i] = 1;
                    stack.push_back(static_cast<int>(i));
                }
            }
        }
        if (size < kMinIsland)
            return false;
    }
    return true;
}

std::string BoardShape::Make(Family family, int columns, int rows, Random& random)
{
    // A family that uses random draws can pass on a later try; one that does not repeats the same
    // mask, so a failure stays a failure.
    for (int attempt = 0; attempt < 20; ++attempt) {
        std::string mask = Draw(family, columns, rows, random);
        if (Playable(mask, columns, rows))
            return mask;
    }
    // After 20 failed tries the plain full rectangle is used.
    return std::string(static_cast<size_t>(columns * rows), '0');
}

}  // namespace LevelGen
