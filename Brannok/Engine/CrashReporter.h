/** @file CrashReporter.h Writes "memory.dmp0.zip" (a text report) when the process dies, keeping the last six. */
#pragma once

#include <string>

namespace Brannok {

class CrashReporter {
public:
    // Once per process: fatal signals and std::terminate write a report into
    // the folder. Later calls change nothing.
    static void Install(const std::string& folder, const std::string& title);

    // Shifts memory.dmp0..4.zip up by one, dropping number 5, so number 0 is free.
    static void RotateReports();

    static bool IsInstalled();
};

}  // namespace Brannok
