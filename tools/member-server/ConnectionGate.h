#pragma once
// The member server's workers and its connection cap. Each admitted connection gets a worker at
// once (workers are started as needed, up to the cap), so a slow client holds only its own; a
// connection beyond the cap is run on the accepting thread in refusing mode (Refusing() is true
// there), where its handler answers 503 and closes it without waiting for it. Connections being
// served register their socket, so that shutting down cuts their waits short.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include <httplib.h>

namespace member {

class ConnectionGate {
public:
    explicit ConnectionGate(std::size_t maxConnections);
    ~ConnectionGate();  // Shutdown()
    ConnectionGate(const ConnectionGate&) = delete;
    ConnectionGate& operator=(const ConnectionGate&) = delete;

    // The task queue the HTTP library's accept loop hands each accepted connection to.
    static std::unique_ptr<httplib::TaskQueue> QueueFor(std::shared_ptr<ConnectionGate> gate);

    // Admits the connection's work to a worker, or runs it at once in refusing mode.
    void Enqueue(std::function<void()> work);
    // True on a thread that runs a connection beyond the cap.
    static bool Refusing();

    // A served connection's socket, from the start of its work until just before it is closed.
    // Leave also frees the connection's place under the cap.
    void Enter(int sock);
    void Leave(int sock);

    // Connections admitted and not yet left.
    std::size_t Admitted() const;
    // Cuts every served connection's waits short, runs what is queued and joins the workers.
    void Shutdown();

private:
    void Work();

    const std::size_t max_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> jobs_;
    std::vector<std::thread> workers_;
    std::size_t idle_ = 0;
    std::size_t admitted_ = 0;
    std::set<int> sockets_;
    bool stopping_ = false;
    unsigned long long refused_ = 0;
};

}  // namespace member
