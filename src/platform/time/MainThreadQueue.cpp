/*
 * Passes work from posting threads to the draining one through a deque under a mutex, with a
 * condition variable to wake a waiter.
 */
#include "platform/time/MainThreadQueue.h"

namespace platform {

MainThreadQueue& MainThreadQueue::Main() {
    static MainThreadQueue queue;
    return queue;
}

void MainThreadQueue::Post(Work work) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        items_.push_back(std::move(work));
    }
    cv_.notify_all();
}

int MainThreadQueue::Drain() {
    int count = 0;
    for (;;) {
        Work work;
        {
            std::lock_guard<std::mutex> lock(mutex_);
            if (items_.empty()) return count;
            work = std::move(items_.front());
            items_.pop_front();
        }
        // Runs without the lock, because work that posts again would otherwise block on the mutex
        // its own thread holds.
        if (work) work();
        ++count;
    }
}

bool MainThreadQueue::WaitForWork(std::chrono::milliseconds timeout) {
    std::unique_lock<std::mutex> lock(mutex_);
    return cv_.wait_for(lock, timeout, [this] { return !items_.empty(); });
}

bool MainThreadQueue::Empty() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return items_.empty();
}

void MainThreadQueue::Clear() {
    // Outlives the lock below, so destructors of captured objects run unlocked and may use the
    // queue.
    std::deque<Work> dropped;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(items_);
    }
}

}  // namespace platform
