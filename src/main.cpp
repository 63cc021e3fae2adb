/** @file main.cpp The process entry of Marelune 3. */
#include "app/CGameApp.h"
#include "app/GameFolder.h"

#include "Engine/ProcessEntry.h"

#include <cstdio>
#include <cstring>

namespace {

// The game takes no options of its own; these two answer and leave before any window opens.
int AnswerArguments(int argc, char** argv)
{
    using TarnFramework::CGameApp;
    // The name used in messages falls back to a fixed one when argv[0] is missing or empty.
    const char* self = argc > 0 && argv[0] && *argv[0] ? argv[0] : "marelune3";
    if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", CGameApp::kTitle, CGameApp::kVersion);
        return 0;
    }
    if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
        std::printf("Usage: %s [--help | --version]\n"
                    "%s: a casual undersea adventure of match-3 boards, hidden objects and puzzles.\n"
                    "Started without arguments, the game opens its window.\n"
                    "  --help     show this help and exit\n"
                    "  --version  show the version and exit\n"
                    "Saves, settings and the log live in $XDG_DATA_HOME/Vorn/Zir3 (~/.local/share/Vorn/Zir3).\n",
                    self, CGameApp::kTitle);
        return 0;
    }
    // Reached with an unknown single argument or with more than one; after a known option the
    // extra argument is the one named, otherwise the first.
    const bool known = std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "--version") == 0;
    const char* refused = known && argc > 2 ? argv[2] : argv[1];
    std::fprintf(stderr, "%s: unknown argument '%s' (try --help)\n", self, refused);
    // Exit status 2 marks a usage error, unlike the 0 of the two answers.
    return 2;
}

}  // namespace

int main(int argc, char** argv)
{
    // Any argument is answered before the game folder is entered or the application runs.
    if (argc > 1)
        return AnswerArguments(argc, argv);
    TarnFramework::EnterGameFolder();
    return Brannok::RunApplication<TarnFramework::CGameApp>();
}
