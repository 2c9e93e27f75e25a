#pragma once
// The main thread's work queue. Any thread may post; the frame loop drains the queue on the
// main thread at each frame boundary, so every posted completion runs on the main thread.
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>

namespace platform {

class MainThreadQueue {
public:
    using Work = std::function<void()>;

    // The process-wide queue the frame loop drains.
    static MainThreadQueue& Main();

    // Thread-safe: queue work for the main thread.
    void Post(Work work);

    // Main thread: run every queued item (including ones queued while draining). Returns the count.
    int Drain();

    // Main thread: block until at least one item is queued or the wall-clock timeout passes.
    // Used where the main thread must wait for a peer (a loopback server, another thread).
    bool WaitForWork(std::chrono::milliseconds timeout);

    bool Empty() const;
    void Clear();

private:
    mutable std::mutex mutex_;
    std::condition_variable cv_;
    std::deque<Work> items_;
};

}  // namespace platform
