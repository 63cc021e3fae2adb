/** @file SoftThreadPool.cpp A few persistent threads that run the bands of one picture side by side. */
#include "gfx/SoftThreadPool.h"

SoftThreadPool::SoftThreadPool(int threads)
{
    // Starts at 1 because the thread calling Run is the last one, so threads of 1 or less starts
    // no worker.
    for (int i = 1; i < threads; ++i) {
        workers.emplace_back([this] { WorkerLoop(); });
    }
}

SoftThreadPool::~SoftThreadPool()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        // Set under the mutex so a worker cannot read the flag as false and then sleep through the
        // notify below.
        stopping = true;
    }
    wake.notify_all();
    for (std::thread& t : workers) {
        t.join();
    }
}

void SoftThreadPool::TakeJobs(uint32_t myRound, int count, const std::function<void(int)>* job)
{
    uint64_t seen = next.load();
    for (;;) {
        // Stops once the round has moved on or every job index is taken; a failed exchange reloads
        // seen, so the check repeats.
        if (static_cast<uint32_t>(seen >> 32) != myRound || static_cast<int>(seen & 0xFFFFFFFFu) >= count) {
            return;
        }
        if (!next.compare_exchange_weak(seen, seen + 1)) {
            continue;  // seen now holds the fresh value
        }
        (*job)(static_cast<int>(seen & 0xFFFFFFFFu));
        // Only the thread finishing the last job notifies, and it holds the mutex so the notify
        // cannot slip between Run's check and its sleep.
        if (finished.fetch_add(1) + 1 == count) {
            std::lock_guard<std::mutex> lock(mutex);
            done.notify_all();
        }
        seen = next.load();
    }
}

void SoftThreadPool::Run(int count, const std::function<void(int)>& job)
{
    if (count <= 0) {
        return;
    }
    if (workers.empty() || count == 1) {
        for (int i = 0; i < count; ++i) {
            job(i);
        }
        return;
    }
    uint32_t myRound = 0;
    {
        std::lock_guard<std::mutex> lock(mutex);
        myRound = ++round;
        current = &job;
        jobCount = count;
        finished.store(0);
        next.store(uint64_t(myRound) << 32);
    }
    wake.notify_all();
    TakeJobs(myRound, count, &job);
    std::unique_lock<std::mutex> lock(mutex);
    done.wait(lock, [&] { return finished.load() == count; });
    // Cleared so a worker that wakes only now does not start on a finished round.
    current = nullptr;
}

void SoftThreadPool::WorkerLoop()
{
    uint32_t seenRound = 0;
    for (;;) {
        const std::function<void(int)>* job = nullptr;
        int count = 0;
        uint32_t myRound = 0;
        {
            std::unique_lock<std::mutex> lock(mutex);
            // A round is taken only once, and only while its job is still published.
            wake.wait(lock, [&] { return stopping || (round != seenRound && current); });
            if (stopping) {
                return;
            }
            seenRound = myRound = round;
            job = current;
            count = jobCount;
        }
        TakeJobs(myRound, count, job);
    }
}
