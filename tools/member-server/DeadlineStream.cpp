/*
 * Every transfer tries the socket or OpenSSL first and polls only when told that the call would
 * block, then tries again, so a spurious wake costs just another round. The handshake, reads and
 * writes share one wait, which turns the limits into a poll time-out and notes when the client was
 * late to send. With a TLS session the handshake must succeed before data moves, since it also
 * puts the session in the server's role.
 */
#include "member-server/DeadlineStream.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include <openssl/err.h>
#include <openssl/ssl.h>

namespace member {
namespace {

using std::chrono::duration_cast;
using std::chrono::milliseconds;

void AddressOf(int sock, bool peer, std::string& ip, int& port) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    const int rc = peer ? ::getpeername(sock, reinterpret_cast<sockaddr*>(&address), &length)
                        : ::getsockname(sock, reinterpret_cast<sockaddr*>(&address), &length);
    // Cleared before the result is checked, so a failed lookup leaves an empty address and port 0,
    // not the caller's old values.
    ip.clear();
    port = 0;
    if (rc != 0) return;
    char host[NI_MAXHOST];
    char service[NI_MAXSERV];
    // The numeric flags keep this from asking a name server, which could block the worker outside
    // all the time-outs.
    if (::getnameinfo(reinterpret_cast<sockaddr*>(&address), length, host, sizeof host, service,
                      sizeof service, NI_NUMERICHOST | NI_NUMERICSERV) == 0) {
        ip = host;
        port = std::atoi(service);
    }
}

}  // namespace

DeadlineStream::DeadlineStream(int sock, SSL* ssl, const ConnectionLimits& limits,
                               Clock::time_point deadline)
    : sock_(sock), ssl_(ssl), limits_(limits), deadline_(deadline) {}

bool DeadlineStream::WaitFor(short events) const {
    for (;;) {
        // Writes are bound by their own time-out alone: a request that arrived just before its
        // deadline still gets the full time to be answered.
        milliseconds wait = events == POLLOUT ? limits_.writeTimeout : limits_.readTimeout;
        if (events == POLLIN) {
            const auto left = duration_cast<milliseconds>(deadline_ - Clock::now());
            // With a read time-out of 5000 ms and 1200 ms left, the wait is 1200 ms. The cast
            // drops fractions, so less than a millisecond left counts as expired.
            wait = std::min(wait, left);
            if (wait.count() <= 0) {
                timedOut_ = true;
                return false;
            }
        }
        pollfd fd{sock_, events, 0};
        // A negative time-out would make poll wait without end, hence the floor of 0.
        const int rc = ::poll(&fd, 1, static_cast<int>(std::max<long long>(wait.count(), 0)));
        if (rc > 0) return true;  // ready, or an error the next call reports
        if (rc < 0 && errno == EINTR) continue;
        if (rc == 0 && events == POLLIN) timedOut_ = true;
        return false;
    }
}

bool DeadlineStream::Handshake() {
    if (!ssl_) return true;
    for (;;) {
        // SSL_get_error also looks at the thread's error queue; an entry left by earlier work on
        // this thread would make a plain "would block" look like a failure.
        ERR_clear_error();
        const int rc = SSL_accept(ssl_);
        if (rc == 1) return true;
        const int error = SSL_get_error(ssl_, rc);
        if (error == SSL_ERROR_WANT_READ) {
            if (!WaitFor(POLLIN)) return false;
        } else if (error == SSL_ERROR_WANT_WRITE) {
            if (!WaitFor(POLLOUT)) return false;
        } else {
            return false;
        }
    }
}

bool DeadlineStream::is_readable() const {
    // Bytes that OpenSSL has already decrypted no longer show on the socket, so polling for them
    // could time out with data at hand.
    if (ssl_ && SSL_pending(ssl_) > 0) return true;
    return WaitFor(POLLIN);
}

bool DeadlineStream::is_writable() const { return WaitFor(POLLOUT); }

ssize_t DeadlineStream::read(char* ptr, size_t size) {
    if (size == 0) return 0;
    // OpenSSL takes an int length. A call for 3 MiB moves at most 1,048,576 bytes, and the return
    // value tells how many.
    const int chunk = static_cast<int>(std::min<size_t>(size, 1 << 20));
    for (;;) {
        if (ssl_) {
            ERR_clear_error();
            const int n = SSL_read(ssl_, ptr, chunk);
            if (n > 0) return n;
            const int error = SSL_get_error(ssl_, n);
            if (error == SSL_ERROR_ZERO_RETURN) return 0;
            if (error == SSL_ERROR_WANT_READ) {
                if (!WaitFor(POLLIN)) return -1;
            } else if (error == SSL_ERROR_WANT_WRITE) {
                // TLS may have to send protocol data before it can go on reading, so either
                // direction can be awaited here.
                if (!WaitFor(POLLOUT)) return -1;
            } else {
                return -1;
            }
            continue;
        }
        const ssize_t n = ::recv(sock_, ptr, static_cast<size_t>(chunk), 0);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        if (!WaitFor(POLLIN)) return -1;
    }
}

ssize_t DeadlineStream::write(const char* ptr, size_t size) {
    if (size == 0) return 0;
    const int chunk = static_cast<int>(std::min<size_t>(size, 1 << 20));
    for (;;) {
        if (ssl_) {
            ERR_clear_error();
            // After a "would block" the loop repeats the call with the same pointer and length, as
            // OpenSSL requires of a retried write.
            const int n = SSL_write(ssl_, ptr, chunk);
            if (n > 0) return n;
            const int error = SSL_get_error(ssl_, n);
            if (error == SSL_ERROR_WANT_WRITE) {
                if (!WaitFor(POLLOUT)) return -1;
            } else if (error == SSL_ERROR_WANT_READ) {
                if (!WaitFor(POLLIN)) return -1;
            } else {
                return -1;
            }
            continue;
        }
        // Without MSG_NOSIGNAL, sending to a client that has closed would raise SIGPIPE, which
        // ends the process by default.
        const ssize_t n = ::send(sock_, ptr, static_cast<size_t>(chunk), MSG_NOSIGNAL);
        if (n >= 0) return n;
        if (errno == EINTR) continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
        if (!WaitFor(POLLOUT)) return -1;
    }
}

void DeadlineStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    AddressOf(sock_, true, ip, port);
}

void DeadlineStream::get_local_ip_and_port(std::string& ip, int& port) const {
    AddressOf(sock_, false, ip, port);
}

}  // namespace member
