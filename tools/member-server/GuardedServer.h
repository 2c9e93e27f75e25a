#pragma once
// The HTTP library's server (plain or TLS) with the member server's own connection handling:
// one request per connection, read through a DeadlineStream (read and whole-request time-outs,
// the TLS handshake included), on the workers of a ConnectionGate (a connection cap; beyond it
// a connection is answered 503 and closed at once).
#include <cstddef>
#include <memory>
#include <utility>

#include <httplib.h>
#include <sys/socket.h>

#include "member-server/ConnectionGate.h"
#include "member-server/ConnectionLimits.h"

namespace member {

template <class Base>
class GuardedServer : public Base {
public:
    template <class... Args>
    explicit GuardedServer(const ConnectionLimits& limits, Args&&... args)
        : Base(std::forward<Args>(args)...),
          limits_(limits),
          gate_(std::make_shared<ConnectionGate>(limits.maxConnections)) {
        this->new_task_queue = [gate = gate_] { return ConnectionGate::QueueFor(gate).release(); };
    }
    ~GuardedServer() override = default;

    // Connections being served now.
    std::size_t OpenConnections() const { return gate_->Admitted(); }
    // After binding: lets the kernel hold this many connections not yet accepted (the library's
    // own backlog of 5 drops a burst of connection attempts, which then wait a second to retry).
    void WidenBacklog(int connections) { ::listen(this->svr_sock_, connections); }

private:
    bool process_and_close_socket(socket_t sock) override;

    ConnectionLimits limits_;
    std::shared_ptr<ConnectionGate> gate_;
};

extern template class GuardedServer<httplib::Server>;
extern template class GuardedServer<httplib::SSLServer>;

}  // namespace member
