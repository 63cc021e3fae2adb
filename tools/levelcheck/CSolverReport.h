/** @file CSolverReport.h The solver's figures: one line per level and seed, and the game times and earnings per location. */
#pragma once

#include "CCampaignChecker.h"
#include "CSwapSolver.h"

#include <string>
#include <vector>

namespace LevelCheck {

class CSolverReport {
public:
    // The campaign's five locations; levels past the fifth group belong to the last.
    static constexpr int kLocations = 5;

    explicit CSolverReport(int locationSize) : locationSize(locationSize) {}

    void Add(const SSwapLevelEntry& level, int seed, const SPlayResult& result);

    static std::string Header();
    // One tab-separated line per play.
    std::string Line(size_t index) const;
    size_t Count() const { return entries.size(); }
    // Game times of the won plays and the mean earnings, per location.
    std::string Summary() const;
    // Plays won of plays per kind of level and location.
    std::string ByKind() const;

private:
    struct SEntry {
        SSwapLevelEntry level;
        int seed = 0;
        SPlayResult result;
    };
    int Location(int number) const;

    int locationSize;
    std::vector<SEntry> entries;
};

}  // namespace LevelCheck
