/** @file CSolverReport.cpp Formatting the plays and their distribution per location. */
#include "CSolverReport.h"

#include <algorithm>
#include <cstdio>

namespace LevelCheck {

namespace {

// Every argument is a double, so integer callers such as ByKind rely on the conversion, and the
// format may use only %f-style conversions; the text is cut at 159 characters.
std::string Format(const char* format, double a, double b = 0, double c = 0, double d = 0, double e = 0)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c, d, e);
    return text;
}

// The value below which the given fraction of the sorted values lies.
float Quantile(const std::vector<float>& sorted, double fraction)
{
    // An empty list, as for a location with no won play, reads as 0.
    if (sorted.empty())
        return 0;
    // Rounds to the nearest index: with five sorted times, 0.5 gives 0.5 * 4 + 0.5 = 2.5, index 2
    // (the middle), and 0.9 gives 4.1, index 4 (the largest); the min guards fractions above 1.
    size_t index = static_cast<size_t>(fraction * static_cast<double>(sorted.size() - 1) + 0.5);
    return sorted[std::min(index, sorted.size() - 1)];
}

}  // namespace

void CSolverReport::Add(const SSwapLevelEntry& level, int seed, const SPlayResult& result)
{
    entries.push_back({level, seed, result});
}

// Levels 1 to locationSize are location 1, the next locationSize are location 2, and so on: with
// 44, level 45 is location 2 and level 221 would be 6, clamped to 5. Level 0 or below lands in
// location 1 because integer division truncates toward zero.
int CSolverReport::Location(int number) const { return std::min(kLocations, (number - 1) / locationSize + 1); }

std::string CSolverReport::Header()
{
    // The column order must match the fields Line writes.
    return "level\tname\tseed\tresult\tgame_time\ttime_limit\tmoves\tcoins\tcorals\tjewels\tscore\ttools_used\tfile\tkind";
}

std::string CSolverReport::Line(size_t index) const
{
    const SEntry& entry = entries[index];
    const SPlayResult& r = entry.result;
    // An error outranks the won flag, so a play that stopped with an error is shown neither as won
    // nor as lost.
    const char* outcome = !r.error.empty() ? "error" : r.won ? "won" : "lost";
    char text[512];
    std::snprintf(text, sizeof text, "%d\t%s\t%d\t%s\t%.1f\t%.0f\t%d\t%d\t%d\t%d\t%d\t%d\t%s\t%s",
                  entry.level.number, entry.level.name.c_str(), entry.seed, outcome, r.gameTime, r.timeLimit, r.moves,
                  r.coins, r.corals, r.jewels, r.score, r.toolsUsed, entry.level.file.c_str(), entry.level.kind.c_str());
    return text;
}

std::string CSolverReport::Summary() const
{
    std::string out = "Game time to win and earnings per play, by location (won plays):\n";
    out += "location  levels     plays  won   time min / median / 90% / max (s)   limit used  coins  corals  jewels  score\n";
    for (int location = 1; location <= kLocations; ++location) {
        int first = 0, last = 0, plays = 0, won = 0;
        std::vector<float> times;
        double used = 0, coins = 0, corals = 0, jewels = 0, score = 0;
        for (const SEntry& entry : entries) {
            if (Location(entry.level.number) != location)
                continue;
            // 0 stands for no level seen yet, so the first matching level sets it and later ones
            // keep the smallest number.
            first = first ? std::min(first, entry.level.number) : entry.level.number;
            last = std::max(last, entry.level.number);
            ++plays;
            const SPlayResult& r = entry.result;
            // Lost and failed plays still count in plays but add no time or earnings.
            if (!r.won)
                continue;
            ++won;
            times.push_back(r.gameTime);
            // This is the fraction of the time limit spent; a level with no limit adds 0.
            used += r.timeLimit > 0 ? r.gameTime / r.timeLimit : 0;
            coins += r.coins;
            corals += r.corals;
            jewels += r.jewels;
            score += r.score;
        }
        // A location with no plays gets no line at all.
        if (plays == 0)
            continue;
        std::sort(times.begin(), times.end());
        // Means are taken over won plays only; with none won, dividing by 1 leaves the zero sums
        // at 0 instead of dividing by zero.
        const double n = won ? won : 1;
        char line[256];
        std::snprintf(line, sizeof line, "%-9d %3d-%-6d %5d  %4d  %6.1f / %6.1f / %6.1f / %6.1f        %4.0f%%  %5.1f  %6.1f  %6.1f  %5.0f\n",
                      location, first, last, plays, won, times.empty() ? 0.0 : times.front(), Quantile(times, 0.5),
                      Quantile(times, 0.9), times.empty() ? 0.0 : times.back(), 100.0 * used / n, coins / n, corals / n,
                      jewels / n, score / n);
        out += line;
    }
    out += Format("(earnings at the first token of each kind; a location is %.0f levels, the last takes the rest)\n",
                  locationSize);
    out += ByKind();
    return out;
}

std::string CSolverReport::ByKind() const
{
    // Plays won of plays, per kind of level and location: every kind must be won everywhere it is played.
    std::vector<std::string> kinds;
    // Each kind is listed once, in the order it first appears among the plays.
    for (const SEntry& entry : entries)
        if (std::find(kinds.begin(), kinds.end(), entry.level.kind) == kinds.end())
            kinds.push_back(entry.level.kind);
    std::string out = "Plays won per kind and location:\nkind    ";
    for (int location = 1; location <= kLocations; ++location)
        out += Format("  location %.0f", location);
    out += "\n";
    for (const std::string& kind : kinds) {
        char name[16];
        std::snprintf(name, sizeof name, "%-8s", kind.c_str());
        out += name;
        for (int location = 1; location <= kLocations; ++location) {
            int plays = 0, won = 0;
            for (const SEntry& entry : entries) {
                if (entry.level.kind != kind || Location(entry.level.number) != location)
                    continue;
                ++plays;
                won += entry.result.won ? 1 : 0;
            }
            // A dash marks a location where this kind was not played, so "0 of 0" never appears.
            out += plays ? Format("  %4.0f of %-4.0f", won, plays) : std::string("            -");
        }
        out += "\n";
    }
    return out;
}

}  // namespace LevelCheck
