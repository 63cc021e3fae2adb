/** @file ImageDecodeQueue.h Image files decoded on a worker thread before anyone asks for their texture. */
#pragma once

#include "gfx/DecodedImage.h"

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The files are read by the caller (the pack reader is not made for threads); only the decoding,
// the slow part, runs on the worker. The texture itself is still made by the caller's thread.
class ImageDecodeQueue {
public:
    ImageDecodeQueue() = default;
    ~ImageDecodeQueue();
    ImageDecodeQueue(const ImageDecodeQueue&) = delete;
    ImageDecodeQueue& operator=(const ImageDecodeQueue&) = delete;

    // A name already queued is not queued twice.
    void Add(const std::string& name, std::vector<unsigned char> bytes);
    bool Has(const std::string& name);
    // Hands over the picture queued under name: while the worker decodes it, decodes the next
    // waiting ones here; decodes it here if the worker has not started it. False when nothing was
    // queued under that name.
    bool Take(const std::string& name, DecodedImage& out, bool& decoded, std::string& why);
    // Forgets everything not yet taken and stops the worker.
    void Clear();

private:
    struct Job {
        std::vector<unsigned char> bytes;
        DecodedImage image;
        std::string why;
        bool started = false;
        bool done = false;
        bool decoded = false;
    };

    // Marks the first job nobody has started as started and hands it out; the mutex is held.
    std::shared_ptr<Job> NextWaiting();
    // Decodes a started job with the mutex let go, and tells the waiters it is done.
    void RunReleased(std::unique_lock<std::mutex>& lock, Job& job);
    void Work();
    static void Run(Job& job);

    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, std::shared_ptr<Job>> jobs;
    std::deque<std::shared_ptr<Job>> waiting;
    std::thread worker;
    bool stopping = false;
};
