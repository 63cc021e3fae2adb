/** @file Retimer.h Time limits from measured play: the solver's slowest win over several seeds, with a margin. */
#pragma once

#include <map>
#include <string>
#include <vector>

namespace LevelGen {

class Retimer {
public:
    // A limit no level reaches, for measuring in a scratch copy of the data.
    static constexpr int kOpenLimit = 900;

    struct Plays {
        int won = 0, lost = 0;
        double slowest = 0;
    };

    // Reads the tab-separated report of `levelcheck --solve --report`; false when it has no plays.
    bool ReadReport(const std::string& path);
    const std::map<int, Plays>& Levels() const { return levels; }
    // The limit for a level: the slowest win and a margin, never below the floor of its place. A board
    // that teaches a new kind of play (`teaching` 1 for the first of its kind, 2 for the others that
    // follow it) gets a beginner's margin; the first keeps the roomy limit it was designed with.
    static int Limit(int number, double slowest, int current, int teaching = 0);
    // Rewrites only the time element of a level file.
    static bool SetTime(const std::string& path, int seconds);

private:
    std::map<int, Plays> levels;
};

}  // namespace LevelGen
