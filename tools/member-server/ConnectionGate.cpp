#include "member-server/ConnectionGate.h"

#include <sys/socket.h>

#include <string>
#include <utility>

#include "platform/engine/Log.h"

namespace member {
namespace {

thread_local bool tRefusing = false;

class GateQueue : public httplib::TaskQueue {
public:
    explicit GateQueue(std::shared_ptr<ConnectionGate> gate) : gate_(std::move(gate)) {}
    void enqueue(std::function<void()> fn) override { gate_->Enqueue(std::move(fn)); }
    void shutdown() override { gate_->Shutdown(); }

private:
    std::shared_ptr<ConnectionGate> gate_;
};

bool IsPowerOfTen(unsigned long long n) {
    while (n >= 10 && n % 10 == 0) n /= 10;
    return n == 1;
}

}  // namespace

ConnectionGate::ConnectionGate(std::size_t maxConnections)
    : max_(maxConnections > 0 ? maxConnections : 1) {}

ConnectionGate::~ConnectionGate() { Shutdown(); }

std::unique_ptr<httplib::TaskQueue> ConnectionGate::QueueFor(std::shared_ptr<ConnectionGate> gate) {
    return std::make_unique<GateQueue>(std::move(gate));
}

bool ConnectionGate::Refusing() { return tRefusing; }

void ConnectionGate::Enqueue(std::function<void()> work) {
    {
        std::unique_lock<std::mutex> lock(mutex_);
        if (admitted_ < max_ && !stopping_) {
            ++admitted_;
            jobs_.push_back(std::move(work));
            // Every queued connection has a worker that is free or about to be made.
            if (jobs_.size() > idle_ && workers_.size() < max_)
                workers_.emplace_back([this] { Work(); });
            lock.unlock();
            wake_.notify_one();
            return;
        }
        ++refused_;
        if (IsPowerOfTen(refused_)) {
            platform::Log::Warning("member server: " + std::to_string(max_) +
                                   " connections are open; a further one is refused (" +
                                   std::to_string(refused_) + " so far)");
        }
    }
    tRefusing = true;
    work();
    tRefusing = false;
}

void ConnectionGate::Enter(int sock) {
    std::lock_guard<std::mutex> lock(mutex_);
    sockets_.insert(sock);
    if (stopping_) ::shutdown(sock, SHUT_RDWR);
}

void ConnectionGate::Leave(int sock) {
    std::lock_guard<std::mutex> lock(mutex_);
    sockets_.erase(sock);
    if (admitted_ > 0) --admitted_;
}

std::size_t ConnectionGate::Admitted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return admitted_;
}

void ConnectionGate::Shutdown() {
    std::vector<std::thread> workers;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        for (int sock : sockets_) ::shutdown(sock, SHUT_RDWR);
        workers.swap(workers_);
    }
    wake_.notify_all();
    for (auto& worker : workers) {
        if (worker.joinable()) worker.join();
    }
}

void ConnectionGate::Work() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        ++idle_;
        wake_.wait(lock, [this] { return !jobs_.empty() || stopping_; });
        --idle_;
        if (jobs_.empty()) return;  // stopping, and nothing left to run
        std::function<void()> job = std::move(jobs_.front());
        jobs_.pop_front();
        lock.unlock();
        job();
        lock.lock();
    }
}

}  // namespace member
