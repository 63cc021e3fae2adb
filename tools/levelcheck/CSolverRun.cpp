/** @file CSolverRun.cpp The loop over levels and seeds, the problems it finds, and the report with its wall time. */
#include "CSolverRun.h"

#include "CSolverReport.h"
#include "CSwapSolver.h"

#include <chrono>
#include <cstdio>
#include <fstream>

namespace LevelCheck {

void CSolverRun::Play(const std::vector<SSwapLevelEntry>& levels)
{
    const auto started = std::chrono::steady_clock::now();
    CSolverReport report(options.locationSize);
    int played = 0;
    int dealt = 0;
    {
        // The solver lives only in this block, so its destructor restores the game's clock and
        // render function and clears the entities before the summary is built and written.
        CSwapSolver solver(game, options.frameStep);
        std::printf("%s\n", CSolverReport::Header().c_str());
        for (const SSwapLevelEntry& level : levels) {
            if (level.number < options.firstLevel || level.number > options.lastLevel)
                continue;
            // dealt counts the levels in range, and part k of parts takes those whose count modulo
            // parts is k - 1: with parts 3 and part 2, that is the 2nd, 5th, 8th and later levels
            // in range.
            if (dealt++ % options.parts != options.part - 1)
                continue;
            ++played;
            std::string lostSeeds, error, left;
            int losses = 0;
            float limit = 0;
            for (int seed = 1; seed <= options.seeds; ++seed) {
                const SPlayResult result = solver.Play(level.number, level.file, seed, level.tools);
                report.Add(level, seed, result);
                std::printf("%s\n", report.Line(report.Count() - 1).c_str());
                std::fflush(stdout);
                // The limit reported for the level is the one from its last seed.
                limit = result.timeLimit;
                // An error on any seed is remembered, the last one winning, and it makes the level
                // a problem whatever its losses.
                if (!result.error.empty())
                    error = result.error;
                else if (!result.won) {
                    ++losses;
                    lostSeeds += (lostSeeds.empty() ? "" : ", ") + std::to_string(seed);
                    // This is overwritten on every loss, so only the last lost seed is described;
                    // the stone places end with "..." when more than three stones were left,
                    // because StonePlaces lists three at most.
                    left = " (the last loss ended with " + std::to_string(result.stonesLeft) + " stones left" +
                           (result.stonesLeft ? " at " + result.stonesAt + (result.stonesLeft > 3 ? "..." : "") : "") +
                           " and " + std::to_string(result.goalsReached) + " of " + std::to_string(result.goals) +
                           " goals reached)";
                }
            }
            const std::string file = game.Shown(level.file);
            // An error is checked first, then a majority of lost seeds: with 3 seeds, 2 losses
            // make a problem, while 1 loss only prints a note to the standard output.
            if (!error.empty())
                problems.Add(file, "the solver could not play it: " + error);
            else if (losses * 2 > options.seeds)
                // One unlucky board in three is the bot's luck, not the level's fault; most of them lost is.
                problems.Add(file, "the bot did not win within the " + std::to_string(static_cast<int>(limit)) +
                                       " s time limit on seed " + lostSeeds + left);
            else if (losses)
                std::printf("%s: lost on seed %s only, won on the rest\n", file.c_str(), lostSeeds.c_str());
        }
    }
    // The wall time includes the solver's teardown but not the building of the summary.
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    char footer[160];
    std::snprintf(footer, sizeof footer, "Played %d levels x %d seeds in %.1f s of wall time.\n", played,
                  options.seeds, wall);
    const std::string summary = report.Summary() + footer;
    std::printf("%s", summary.c_str());
    if (!options.reportFile.empty()) {
        std::ofstream out(options.reportFile);
        out << CSolverReport::Header() << "\n";
        for (size_t i = 0; i < report.Count(); ++i)
            out << report.Line(i) << "\n";
        out << "\n" << summary;
        // The check runs once after all writes; a file that could not be opened also fails here,
        // because the stream's failed state persists.
        if (!out)
            problems.Add(options.reportFile, "the report could not be written");
    }
}

}  // namespace LevelCheck
