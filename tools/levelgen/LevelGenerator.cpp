/** @file LevelGenerator.cpp The difficulty curve and the placement of crabs, obstacles, stones, locks and treasure. */
#include "LevelGenerator.h"

#include "BoardShape.h"
#include "Campaign.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace LevelGen {

namespace {

// These bounds clamp the generated board sides; Problems also refuses any side above kMaxSide.
constexpr int kMinSide = 6;
constexpr int kMaxSide = 9;  // the play area between the side panels and below the top bar
// Markers for the per-cell `used` grid that the placers share: kFree means unclaimed, and each
// other value records what claimed the cell, so a later placer skips it.
constexpr char kFree = 0, kPath = 'P', kCrab = 'C', kGoal = 'G', kObstacle = 'O', kStone = 'S';

// An obstacle's footprint in cells, counted right and down from its column and row.
struct ObstacleKind {
    const char* name;
    int width, height;
};
constexpr ObstacleKind kObstacleKinds[] = {{"rock", 1, 1}, {"anchor", 1, 2}, {"chest", 2, 1}, {"boulder", 2, 2}};

// Maps an uppercase step letter to lowercase by offset; a path marks its crab's start cell with
// the lowercase form of its first step.
char Lower(char c) { return static_cast<char>(c - 'A' + 'a'); }

// Moves (c, r) one cell for L, R, U or D and returns 1; for any other letter it leaves them
// unchanged and returns 0, which ends the path walk in Problems.
int Step(char letter, int& c, int& r)
{
    switch (letter) {
    case 'L': --c; return 1;
    case 'R': ++c; return 1;
    case 'U': --r; return 1;
    case 'D': ++r; return 1;
    default: return 0;
    }
}

// A missing cell, or a character with no definition, is never a lock; a lock is a defined stone
// with a non-zero key.
bool IsLock(const LevelDesign& level, int c, int r)
{
    if (!level.HasCell(c, r))
        return false;
    const StoneDef* stone = level.Stone(level.active[static_cast<size_t>(level.Index(c, r))]);
    return stone && stone->key != 0;
}

// Something on the path grids that never falls: a crab or a goal.
bool IsFixedItem(const LevelDesign& level, int c, int r)
{
    // Lowercase l, r, u and d mark a crab's start, and c, b and e mark a goal; the Inside check
    // comes before indexing into the path string.
    for (const std::string& path : level.paths) {
        if (path.empty() || !level.Inside(c, r))
            continue;
        const char p = path[static_cast<size_t>(level.Index(c, r))];
        if (p == 'c' || p == 'b' || p == 'e' || p == 'l' || p == 'r' || p == 'u' || p == 'd')
            return true;
    }
    return false;
}

// Only obstacles whose name matches a known kind cover anything; an unknown name covers no cell.
bool Covered(const LevelDesign& level, int c, int r)
{
    for (const ObstacleSpec& o : level.obstacles)
        for (const ObstacleKind& kind : kObstacleKinds)
            if (o.name == kind.name && c >= o.column && c < o.column + kind.width && r >= o.row && r < o.row + kind.height)
                return true;
    return false;
}

// A cell whose item can fall and be swapped.
bool Normal(const LevelDesign& level, int c, int r)
{
    return level.HasCell(c, r) && !Covered(level, c, r) && !IsLock(level, c, r) && !IsFixedItem(level, c, r);
}

// A covered cell counts as neither Normal nor Blocked; Problems uses this when it checks how each
// cell gets refilled.
bool Blocked(const LevelDesign& level, int c, int r)
{
    return !level.HasCell(c, r) || (!Covered(level, c, r) && (IsLock(level, c, r) || IsFixedItem(level, c, r)));
}

}  // namespace

// The counts for one level, drawn from its difficulty and location before anything is placed.
struct LevelGenerator::Plan {
    double difficulty = 0;
    int location = 1;
    int crabs = 0;
    int pathLength = 0;
    int obstaclePairs = 0;
    double stoneShare = 0;
    int locks = 0, chainedLocks = 0;
    int treasures = 0;
};

bool LevelGenerator::Covers(const LevelDesign& level, int column, int row) { return Covered(level, column, row); }

// Generate starts counting attempts from this value, so a listed level skips the earlier seeds:
// level 53 starts at attempt 3, with seed 53 * 7919 + 3; any unlisted level starts at 0.
uint64_t LevelGenerator::FirstDraw(int number)
{
    // Boards the solver could not finish on every seed were drawn again: the draw that replaced each.
    static const std::map<int, uint64_t> kRedrawn = {
        {52, 1}, {53, 3}, {62, 1}, {64, 4}, {74, 2}, {81, 1}, {85, 1}, {90, 1}, {93, 2},
        {95, 1}, {99, 2}, {102, 1}, {104, 1}, {115, 1}, {116, 1}, {117, 3}, {123, 1},
        {131, 2}, {141, 1}, {142, 2}, {154, 1}, {159, 1}, {161, 1}, {163, 4}, {167, 1},
        {177, 1}, {179, 2}, {181, 3}, {184, 1}, {186, 1}, {190, 1}, {193, 1}, {200, 1}, {202, 1},
        {205, 1}, {206, 1}, {207, 1}, {214, 2}, {215, 4}, {223, 1},
    };
    auto found = kRedrawn.find(number);
    return found == kRedrawn.end() ? 0 : found->second;
}

// Levels before kFirstGenerated are location 1; after that each kLocationLength levels move one
// location up, from 2 to at most 5, so kFirstGenerated + kLocationLength is location 3.
int LevelGenerator::Location(int number)
{
    if (number < kFirstGenerated)
        return 1;
    return std::min(5, 2 + (number - kFirstGenerated) / kLocationLength);
}

// Rises from 0.1 through 0.6 times progress over the campaign plus 0.3 times progress through the
// current location; level 1 gives 0.1, and the last five levels are fixed at 1.0.
double LevelGenerator::Difficulty(int number)
{
    if (number > kLastLevel - 5)
        return 1.0;
    const double t = (number - 1) / double(kLastLevel - 1);
    // `start` is the first level of this location; in location 5, which has no upper end, p stays
    // capped at 1.
    const int start = number < kFirstGenerated ? 1 : kFirstGenerated + (Location(number) - 2) * kLocationLength;
    const double p = std::min(1.0, (number - start) / double(kLocationLength));
    return std::clamp(0.1 + 0.6 * t + 0.3 * p, 0.0, 1.0);
}

// The seed depends only on the number and the attempt, so each level comes out the same on every
// run; the loop ends only at a draw that is both built and free of problems.
LevelDesign LevelGenerator::Generate(int number)
{
    LevelDesign level;
    for (uint64_t attempt = FirstDraw(number);; ++attempt) {
        Random random(static_cast<uint64_t>(number) * 7919 + attempt);
        const bool made = Campaign::IsClick(number) ? TryGenerateClick(number, random, level)
                                                     : TryGenerate(number, random, level);
        if (made && Problems(level).empty())
            return level;
    }
}

bool LevelGenerator::TryGenerate(int number, Random& random, LevelDesign& level)
{
    Plan plan;
    plan.difficulty = Difficulty(number);
    plan.location = Location(number);
    const double d = plan.difficulty;

    level = LevelDesign();
    level.number = number;
    // The side is 6 + round(3d) minus 0 or 1, clamped to 6..9: d = 0.1 gives 6 either way, and d =
    // 1 gives 8 or 9.
    level.columns = std::clamp(kMinSide + static_cast<int>(std::lround(3 * d)) - random.Below(2), kMinSide, kMaxSide);
    level.rows = std::clamp(kMinSide + static_cast<int>(std::lround(3 * d)) - random.Below(2), kMinSide, kMaxSide);
    auto family = static_cast<BoardShape::Family>(random.Below(BoardShape::kFamilies));
    // An islands board narrower than 7 columns is made rounded instead.
    if (family == BoardShape::kIslands && level.columns < 7)
        family = BoardShape::kRounded;
    level.active = BoardShape::Make(family, level.columns, level.rows, random);
    level.CentreOnScreen();

    // One crab per generated board: with two, the solver saw the second stand still for minutes
    // on most boards; two-crab boards are left to the hand-made levels, where each is played through.
    plan.crabs = random.Chance(0.35 + 0.15 * d) ? 1 : 0;
    // The path needs at least 4 + round(4d) cells, goal included: d = 0.5 asks for 6.
    plan.pathLength = 4 + static_cast<int>(std::lround(4 * d));
    if (plan.location >= 2 && random.Chance(0.3 + 0.3 * d))
        plan.obstaclePairs = 1 + (random.Chance(d) ? 1 : 0);
    // Measured with the solver: past half the board in stones a level drags on for minutes.
    plan.stoneShare = (0.2 + 0.3 * d) * (plan.crabs ? 0.6 : 1.0);
    // Locks and crabs on one board kept the solver's bot busy for many minutes: a crab board gets one lock at most.
    if (plan.location >= 2)
        plan.locks = static_cast<int>(std::lround(2 * d * (0.5 + random.Below(100) / 100.0)));
    if (plan.location >= 3)
        plan.chainedLocks = random.Chance(0.5 * d) ? 1 : 0;
    if (plan.crabs)
        plan.locks = std::min(plan.locks, 1), plan.chainedLocks = 0;
    // One treasure, one more from location 3 on, and a random 0 or 1 more.
    plan.treasures = 1 + (plan.location >= 3 ? 1 : 0) + random.Below(2);

    // The order below matters: the path claims its cells first, obstacles avoid it, and stones
    // take only what is still free.
    std::vector<char> used(level.active.size(), kFree);
    for (int crab = 0; crab < plan.crabs; ++crab)
        if (!PlacePath(level, crab, plan.pathLength, used, random))
            return false;
    PlaceObstacles(level, plan.obstaclePairs, used, random);
    PlaceStones(level, plan, used, random);

    // Goal contents: fish for the aquarium, a life, or a purse of treasure.
    for (int crab = 0; crab < plan.crabs; ++crab) {
        // The roll gives fish in 4 of 10 cases, a life in 2 and a purse in 4; location 2 draws
        // fish_03 to fish_06, and the purse name matches PlaceStones' coin treasure of value
        // min(5, location).
        const int roll = random.Below(10);
        if (roll < 4)
            level.aims[crab] = "fish_0" + std::to_string(std::min(9, 1 + plan.location + random.Below(4)));
        else if (roll < 6)
            level.aims[crab] = "life";
        else
            level.aims[crab] = "jewel_" + std::string(1, '0') + std::to_string(std::min(5, plan.location));
    }

    // Computed last, because it counts the stones, locks and path cells placed above.
    level.timeLimit = TimeLimit(level, d);
    // The note's wording is indexed by floor(4d), capped at 3: d = 0.6 gives "a busy board".
    static const char* const kFeel[] = {"a gentle board", "a steady board", "a busy board", "a hard board"};
    level.note = std::string(BoardShape::Name(family)) + ", " + kFeel[std::min(3, static_cast<int>(d * 4))] +
                 " (generated; tune by hand at will)";
    return true;
}

// The same sizing and shape as a swap board, but with no crabs, paths, obstacles or goals; since
// nothing can fail here it always returns true, and only Problems can send Generate to another
// seed.
bool LevelGenerator::TryGenerateClick(int number, Random& random, LevelDesign& level)
{
    Plan plan;
    plan.difficulty = Difficulty(number);
    plan.location = Location(number);
    const double d = plan.difficulty;

    level = LevelDesign();
    level.number = number;
    level.click = true;
    level.columns = std::clamp(kMinSide + static_cast<int>(std::lround(3 * d)) - random.Below(2), kMinSide, kMaxSide);
    level.rows = std::clamp(kMinSide + static_cast<int>(std::lround(3 * d)) - random.Below(2), kMinSide, kMaxSide);
    auto family = static_cast<BoardShape::Family>(random.Below(BoardShape::kFamilies));
    if (family == BoardShape::kIslands && level.columns < 7)
        family = BoardShape::kRounded;
    level.active = BoardShape::Make(family, level.columns, level.rows, random);
    level.CentreOnScreen();

    // Stones are the whole task of a click board; a stone on its own among other kinds waits for a
    // group to reach it, so the share stays below the swap board's busiest.
    plan.stoneShare = 0.25 + 0.25 * d;
    if (plan.location >= 2)
        plan.locks = static_cast<int>(std::lround(3 * d * (0.5 + random.Below(100) / 100.0)));
    if (plan.location >= 3)
        plan.chainedLocks = random.Chance(0.5 * d) ? 1 : 0;
    plan.treasures = 1 + (plan.location >= 3 ? 1 : 0) + random.Below(2);

    // Nothing is claimed on a click board, so every existing cell is open to stones.
    std::vector<char> used(level.active.size(), kFree);
    PlaceStones(level, plan, used, random);

    level.timeLimit = TimeLimit(level, d);
    static const char* const kFeel[] = {"a gentle click board", "a steady click board", "a busy click board",
                                        "a hard click board"};
    level.note = std::string(BoardShape::Name(family)) + ", " + kFeel[std::min(3, static_cast<int>(d * 4))] +
                 " (generated; tune by hand at will)";
    return true;
}

bool LevelGenerator::PlacePath(LevelDesign& level, int crab, int minLength, std::vector<char>& used, Random& random)
{
    const int columns = level.columns, rows = level.rows;
    auto open = [&](int c, int r) {
        return level.HasCell(c, r) && used[static_cast<size_t>(level.Index(c, r))] == kFree;
    };
    for (int attempt = 0; attempt < 60; ++attempt) {
        // The crab starts on the top edge, where items always come in from above.
        int c = random.Below(columns), r = 0;
        while (r < rows && !level.HasCell(c, r))
            ++r;
        if (!open(c, r))
            continue;
        std::vector<std::pair<int, int>> cells{{c, r}};
        std::string letters;
        int lateral = random.Chance(0.5) ? 1 : -1;
        int sideSteps = 0;
        bool ok = true;
        // Down and sideways only: no loops, and the crab keeps heading for the sea floor.
        while (ok) {
            // The walk stops on the bottom row, or above a hole or a claimed cell; the cell it
            // stops on becomes the goal.
            const bool last = r == rows - 1 || !open(c, r + 1);
            if (last)
                break;
            // Straight down to the sea floor: on generated boards every turn sideways left the solver's crab
            // waiting for minutes on some seeds; winding paths are drawn by hand, where each is played through.
            const bool down = open(c, r + 1);
            auto seen = [&](int x, int y) { return std::find(cells.begin(), cells.end(), std::pair{x, y}) != cells.end(); };
            if (down && !seen(c, r + 1)) {
                ++r;
                letters += 'D';
                lateral = random.Chance(0.5) ? 1 : -1;
                sideSteps = 0;
            } else if (open(c + lateral, r) && !seen(c + lateral, r)) {
                c += lateral;
                letters += lateral > 0 ? 'R' : 'L';
                ++sideSteps;
            } else if (open(c, r + 1) && !seen(c, r + 1)) {
                ++r;
                letters += 'D';
            } else {
                ok = false;
            }
            if (ok)
                cells.push_back({c, r});
        }
        // cells includes the goal, so a minimum of 6 needs five steps.
        if (!ok || static_cast<int>(cells.size()) < minLength)
            continue;
        // letters[i] is the step out of cells[i]: a column of three cells gives "d", "D" and then
        // the goal; the lowercase first letter marks the crab.
        std::string grid(level.active.size(), '-');
        for (size_t i = 0; i + 1 < cells.size(); ++i) {
            const size_t at = static_cast<size_t>(level.Index(cells[i].first, cells[i].second));
            grid[at] = i == 0 ? Lower(letters[i]) : letters[i];
            used[at] = i == 0 ? kCrab : kPath;
        }
        // The goal is one of the three characters that IsFixedItem and Problems read as a goal.
        static const char kGoals[] = {'c', 'b', 'e'};
        const size_t goal = static_cast<size_t>(level.Index(cells.back().first, cells.back().second));
        grid[goal] = kGoals[random.Below(3)];
        used[goal] = kGoal;
        level.paths[static_cast<size_t>(crab)] = grid;
        return true;
    }
    return false;
}

void LevelGenerator::PlaceObstacles(LevelDesign& level, int pairs, std::vector<char>& used, Random& random)
{
    // The 40 tries are shared by all pairs, so fewer pairs than asked can be placed.
    for (int pair = 0, tries = 0; pair < pairs && tries < 40; ++tries) {
        const ObstacleKind& kind = kObstacleKinds[random.Below(4)];
        // The top-left corner is drawn so that the footprint stays inside the board.
        const int c = random.Below(level.columns - kind.width + 1);
        const int r = random.Below(level.rows - kind.height + 1);
        // This mirrors the footprint across the vertical centre line: with 8 columns, c = 1 and
        // width 2 give 5, covering columns 5 and 6 against 1 and 2.
        const int mirror = level.columns - c - kind.width;
        auto fits = [&](int x0) {
            for (int x = x0; x < x0 + kind.width; ++x) {
                for (int y = r; y < r + kind.height; ++y)
                    if (!level.HasCell(x, y) || used[static_cast<size_t>(level.Index(x, y))] != kFree)
                        return false;
                // It rests on the sea floor: no cell under it would wait for items that cannot pass.
                for (int y = r + kind.height; y < level.rows; ++y)
                    if (level.HasCell(x, y))
                        return false;
            }
            return true;
        };
        // Overlapping footprints are accepted only when they coincide, as with width 1 at column 3
        // of 7; that single centred obstacle is placed once and still counts as a pair.
        const bool overlap = mirror < c + kind.width && c < mirror + kind.width;
        if (!fits(c) || (!overlap && !fits(mirror)) || (overlap && mirror != c))
            continue;
        for (int x0 : {c, mirror}) {
            level.obstacles.push_back({kind.name, x0, r});
            for (int x = x0; x < x0 + kind.width; ++x)
                for (int y = r; y < r + kind.height; ++y)
                    used[static_cast<size_t>(level.Index(x, y))] = kObstacle;
            if (overlap)
                break;
        }
        ++pair;
    }
}

void LevelGenerator::PlaceStones(LevelDesign& level, const Plan& plan, std::vector<char>& used, Random& random)
{
    const int columns = level.columns;
    std::vector<int> candidates;
    // Only the left half and the middle column are candidates, since each pick also takes its
    // mirror: 7 or 8 columns both give columns 0 to 3.
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c <= (columns - 1) / 2; ++c)
            if (level.HasCell(c, r) && used[static_cast<size_t>(level.Index(c, r))] == kFree)
                candidates.push_back(level.Index(c, r));
    // Holes are never marked in `used`, so subtracting the '-' count leaves only existing cells
    // that are still free.
    const int free = static_cast<int>(std::count(used.begin(), used.end(), kFree)) -
                     static_cast<int>(std::count(level.active.begin(), level.active.end(), '-'));
    // For example, a share of 0.5 of 40 free cells wants 20; a board without a crab gets at least
    // 8, since stones are then its only task.
    int wanted = static_cast<int>(std::lround(plan.stoneShare * free));
    if (plan.crabs == 0)
        wanted = std::max(wanted, 8);
    // Stones in mirrored pairs, so the pattern is as symmetric as the board.
    std::vector<int> stones;
    // A middle-column pick is its own mirror and counts once, because the second pass finds the
    // cell claimed; a pair can overshoot `wanted` by one.
    for (int placed = 0; placed < wanted && !candidates.empty();) {
        const size_t pick = static_cast<size_t>(random.Below(static_cast<int>(candidates.size())));
        const int at = candidates[pick];
        candidates.erase(candidates.begin() + static_cast<long>(pick));
        const int c = at % columns, r = at / columns;
        const int mirror = level.Index(columns - 1 - c, r);
        for (int cell : {at, mirror}) {
            if (used[static_cast<size_t>(cell)] != kFree)
                continue;
            used[static_cast<size_t>(cell)] = kStone;
            stones.push_back(cell);
            ++placed;
        }
    }
    // Problems() would refuse a level without a time yet; the real limit comes last.
    level.timeLimit = 1;
    const bool heavy = random.Chance(0.5);
    // The plain stone '1' is always defined, even when no stone was placed.
    level.stones.push_back({'1', heavy ? "Stone02" : "Stone01", 0, false, ""});
    for (int cell : stones)
        level.active[static_cast<size_t>(cell)] = '1';

    // Locks on stones, each kind of lock its own character; a chain needs a line through the lock.
    // Only in the open middle of the board: the solver's bot needed many minutes for locks at an edge,
    // beside a hole or a crab's way, where just one line can ever reach them.
    auto lockable = [&](int cell) {
        const int c = cell % columns, r = cell / columns;
        auto ok = [&](int x, int y) { return Normal(level, x, y) && !IsLock(level, x, y); };
        if (r == 0 || r == level.rows - 1)
            return false;
        for (auto [x, y] : {std::pair{c - 1, r}, std::pair{c + 1, r}, std::pair{c, r - 1}, std::pair{c, r + 1}})
            if (!ok(x, y) || used[static_cast<size_t>(level.Index(x, y))] == kPath)
                return false;
        bool h = false, v = false;
        for (int s = -2; s <= 0; ++s) {
            bool hh = true, vv = true;
            for (int i = 0; i < 3; ++i) {
                if (s + i == 0)
                    continue;
                hh = hh && ok(c + s + i, r);
                vv = vv && ok(c, r + s + i);
            }
            h = h || hh;
            v = v || vv;
        }
        return h && v;
    };
    // The kind is 1 to 3, written as 'a' to 'c', or 'A' to 'C' when chained; a definition is added
    // once per character, even if no cell takes it.
    auto addLock = [&](bool chained) {
        const int kind = 1 + random.Below(3);
        const char ch = static_cast<char>((chained ? 'A' : 'a') + kind - 1);
        if (!level.Stone(ch))
            level.stones.push_back({ch, "Stone01", kind, chained, ""});
        for (int tries = 0; tries < 30; ++tries) {
            const int cell = stones[static_cast<size_t>(random.Below(static_cast<int>(stones.size())))];
            if (level.active[static_cast<size_t>(cell)] != '1')
                continue;
            level.active[static_cast<size_t>(cell)] = ch;
            // A lock also blocks the cells below it from the items above: the board must still be fed.
            if (lockable(cell) && Problems(level).empty())
                return;
            // A rejected try puts the plain stone back, so only a lock that passes both checks
            // stays.
            level.active[static_cast<size_t>(cell)] = '1';
        }
    };
    if (!stones.empty()) {
        for (int i = 0; i < plan.locks; ++i)
            addLock(false);
        for (int i = 0; i < plan.chainedLocks; ++i)
            addLock(true);
    }

    // Treasure under some plain stones; its kind cycles so all three resources keep coming.
    for (int i = 0; i < plan.treasures && !stones.empty(); ++i) {
        // The roll gives coins in 9 of 20 cases, corals in 7 and jewels in 4.
        const int roll = random.Below(20);
        const int resource = roll < 9 ? 0 : roll < 16 ? 1 : 2;  // coins, corals, jewels
        const int value = std::clamp(plan.location - random.Below(2), 1, 5);
        // Each resource has five values: corals with value 2 give 1 * 5 + 2 = 7, which is
        // "jewel_07".
        const int content = resource * 5 + value;
        // With at most three treasures the characters are '5', '6' and '7', apart from the plain
        // stone and the lock letters.
        const char ch = static_cast<char>('5' + i);
        char name[16];
        std::snprintf(name, sizeof name, "jewel_%02d", content);
        level.stones.push_back({ch, "Stone03", 0, false, name});
        // The definition stays even if 30 tries find no plain stone left to hold it.
        for (int tries = 0; tries < 30; ++tries) {
            const int cell = stones[static_cast<size_t>(random.Below(static_cast<int>(stones.size())))];
            if (level.active[static_cast<size_t>(cell)] == '1') {
                level.active[static_cast<size_t>(cell)] = ch;
                break;
            }
        }
    }
}

// Every defined character counts as a stone, so locks and treasure stones are counted too, and
// each path cell is counted once per crab whose path crosses it.
int LevelGenerator::TimeLimit(const LevelDesign& level, double difficulty)
{
    int stones = 0, chains = 0, pathCells = 0, covered = 0;
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            const char ch = level.active[static_cast<size_t>(level.Index(c, r))];
            if (const StoneDef* stone = level.Stone(ch)) {
                ++stones;
                chains += stone->key ? (stone->chained ? 2 : 1) : 0;
            }
            covered += Covered(level, c, r) ? 1 : 0;
            for (const std::string& path : level.paths)
                if (!path.empty() && path[static_cast<size_t>(level.Index(c, r))] != '-')
                    ++pathCells;
        }
    }
    // The margin runs from 1.9 at d = 0 to 1.5 at d = 1, and the result is rounded up to 10
    // seconds: 16 stones and one lock give 76, which at d = 0.5 is 129.2 and becomes 130.
    const double effort = 30 + 2.5 * stones + 6 * chains + 4 * pathCells + 2 * covered;
    const double margin = 1.9 - 0.4 * difficulty;
    return static_cast<int>(std::ceil(effort * margin / 10.0)) * 10;
}

// Returns an empty string for a usable level; otherwise it returns every problem found, joined by
// "; ".
std::string LevelGenerator::Problems(const LevelDesign& level)
{
    std::string problems;
    auto add = [&](const std::string& text) { problems += (problems.empty() ? "" : "; ") + text; };
    const size_t size = static_cast<size_t>(level.columns * level.rows);
    if (level.columns < 3 || level.rows < 3 || level.columns > kMaxSide || level.rows > kMaxSide)
        add("board outside the play area");
    // This returns at once, since every check below indexes into `active`.
    if (level.active.size() != size)
        return "active grid of " + std::to_string(level.active.size()) + " characters, " + std::to_string(size) + " wanted";
    int stones = 0, crabs = 0;
    for (int r = 0; r < level.rows; ++r) {
        for (int c = 0; c < level.columns; ++c) {
            if (!level.HasCell(c, r))
                continue;
            const char ch = level.active[static_cast<size_t>(level.Index(c, r))];
            // '0' is a plain cell; any other character must have a definition.
            const bool stone = ch != '0' && level.Stone(ch);
            if (ch != '0' && !stone)
                add(std::string("stone character '") + ch + "' without a definition");
            stones += stone ? 1 : 0;
            if (stone && (IsFixedItem(level, c, r) || Covered(level, c, r)))
                add("a stone under a crab, a goal or an obstacle can never break");
            if (Covered(level, c, r))
                continue;
            // Items must be able to reach the cell: from above, by a slide, or by refill.
            bool top = true;
            for (int y = 0; y < r; ++y)
                top = top && !level.HasCell(c, y);
            const bool fed = top || Normal(level, c, r - 1) || Normal(level, c - 1, r - 1) ||
                             Normal(level, c + 1, r - 1) ||
                             (Blocked(level, c - 1, r - 1) && Blocked(level, c, r - 1) && Blocked(level, c + 1, r - 1));
            // A crab or a goal never needs new items, so it is exempt.
            if (!fed && !IsFixedItem(level, c, r))
                add("cell " + std::to_string(c) + "," + std::to_string(r) + " can never be refilled");
        }
    }
    for (const ObstacleSpec& o : level.obstacles) {
        bool known = false;
        for (const ObstacleKind& kind : kObstacleKinds) {
            if (o.name != kind.name)
                continue;
            known = true;
            for (int x = o.column; x < o.column + kind.width; ++x)
                for (int y = o.row; y < o.row + kind.height; ++y)
                    if (!level.HasCell(x, y))
                        add("obstacle " + o.name + " reaches past the board");
        }
        if (!known)
            add("unknown obstacle " + o.name);
    }
    for (int crab = 0; crab < LevelDesign::kCrabs; ++crab) {
        const std::string& path = level.paths[static_cast<size_t>(crab)];
        if (path.empty())
            continue;
        // A wrong-length path is skipped before any indexing, so it is not counted as a crab.
        if (path.size() != size) {
            add("path " + std::to_string(crab + 1) + " of the wrong length");
            continue;
        }
        ++crabs;
        int starts = 0, goals = 0, c = -1, r = -1;
        for (size_t i = 0; i < size; ++i) {
            const char p = path[i];
            if (p == 'l' || p == 'r' || p == 'u' || p == 'd') {
                ++starts;
                c = static_cast<int>(i) % level.columns;
                r = static_cast<int>(i) / level.columns;
            }
            goals += (p == 'c' || p == 'b' || p == 'e') ? 1 : 0;
            if (p != '-' && !level.HasCell(static_cast<int>(i) % level.columns, static_cast<int>(i) / level.columns))
                add("path " + std::to_string(crab + 1) + " leaves the board");
        }
        // The walk needs exactly one start to follow and one goal to reach.
        if (starts != 1 || goals != 1) {
            add("path " + std::to_string(crab + 1) + " needs one crab and one goal");
            continue;
        }
        // Walk it: every step onto an open, uncovered cell until the goal.
        char letter = static_cast<char>(path[static_cast<size_t>(level.Index(c, r))] - 'a' + 'A');
        bool reached = false;
        for (size_t steps = 0; steps <= size && !reached; ++steps) {
            if (!Step(letter, c, r) || !level.HasCell(c, r) || Covered(level, c, r) || IsLock(level, c, r))
                break;
            const char p = path[static_cast<size_t>(level.Index(c, r))];
            reached = p == 'c' || p == 'b' || p == 'e';
            letter = p;
        }
        if (!reached)
            add("path " + std::to_string(crab + 1) + " does not lead its crab to the goal");
    }
    // Obstacle cells count as holes when the board is checked for playable lines.
    std::string uncovered = level.active;
    for (int r = 0; r < level.rows; ++r)
        for (int c = 0; c < level.columns; ++c)
            if (Covered(level, c, r))
                uncovered[static_cast<size_t>(level.Index(c, r))] = '-';
    if (!BoardShape::Playable(uncovered, level.columns, level.rows))
        add("a cell outside every line of three, or an island too small to play");
    if (level.click) {
        // The click board deals four kinds of tile and has neither crabs nor goals.
        for (const StoneDef& stone : level.stones)
            if (stone.key > 4)
                add(std::string("lock '") + stone.ch + "' of a kind the click board never deals");
        if (crabs > 0)
            add("a crab on a click board never walks");
    }
    if (stones == 0 && crabs == 0)
        add("nothing to do: no stone and no crab");
    // This is why PlaceStones sets a temporary limit of 1 before it tests its locks with this
    // function.
    if (level.timeLimit <= 0)
        add("no time limit");
    return problems;
}

}  // namespace LevelGen
