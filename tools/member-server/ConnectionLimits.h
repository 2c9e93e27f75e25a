#pragma once
// How long and how many: the limits that keep slow or numerous clients from holding the member
// server. Every byte of a request must come within the read time-out of the one before it, and
// the whole request (a TLS handshake included) within the request time-out of the connection's
// acceptance; a connection beyond the cap is answered 503 and closed at once.
#include <chrono>
#include <cstddef>

namespace member {

struct ConnectionLimits {
    std::chrono::milliseconds readTimeout{5000};
    std::chrono::milliseconds requestTimeout{10000};
    std::chrono::milliseconds writeTimeout{5000};
    // Connections served at once, each on a worker of its own.
    std::size_t maxConnections = 64;
};

}  // namespace member
