/** @file XvfbServer.cpp Starting and stopping a private Xvfb, and running X tools against it. */
#include "XvfbServer.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

// The pipe carries the display number Xvfb chooses. The child sends its stderr to /dev/null and,
// if exec fails, exits with 127.
bool XvfbServer::Start(int width, int height)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    std::string fd = std::to_string(fds[1]);
    pid = fork();
    if (pid == 0) {
        close(fds[0]);
        int devnull = open("/dev/null", O_WRONLY);
        dup2(devnull, 2);
        // -displayfd lets the server pick a free display, so parallel tests never collide.
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // The parent closes its write end so that the read below sees end of file if the child dies
    // without writing.
    close(fds[1]);
    if (pid < 0) {
        close(fds[0]);
        return false;
    }
    // The number may come in more than one write; closing early would kill the server.
    std::string number;
    char c;
    // Reading goes byte by byte up to the newline or end of file.
    while (read(fds[0], &c, 1) == 1 && c != '\n')
        number += c;
    close(fds[0]);
    // An empty number means no usable server, so Stop kills and reaps whatever was started.
    if (number.empty()) {
        Stop();
        return false;
    }
    // The server names its display a moment before it takes connections.
    std::string socketPath = "/tmp/.X11-unix/X" + number;
    // The socket is polled up to 200 times, 25 ms apart, about five seconds in all. DISPLAY is set
    // only after a connect succeeds, so the children started later (HGE, xdotool) all reach this
    // server.
    for (int attempt = 0; attempt < 200; ++attempt) {
        int s = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un addr{};
        addr.sun_family = AF_UNIX;
        std::snprintf(addr.sun_path, sizeof(addr.sun_path), "%s", socketPath.c_str());
        bool ok = connect(s, reinterpret_cast<sockaddr*>(&addr), sizeof(addr)) == 0;
        close(s);
        if (ok) {
            display = ":" + number;
            setenv("DISPLAY", display.c_str(), 1);
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    Stop();
    return false;
}

// pid is reset to -1, so a second Stop (the destructor after a failed Start, say) sends nothing.
void XvfbServer::Stop()
{
    if (pid > 0) {
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
    }
    pid = -1;
}

// Only stdout is captured; stderr stays as it was. Output is read to end of file before waitpid,
// so a chatty child cannot block on a full pipe. The output is handed back even when the exit code
// is not 0.
bool XvfbServer::Run(const std::vector<std::string>& args, std::string* output)
{
    int fds[2];
    if (pipe(fds) != 0)
        return false;
    pid_t child = fork();
    if (child == 0) {
        dup2(fds[1], 1);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(fds[1]);
    std::string out;
    char buf[256];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof(buf))) > 0)
        out.append(buf, static_cast<size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    if (output)
        *output = out;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
