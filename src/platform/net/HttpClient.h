#pragma once
// The HTTP client on libcurl. Post() queues a request and returns at once; one worker thread runs
// every request (curl multi), and each completion is posted to the completion queue (the main
// thread's queue unless another is given), so completions run where that queue is drained, in
// the order the requests finish. TLS peer and host verification are always on. The log gets only
// the method, the URL without its query or credentials, and the outcome: never a request body.
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/net/HttpForm.h"
#include "platform/net/HttpResponse.h"

namespace platform {

class MainThreadQueue;

class HttpClient {
public:
    using Completion = std::function<void(const HttpResponse&)>;

    struct Options {
        // PEM file of the certificates to trust for HTTPS; empty = the system's trust store.
        std::string caFile;
        // Whole-request time limit (connect, send, wait, receive); 0 = none.
        std::chrono::milliseconds timeout{60000};
        // A reply body larger than this ends the request with an error.
        std::size_t maxReplyBytes = 16u * 1024u * 1024u;
        // Where completions are posted; null = MainThreadQueue::Main().
        MainThreadQueue* completionQueue = nullptr;
    };

    HttpClient();
    explicit HttpClient(Options options);
    ~HttpClient();  // Shutdown()
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Settings for requests posted from now on.
    void SetCaFile(std::string path);
    void SetTimeout(std::chrono::milliseconds timeout);

    // Sends a POST of the form to the URL; `done` (may be empty) runs later through the
    // completion queue. After Shutdown() the completion reports an error at once.
    void Post(const std::string& url, HttpForm form, Completion done);

    // Stops the worker and joins it. Requests still running are abandoned: their completions
    // are never posted. Safe to call more than once.
    void Shutdown();

    // Requests posted and not yet finished (or abandoned). A request leaves the count only once
    // its completion has been queued.
    std::size_t InFlight() const;

    // The URL as it may be logged: scheme, host, port and path only.
    static std::string LoggableUrl(const std::string& url);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform
