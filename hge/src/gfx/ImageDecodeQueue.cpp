/** @file ImageDecodeQueue.cpp One worker decoding queued image files in order, and handing them over. */
#include "gfx/ImageDecodeQueue.h"

#include "gfx/ImageDecoder.h"

// Clear stops and joins the worker before the mutex and queues it uses are destroyed.
ImageDecodeQueue::~ImageDecodeQueue() { Clear(); }

void ImageDecodeQueue::Add(const std::string& name, std::vector<unsigned char> bytes)
{
    std::lock_guard<std::mutex> lock(mutex);
    // The first bytes queued under a name win; a later Add with the same name is dropped even if
    // its bytes differ.
    if (jobs.count(name) != 0)
        return;
    auto job = std::make_shared<Job>();
    job->bytes = std::move(bytes);
    jobs.emplace(name, job);
    waiting.push_back(job);
    // The worker starts on the first Add, and again after Clear has joined it; stopping is reset
    // first so the new thread does not return at once.
    if (!worker.joinable()) {
        stopping = false;
        worker = std::thread([this] { Work(); });
    }
    changed.notify_all();
}

bool ImageDecodeQueue::Has(const std::string& name)
{
    std::lock_guard<std::mutex> lock(mutex);
    return jobs.count(name) != 0;
}

void ImageDecodeQueue::Run(Job& job)
{
    // Runs without the mutex: the job is marked started, so only this thread writes it until done
    // is set. The file bytes are freed once decoded.
    job.decoded = ImageDecoder::Decode(job.bytes.data(), job.bytes.size(), job.image, job.why);
    job.bytes = {};
}

std::shared_ptr<ImageDecodeQueue::Job> ImageDecodeQueue::NextWaiting()
{
    // A job that Take decoded itself stays in waiting, marked started; it is dropped here rather
    // than decoded twice.
    while (!waiting.empty()) {
        std::shared_ptr<Job> job = waiting.front();
        waiting.pop_front();
        if (!job->started) {  // else taken and decoded by a caller meanwhile
            job->started = true;
            return job;
        }
    }
    return nullptr;
}

void ImageDecodeQueue::RunReleased(std::unique_lock<std::mutex>& lock, Job& job)
{
    // Unlocking lets Add, Has and Take go on during the slow decode; done is set only after
    // relocking, so waiters read the results under the mutex.
    lock.unlock();
    Run(job);
    lock.lock();
    job.done = true;
    changed.notify_all();
}

void ImageDecodeQueue::Work()
{
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        // stopping is tested first, so jobs still waiting when Clear runs are never decoded.
        changed.wait(lock, [this] { return stopping || !waiting.empty(); });
        if (stopping)
            return;
        if (std::shared_ptr<Job> job = NextWaiting())
            RunReleased(lock, *job);
    }
}

bool ImageDecodeQueue::Take(const std::string& name, DecodedImage& out, bool& decoded, std::string& why)
{
    std::shared_ptr<Job> job;
    bool decodeHere = false;
    {
        std::unique_lock<std::mutex> lock(mutex);
        auto found = jobs.find(name);
        if (found == jobs.end())
            return false;
        job = found->second;
        // Erased first, so Has now answers false and a second Take of the same name returns false.
        jobs.erase(found);
        if (job->started) {
            // Decoding the files behind it meanwhile beats waiting idle: the caller takes them next.
            while (!job->done) {
                std::shared_ptr<Job> other = NextWaiting();
                if (!other) {
                    // Nothing is left to decode here, so this job is the one the worker holds;
                    // wait for it.
                    changed.wait(lock, [&job] { return job->done; });
                    break;
                }
                RunReleased(lock, *other);
            }
        } else {
            // Waiting behind other files would be slower than decoding this one now.
            job->started = true;
            decodeHere = true;
        }
    }
    if (decodeHere)
        Run(*job);
    // Moved out without the lock: the job has left jobs and is done, so no other thread writes it
    // any more.
    out = std::move(job->image);
    decoded = job->decoded;
    why = std::move(job->why);
    return true;
}

void ImageDecodeQueue::Clear()
{
    {
        std::lock_guard<std::mutex> lock(mutex);
        stopping = true;
        waiting.clear();
        jobs.clear();
        changed.notify_all();
    }
    // Joined outside the lock, so the worker can take the mutex to finish the job it is decoding.
    if (worker.joinable())
        worker.join();
}
