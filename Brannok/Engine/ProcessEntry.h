/** @file ProcessEntry.h The program's first instructions: display check, the application's life, and the last-resort catch. */
#pragma once

#include "Engine/CEngine.h"

#include <functional>

namespace Brannok {

// Exit codes of the process.
inline constexpr int kExitSuccess = 0;
// Also used when start-up fails: a run that never started is not a success.
inline constexpr int kExitFailure = 1;

// Runs the body, turning any exception that leaves it into one Error row of
// the HTML log (and a line on standard error) and kExitFailure.
int RunGuarded(const std::function<int()>& body);

// App derives from CEngine and has Init, Run and Shutdown.
template <class App>
int RunApplication()
{
    if (!CEngine::CheckDisplay(800, 600))
        return kExitFailure;
    return RunGuarded([] {
        App app;
        if (!app.Init())
            return kExitFailure;
        app.Run();
        app.Shutdown();
        return kExitSuccess;
    });
}

}  // namespace Brannok
