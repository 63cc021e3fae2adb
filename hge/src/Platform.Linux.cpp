/** @file Platform.Linux.cpp What the layer asks of Linux: the program folder, machine lines, opening links. */
#include "HGE_Impl.h"

#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

std::string HGE_Impl::ExecutableFolder()
{
    char buf[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", buf, sizeof(buf) - 1);
    if (n <= 0)
        return "./";
    std::string path(buf, static_cast<size_t>(n));
    return path.substr(0, path.find_last_of('/') + 1);
}

void HGE_Impl::LogMachineLines()
{
    struct utsname info;
    long major = 0, minor = 0, patch = 0;
    if (uname(&info) == 0)
        std::sscanf(info.release, "%ld.%ld.%ld", &major, &minor, &patch);
    System_Log("OS: Linux %ld.%ld.%ld", major, minor, patch);

    long totalK = 0, availableK = 0;
    std::ifstream meminfo("/proc/meminfo");
    std::string line;
    while (std::getline(meminfo, line)) {
        std::istringstream fields(line);
        std::string key;
        long value = 0;
        fields >> key >> value;
        if (key == "MemTotal:")
            totalK = value;
        else if (key == "MemAvailable:")
            availableK = value;
    }
    System_Log("Memory: %ldK total, %ldK free", totalK, availableK);
}

bool HGE_Impl::System_Launch(const char* url)
{
    if (!url || !*url)
        return false;
    // Started directly, never through a shell: the address is one argument and nothing else.
    pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        // A second fork lets the first child exit at once, so no zombie is left behind.
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url, static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
