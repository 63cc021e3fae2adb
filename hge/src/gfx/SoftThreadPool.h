/** @file SoftThreadPool.h A few persistent threads that run the bands of one picture side by side. */
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Run(count, job) calls job(0) .. job(count - 1), each exactly once, on the pool's
// threads and the caller's, and returns when all are done. Jobs are claimed one by
// one, so a thread slowed by other work on the machine simply takes fewer; the caller
// never waits for a worker that has not started, only for jobs that are running.
class SoftThreadPool {
public:
    // threads = how many run at once, the caller included (1 = no extra threads).
    explicit SoftThreadPool(int threads);
    ~SoftThreadPool();
    SoftThreadPool(const SoftThreadPool&) = delete;
    SoftThreadPool& operator=(const SoftThreadPool&) = delete;

    int Threads() const { return static_cast<int>(workers.size()) + 1; }
    void Run(int count, const std::function<void(int)>& job);

private:
    void WorkerLoop();
    // Runs jobs of round `round` until none is left to claim.
    void TakeJobs(uint32_t round, int count, const std::function<void(int)>* job);

    std::vector<std::thread> workers;
    std::mutex mutex;
    std::condition_variable wake;
    std::condition_variable done;
    const std::function<void(int)>* current = nullptr;
    int jobCount = 0;
    uint32_t round = 0;
    // Round number in the high half, next job in the low half: a worker that wakes late
    // cannot claim a job of a later round with what it read for an earlier one.
    std::atomic<uint64_t> next{0};
    std::atomic<int> finished{0};
    bool stopping = false;
};
