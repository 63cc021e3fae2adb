/** @file LinesGenerator.cpp Board, crab and goal far apart, items without a ready group, stones and treasure under some. */
#include "LinesGenerator.h"

#include "LevelGenerator.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace LevelGen {

namespace {

// Side bounds for generated boards. Problems also rejects any side above kMaxSide.
constexpr int kMinSide = 7, kMaxSide = 9;

// One cell of each board holds one of these goal characters.
bool IsGoal(char c) { return c == 'c' || c == 'b' || c == 'e'; }
bool IsItem(char c) { return c >= '1' && c <= '9'; }

// The size of the group of one kind that a cell would join.
int GroupSize(const LevelDesign& level, int c0, int r0, char kind)
{
    // A depth-first flood fill over the four neighbours, counting the cells that hold `kind`. The
    // start cell is counted whatever it holds, so the caller writes the kind there before asking.
    // Example: a '2' placed next to two joined '2's gives 3.
    std::vector<char> seen(level.active.size(), 0);
    std::vector<std::pair<int, int>> todo{{c0, r0}};
    seen[static_cast<size_t>(level.Index(c0, r0))] = 1;
    int size = 0;
    while (!todo.empty()) {
        auto [c, r] = todo.back();
        todo.pop_back();
        ++size;
        for (auto [x, y] : {std::pair{c - 1, r}, std::pair{c + 1, r}, std::pair{c, r - 1}, std::pair{c, r + 1}}) {
            if (!level.Inside(x, y) || seen[static_cast<size_t>(level.Index(x, y))])
                continue;
            if (level.active[static_cast<size_t>(level.Index(x, y))] != kind)
                continue;
            seen[static_cast<size_t>(level.Index(x, y))] = 1;
            todo.push_back({x, y});
        }
    }
    return size;
}

}  // namespace

LevelDesign LinesGenerator::Generate(int number)
{
    LevelDesign level;
    // Each attempt reseeds from the number and the attempt count, so the same number always walks
    // the same sequence of tries. The loop has no bound; it returns the first try that both builds
    // a board and passes Problems.
    for (uint64_t attempt = 0;; ++attempt) {
        Random random(static_cast<uint64_t>(number) * 15485863 + attempt);
        if (TryGenerate(number, random, level) && Problems(level).empty())
            return level;
    }
}

bool LinesGenerator::TryGenerate(int number, Random& random, LevelDesign& level)
{
    const double d = LevelGenerator::Difficulty(number);
    const int location = LevelGenerator::Location(number);
    // The level is reset so that nothing from a failed earlier attempt carries over.
    level = LevelDesign();
    level.number = number;
    level.mode = LevelDesign::Mode::Lines;
    // Each side is 7 + round(2d), less 0 or 1, clamped to 7..9. At d=0 this gives 6 or 7, which
    // clamps to 7; at d=1 it gives 8 or 9.
    level.columns = std::clamp(kMinSide + static_cast<int>(std::lround(2 * d)) - random.Below(2), kMinSide, kMaxSide);
    level.rows = std::clamp(kMinSide + static_cast<int>(std::lround(2 * d)) - random.Below(2), kMinSide, kMaxSide);
    level.CentreOnScreen();
    const int cols = level.columns, rows = level.rows;
    // '0' marks a free cell and '-' marks no stone. The stone grid matches the board's length,
    // which Problems requires.
    level.active.assign(static_cast<size_t>(cols * rows), '0');
    level.stoneGrid.assign(level.active.size(), '-');
    // Some boards lose their corners, mirrored.
    if (random.Chance(0.4))
        for (int c : {0, cols - 1})
            for (int r : {0, rows - 1})
                level.active[static_cast<size_t>(level.Index(c, r))] = '-';

    // The crab starts near one side and its goal waits near the other: the walk grows with the difficulty.
    const int want = static_cast<int>(std::lround(0.45 * (cols + rows) + 0.35 * (cols + rows) * d));
    int crab = -1, goal = -1;
    // Up to 200 random pairs are tried; both cells must exist on the board (not a removed corner)
    // and lie at least `want` apart. Example: a 7x7 board at d=0 needs a distance of round(6.3) =
    // 6. When every pair fails, the attempt is dropped.
    for (int tries = 0; tries < 200 && goal < 0; ++tries) {
        const int cc = random.Below(cols), cr = random.Below(rows);
        const int gc = random.Below(cols), gr = random.Below(rows);
        if (!level.HasCell(cc, cr) || !level.HasCell(gc, gr))
            continue;
        if (std::abs(cc - gc) + std::abs(cr - gr) < want)
            continue;
        crab = level.Index(cc, cr);
        goal = level.Index(gc, gr);
    }
    if (goal < 0)
        return false;
    static const char kGoals[] = {'c', 'b', 'e'};
    level.active[static_cast<size_t>(crab)] = kCrab;
    level.active[static_cast<size_t>(goal)] = kGoals[random.Below(3)];

    // Items on a share of the free cells, four kinds, five on the harder boards; none in a ready group.
    const int kinds = d > 0.55 ? 5 : 4;
    // Items fill 28% of the free cells at d=0, rising to 45% at d=1. A full 7x7 board has 47 free
    // cells after the crab and goal, so d=0 gives round(13.16) = 13 items.
    const double fill = 0.28 + 0.17 * d;
    std::vector<int> cells;
    for (int i = 0; i < cols * rows; ++i)
        if (level.active[static_cast<size_t>(i)] == '0')
            cells.push_back(i);
    const int items = static_cast<int>(std::lround(fill * static_cast<double>(cells.size())));
    // Each picked cell leaves the list whether or not an item fits there, so the loop always ends.
    // Up to eight random kinds are tried, and one is kept only if it joins no group of three or
    // more. A cell where all eight tries fail stays free, so fewer items than planned may be
    // placed.
    for (int placed = 0; placed < items && !cells.empty();) {
        const size_t pick = static_cast<size_t>(random.Below(static_cast<int>(cells.size())));
        const int at = cells[pick];
        cells.erase(cells.begin() + static_cast<long>(pick));
        const int c = at % cols, r = at / cols;
        for (int tries = 0; tries < 8; ++tries) {
            const char kind = static_cast<char>('1' + random.Below(kinds));
            level.active[static_cast<size_t>(at)] = kind;
            if (GroupSize(level, c, r, kind) < 3) {
                ++placed;
                break;
            }
            level.active[static_cast<size_t>(at)] = '0';
        }
    }
    std::set<char> used;
    for (char ch : level.active)
        if (IsItem(ch))
            used.insert(ch);
    // Boards with fewer than three item kinds are rejected, which Problems also checks.
    if (used.size() < 3)
        return false;

    // Stones hold some items in place until a group takes them; a few hide treasure.
    level.stones.push_back({'a', random.Chance(0.5) ? "Stone01" : "Stone02", 0, false, ""});
    // round(2 + 6d) stones: 2 at d=0, 8 at d=1. The first one or two of them, two from location 4
    // onward, become treasure.
    const int stones = static_cast<int>(std::lround(2 + 6 * d));
    const int treasures = 1 + (location >= 4 ? 1 : 0);
    std::vector<int> holders;
    for (int i = 0; i < cols * rows; ++i)
        if (IsItem(level.active[static_cast<size_t>(i)]))
            holders.push_back(i);
    // Stones go only on item cells, each cell at most once, so a board with few items carries
    // fewer stones.
    for (int s = 0; s < stones && !holders.empty(); ++s) {
        const size_t pick = static_cast<size_t>(random.Below(static_cast<int>(holders.size())));
        const int at = holders[pick];
        holders.erase(holders.begin() + static_cast<long>(pick));
        char ch = 'a';
        if (s < treasures) {
            // Treasure stones take 't', then 'u', each with its own "Stone03" definition holding a
            // jewel; the others use the plain 'a'.
            ch = static_cast<char>('t' + s);
            const int roll = random.Below(20);
            // The resource is 0 in 9 of 20 rolls, 1 in 7 and 2 in 4. The name number is resource ×
            // 5 plus a tier of location or location − 1, clamped to 1..5. Example: resource 1 at
            // location 3 gives "jewel_08" or "jewel_07".
            const int resource = roll < 9 ? 0 : roll < 16 ? 1 : 2;
            char name[16];
            std::snprintf(name, sizeof name, "jewel_%02d", resource * 5 + std::clamp(location - random.Below(2), 1, 5));
            level.stones.push_back({ch, "Stone03", 0, false, name});
        }
        level.stoneGrid[static_cast<size_t>(at)] = ch;
    }

    // The goal's content: fish for the aquarium, a life, or a purse of treasure.
    const int roll = random.Below(10);
    // Rolls 0–3 give fish (40%), 4–5 a life (20%), and 6–9 a jewel (40%).
    if (roll < 4)
        level.aims[0] = "fish_0" + std::to_string(std::min(9, 1 + location + random.Below(4)));
    else if (roll < 6)
        level.aims[0] = "life";
    else
        level.aims[0] = "jewel_0" + std::to_string(std::min(5, location));

    const int walk = std::abs(crab % cols - goal % cols) + std::abs(crab / cols - goal / cols);
    // The limit is (60 + 12 × walk + 6 × planned stones) × (1.6 − 0.4d), rounded up to tens.
    // Example: walk 6 with 2 stones at d=0 gives 144 × 1.6 = 230.4, so 240 seconds.
    level.timeLimit = static_cast<int>(std::ceil((60 + 12 * walk + 6 * stones) * (1.6 - 0.4 * d) / 10.0)) * 10;
    static const char* const kFeel[] = {"a short walk", "a walk across", "a long walk", "a long walk past stones"};
    // The description index is min(3, int(4d)): d=0.5 gives "a long walk", and d=1 gives the last
    // entry.
    level.note = std::string("lines, ") + kFeel[std::min(3, static_cast<int>(d * 4))] + " for the crab (generated; tune by hand at will)";
    return true;
}

std::string LinesGenerator::Problems(const LevelDesign& level)
{
    std::string problems;
    // Problems are joined with "; ", and an empty result means the level passes.
    auto add = [&](const std::string& text) { problems += (problems.empty() ? "" : "; ") + text; };
    const size_t size = static_cast<size_t>(level.columns * level.rows);
    if (level.columns < 3 || level.rows < 3 || level.columns > kMaxSide || level.rows > kMaxSide)
        add("board outside the play area");
    // Grids of the wrong length return at once, replacing any earlier message, because the loop
    // below indexes both grids.
    if (level.active.size() != size || level.stoneGrid.size() != size)
        return "grids of the wrong length";
    int crabs = 0, goals = 0, free = 0;
    std::set<char> kinds;
    for (size_t i = 0; i < size; ++i) {
        const char ch = level.active[i];
        crabs += ch == kCrab;
        goals += IsGoal(ch);
        free += ch == '0';
        if (IsItem(ch))
            kinds.insert(ch);
        const char stone = level.stoneGrid[i];
        // A stone on an empty cell is a wall for good; the generator puts them under items only.
        if (stone != '-' && stone != '0' && (ch == '-' || !level.Stone(stone)))
            add("a stone at " + std::to_string(i) + " without a cell or without a definition");
    }
    // Exactly one crab and one goal are required.
    if (crabs != 1 || goals != 1)
        add("one crab and one goal wanted");
    if (kinds.size() < 3)
        add("fewer than three kinds of item");
    // At least 12 cells must be left free.
    if (free < 12)
        add("too little room to move");
    if (level.timeLimit <= 0)
        add("no time limit");
    return problems;
}

}  // namespace LevelGen
