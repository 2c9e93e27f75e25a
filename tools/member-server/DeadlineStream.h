#pragma once
// One connection's byte stream for the HTTP library, over a non-blocking socket, in the clear or
// through TLS. A read waits at most the read time-out for the next bytes and never past the
// request's deadline; a write waits at most the write time-out for room to send. Beyond either
// the stream reports an error, so a slow or silent client ends its own request and nobody else's.
#include <chrono>
#include <string>

#include <httplib.h>

#include "member-server/ConnectionLimits.h"

namespace member {

class DeadlineStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    // `ssl` is null for a plain connection; the stream does not own the socket or the session.
    DeadlineStream(int sock, SSL* ssl, const ConnectionLimits& limits, Clock::time_point deadline);

    // The server side of the TLS handshake, within the read limits. True at once when plain.
    bool Handshake();
    // True once a read gave up because the client was too slow.
    bool TimedOut() const { return timedOut_; }

    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    int socket() const override { return sock_; }

private:
    // Waits for the socket to become readable (POLLIN) or writable (POLLOUT) within the limits of
    // that direction; false on time-out (noted for reads) or a socket error.
    bool WaitFor(short events) const;

    int sock_;
    SSL* ssl_;
    ConnectionLimits limits_;
    Clock::time_point deadline_;
    mutable bool timedOut_ = false;
};

}  // namespace member
