/*
 * Carries an accepted socket from admission to close: it is refused at once, or entered in the
 * gate, made non-blocking, wrapped in a deadline stream and served one request. Entering and
 * leaving the gate must stay paired around the serving. The socket is closed last, because the
 * stream and the TLS session only borrow it.
 */
#include "member-server/GuardedServer.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <type_traits>

#include <openssl/ssl.h>

#include "member-server/DeadlineStream.h"
#include "platform/engine/Log.h"

namespace member {
namespace {

constexpr char kBusyReply[] =
    "HTTP/1.1 503 Service Unavailable\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";

void CloseSocket(int sock) {
    ::shutdown(sock, SHUT_RDWR);
    ::close(sock);
}

}  // namespace

template <class Base>
bool GuardedServer<Base>::process_and_close_socket(socket_t sock) {
    // A TLS client is refused without the reply, since plain text ahead of a handshake is nothing
    // it could read.
    constexpr bool kTls = std::is_base_of_v<httplib::SSLServer, Base>;
    if (ConnectionGate::Refusing()) {
        // Never waits: what does not fit in the socket's buffer is not sent.
        if (!kTls) (void)::send(sock, kBusyReply, sizeof kBusyReply - 1, MSG_DONTWAIT | MSG_NOSIGNAL);
        CloseSocket(sock);
        return false;
    }
    gate_->Enter(sock);
    const int flags = ::fcntl(sock, F_GETFL, 0);
    // The stream depends on this: a blocking recv would sit in the kernel and never reach the
    // timed poll.
    if (flags >= 0) ::fcntl(sock, F_SETFL, flags | O_NONBLOCK);

    SSL* ssl = nullptr;
    if constexpr (kTls) {
        ssl = SSL_new(this->ssl_context());
        if (ssl) SSL_set_fd(ssl, sock);
    }
    // The clock starts before the handshake, so with a limit of 10 s a handshake of 4 s leaves 6 s
    // for the request.
    DeadlineStream stream(sock, ssl, limits_,
                          DeadlineStream::Clock::now() + limits_.requestTimeout);
    bool served = false;
    const bool ready = kTls ? ssl != nullptr && stream.Handshake() : true;
    if (ready) {
        bool closed = false;
        served = this->process_request(stream, /*close_connection=*/true, closed, nullptr);
    }
    if (stream.TimedOut()) {
        std::string ip;
        int port = 0;
        stream.get_remote_ip_and_port(ip, port);
        platform::Log::Warning("member server: a request from " + ip +
                               " did not arrive in time; its connection is closed");
    }
    if (ssl) {
        // OpenSSL forbids SSL_shutdown on a session whose handshake failed.
        if (ready) SSL_shutdown(ssl);
        SSL_free(ssl);
    }
    // The place under the cap is free before the client can see the connection end.
    gate_->Leave(sock);
    CloseSocket(sock);
    return served;
}

// These match the extern declarations in the header; another base class needs a line in both
// places.
template class GuardedServer<httplib::Server>;
template class GuardedServer<httplib::SSLServer>;

}  // namespace member
