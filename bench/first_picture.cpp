/** @file first_picture.cpp Starts a program on the X display and reports when its window, and then a picture, first showed. */
// Usage: first_picture <program> [args...]
// Prints "start_ns T" (wall clock, for the caller's later figures) and "pid N", then "window_ms X" (the
// screen first changed) and "picture_ms Y" (the change first held more than one colour), counted from
// just before the program was started; then waits for it.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <cstdint>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kPoll = std::chrono::milliseconds(2);
constexpr double kGiveUpMs = 30000;

// One way to read the whole screen: shared memory where the server offers it.
class ScreenReader {
public:
    explicit ScreenReader(Display* display) : display(display)
    {
        const int screen = DefaultScreen(display);
        root = RootWindow(display, screen);
        width = DisplayWidth(display, screen);
        height = DisplayHeight(display, screen);
        if (XShmQueryExtension(display)) {
            image = XShmCreateImage(display, DefaultVisual(display, screen), DefaultDepth(display, screen), ZPixmap,
                                    nullptr, &info, width, height);
            if (image) {
                info.shmid = shmget(IPC_PRIVATE, static_cast<size_t>(image->bytes_per_line) * height, IPC_CREAT | 0600);
                info.shmaddr = image->data = static_cast<char*>(shmat(info.shmid, nullptr, 0));
                info.readOnly = False;
                shared = info.shmaddr != reinterpret_cast<char*>(-1) && XShmAttach(display, &info);
                shmctl(info.shmid, IPC_RMID, nullptr);  // gone once both sides detach
            }
        }
    }
    ~ScreenReader()
    {
        if (shared) {
            XShmDetach(display, &info);
            shmdt(info.shmaddr);
        }
    }

    // The screen as 32-bit pixels, one row after another.
    bool Read(std::vector<uint32_t>& out)
    {
        out.resize(static_cast<size_t>(width) * height);
        XImage* got = nullptr;
        if (shared) {
            if (!XShmGetImage(display, root, image, 0, 0, AllPlanes))
                return false;
            got = image;
        } else {
            got = XGetImage(display, root, 0, 0, width, height, AllPlanes, ZPixmap);
            if (!got)
                return false;
        }
        for (int y = 0; y < height; ++y) {
            uint32_t* row = out.data() + static_cast<size_t>(y) * width;
            if (got->bits_per_pixel == 32) {
                const auto* from = reinterpret_cast<const uint32_t*>(got->data + static_cast<size_t>(y) * got->bytes_per_line);
                for (int x = 0; x < width; ++x)
                    row[x] = from[x] & 0xFFFFFFu;
            } else {
                for (int x = 0; x < width; ++x)
                    row[x] = static_cast<uint32_t>(XGetPixel(got, x, y)) & 0xFFFFFFu;
            }
        }
        if (!shared)
            XDestroyImage(got);
        return true;
    }

private:
    Display* display;
    Window root = 0;
    int width = 0, height = 0;
    XShmSegmentInfo info{};
    XImage* image = nullptr;
    bool shared = false;
};

double Since(Clock::time_point t)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t).count();
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: first_picture <program> [args...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "first_picture: no X display\n");
        return 2;
    }
    ScreenReader reader(display);
    std::vector<uint32_t> before, now;
    if (!reader.Read(before)) {
        std::fprintf(stderr, "first_picture: cannot read the screen\n");
        return 2;
    }
    timespec wall{};
    clock_gettime(CLOCK_REALTIME, &wall);
    const Clock::time_point start = Clock::now();
    const pid_t child = fork();
    if (child == 0) {
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    std::printf("start_ns %lld\npid %d\n", static_cast<long long>(wall.tv_sec) * 1000000000LL + wall.tv_nsec,
                static_cast<int>(child));
    std::fflush(stdout);
    bool window = false, picture = false;
    while (!picture && Since(start) < kGiveUpMs) {
        int status = 0;
        if (waitpid(child, &status, WNOHANG) == child)
            return 1;
        std::this_thread::sleep_for(kPoll);
        const double at = Since(start);  // the earliest the picture read below can be from
        if (!reader.Read(now))
            break;
        uint32_t first = 0;
        bool changed = false;
        for (size_t i = 0; i < now.size() && !picture; ++i) {
            if (now[i] == before[i])
                continue;
            if (!changed)
                first = now[i];
            changed = true;
            picture = now[i] != first;
        }
        if (changed && !window) {
            window = true;
            std::printf("window_ms %.0f\n", at);
        }
        if (picture)
            std::printf("picture_ms %.0f\n", at);
        std::fflush(stdout);
    }
    XCloseDisplay(display);
    int status = 0;
    waitpid(child, &status, 0);
    return 0;
}
