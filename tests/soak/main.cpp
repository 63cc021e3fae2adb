/** @file main.cpp The soak run's command line: the number of levels, the time scale, the seed and the game folder. */
#include "CSoakRun.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

// Only flags listed below are accepted, and the last word without a leading dash becomes the game
// folder. Anything else prints the usage line and exits with code 2.
int main(int argc, char** argv)
{
    Soak::SSoakOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        // A flag that wants a value but stands last fails the `i + 1 < argc` test and falls
        // through to the usage line.
        if (argument == "--levels" && i + 1 < argc) {
            // `atoi` gives 0 for text that is not a number, so `--levels ten` is caught by the
            // check after the loop rather than here.
            options.levels = std::atoi(argv[++i]);
        } else if (argument == "--time-scale" && i + 1 < argc) {
            options.timeScale = static_cast<float>(std::atof(argv[++i]));
        } else if (argument == "--seed" && i + 1 < argc) {
            options.seed = std::atoi(argv[++i]);
        } else if (argument == "--require-coverage") {
            options.requireCoverage = true;
        } else if (argument == "--verbose") {
            options.verbose = true;
        } else if (!argument.empty() && argument[0] != '-') {
            options.gameFolder = argument;
        } else {
            std::fprintf(stderr, "usage: soak [--levels N] [--time-scale S] [--seed N] [--verbose] [--require-coverage] <game folder>\n");
            return 2;
        }
    }
    // The same usage line and code 2 also cover a missing folder, no levels, and a time scale that
    // would not move the game. This keeps 2 apart from a failed run.
    if (options.gameFolder.empty() || options.levels <= 0 || options.timeScale <= 0) {
        std::fprintf(stderr, "usage: soak [--levels N] [--time-scale S] [--seed N] [--verbose] [--require-coverage] <game folder>\n");
        return 2;
    }
    try {
        Soak::CSoakRun run(options);
        // Run's value becomes the exit code, zero when every level passed every check.
        return run.Run();
    } catch (const std::exception& error) {
        std::printf("  !! stopped by an error: %s\nFAILED\n", error.what());
    } catch (...) {
        std::printf("  !! stopped by an unknown error\nFAILED\n");
    }
    return 1;
}
