#pragma once
// The outcome of one HTTP request as its completion receives it.
#include <string>

namespace platform {

struct HttpResponse {
    // HTTP status of a complete reply; 0 when no complete reply arrived.
    long status = 0;
    // The reply body; empty when no complete reply arrived.
    std::string body;
    // Empty when a complete reply arrived (whatever its status); otherwise what went wrong
    // (connection refused, TLS verification failed, time-out, connection dropped, ...).
    std::string error;

    bool Completed() const { return error.empty(); }
    bool Succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

}  // namespace platform
