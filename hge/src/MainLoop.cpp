/** @file MainLoop.cpp The main loop: frame pacing, frame times and the frame rate. */
#include "HGE_Impl.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>

namespace {

constexpr float kStallLimit = 0.2f;      // longer frames are stalls, not motion
constexpr float kUncappedStallStep = 0.01f;

class SteadyClock final : public hgeClock {
public:
    uint32_t Milliseconds() override
    {
        auto since = std::chrono::steady_clock::now().time_since_epoch();
        return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
    }
    void Sleep(uint32_t ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

}  // namespace

std::unique_ptr<hgeClock> HGE_Impl::MakeRealClock()
{
    return std::make_unique<SteadyClock>();
}

void HGE_Impl::System_SetClock(hgeClock* c)
{
    clock = c ? c : realClock.get();
}

int HGE_Impl::MinFrameMs() const
{
    return fpsCap > 0 ? 1000 / fpsCap : 0;
}

bool HGE_Impl::System_Start()
{
    if (!initiated) {
        PostError("System_Start: System_Initiate wasn't called");
        return false;
    }
    if (!frameFunc) {
        PostError("System_Start: No frame function defined");
        return false;
    }

    t0 = fpsStart = clock->Milliseconds();
    framesCounted = 0;
    renderBase = t0;
    renderDue = 0.0;
    const uint32_t fixed = static_cast<uint32_t>(MinFrameMs());
    for (;;) {
        if (!PumpEvents())
            break;
        UpdateMouseOver();

        // Once the window was asked to close, frames run regardless of focus so the game can finish.
        if (!active && !dontSuspend && !exitRequested) {
            clock->Sleep(1);
            continue;
        }

        uint32_t now = clock->Milliseconds();
        if (now == t0) {
            clock->Sleep(1);  // waiting for the next millisecond asleep, not spinning
            continue;
        }
        uint32_t dt = now - t0;

        if (dt >= fixed) {
            if (RunDueFrame(now, dt))
                break;
        } else {
            // Asleep until the frame is due, in a window until its next picture is: each waking
            // pumps the window's events and costs a switch, which an idle game would otherwise
            // pay hundreds of times a second.
            clock->Sleep(std::max(fixed - dt, MsToNextPicture(now)));
        }
    }
    return true;
}

bool HGE_Impl::RunTimedFrame(uint32_t now, uint32_t dtMs)
{
    float frameTime = static_cast<float>(dtMs) / 1000.0f;
    if (frameTime > kStallLimit) {
        int fixed = MinFrameMs();
        frameTime = fixed > 0 ? static_cast<float>(fixed) / 1000.0f : kUncappedStallStep;
    }
    return RunStep(now, frameTime, RenderDue(now));
}

bool HGE_Impl::RunStep(uint32_t now, float frameTime, bool render)
{
    deltaTime = frameTime;
    time += frameTime;
    t0 = now;

    ++framesCounted;
    if (now - fpsStart > 1000) {
        fps = framesCounted;
        framesCounted = 0;
        fpsStart = now;
    }
    return RunFrameBody(render);
}

uint32_t HGE_Impl::MsToNextPicture(uint32_t now) const
{
    if (!StepsBetweenPictures())
        return 0;
    const double due = static_cast<int32_t>(renderBase - now) + renderDue;
    return due > 0 ? static_cast<uint32_t>(std::ceil(due)) : 0;
}

bool HGE_Impl::StepsBetweenPictures() const
{
    return displayHz > 0 && MinFrameMs() > 0;
}

bool HGE_Impl::RunDueFrame(uint32_t now, uint32_t dtMs)
{
    const auto fixed = static_cast<uint32_t>(MinFrameMs());
    // A window sleeps until its next picture is due, then catches up in steps of the game's
    // own length, with the events pumped between them as ever; only the step that catches up
    // is drawn. A game whose steps take longer than their length would never catch up: more
    // behind than one sleep leaves, it takes the time in one step, as without the sleep.
    const bool catchUp = StepsBetweenPictures() && dtMs >= 2 * fixed &&
                         dtMs <= static_cast<uint32_t>(1000 / displayHz) + 2 * fixed;
    if (!catchUp)
        return RunTimedFrame(now, dtMs);
    return RunStep(t0 + fixed, static_cast<float>(fixed) / 1000.0f, false);
}

bool HGE_Impl::RenderDue(uint32_t now)
{
    if (displayHz <= 0)
        return true;
    // The frames keep the game's clock at the loop's rate; pictures beyond the display's
    // rate would never be seen and only burn the processor.
    const double elapsed = static_cast<int32_t>(now - renderBase);
    if (elapsed < renderDue)
        return false;
    const double period = 1000.0 / displayHz;
    renderDue += period;
    if (renderDue <= elapsed)  // after a stall, no burst of pictures to catch up
        renderDue = elapsed + period;
    const auto whole = static_cast<uint32_t>(renderDue);
    renderBase += whole;
    renderDue -= whole;
    return true;
}

bool HGE_Impl::RunFrameBody(bool render)
{
    bool stop = frameFunc ? frameFunc() : false;
    if (!stop && render && renderFunc)
        renderFunc();
    ClearFrameInput();
    return stop;
}

bool HGE_Impl::System_RunFrame(float dt)
{
    PumpEvents();
    deltaTime = dt;
    time += dt;
    return RunFrameBody();
}
