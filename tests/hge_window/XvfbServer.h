/** @file XvfbServer.h A private X server for tests that need a real window and real input. */
#pragma once

#include <string>
#include <vector>
#include <sys/types.h>

class XvfbServer {
public:
    // Starts Xvfb on a free display and points DISPLAY at it.
    bool Start(int width = 1024, int height = 768);
    // Stops it by its process id.
    void Stop();
    ~XvfbServer() { Stop(); }
    const std::string& Display() const { return display; }

    // Runs a program with arguments (no shell) against this display; true on exit code 0.
    static bool Run(const std::vector<std::string>& args, std::string* output = nullptr);

private:
    pid_t pid = -1;
    std::string display;
};
