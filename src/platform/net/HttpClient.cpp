/*
 * Carries POST requests from callers to a worker thread through a mutex-guarded queue, and their
 * outcomes back through a MainThreadQueue. Post copies the current settings into a Request and
 * wakes the worker; Run takes the waiting requests as a batch, Start turns each into a configured
 * curl handle, and Finish builds the response that Deliver posts. The easy handles and the map of
 * running transfers belong to the worker, so the lock covers just the incoming queue, the settings
 * and the stop flag. The worker must be joined before the multi handle is freed.
 */
#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdlib>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/time/MainThreadQueue.h"

namespace platform {
namespace {

// call_once lets clients built on several threads share a single global initialisation, done
// before their first curl handle.
void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// Loopback never goes through a proxy; other hosts keep the environment's no-proxy list.
std::string NoProxyList() {
    std::string list = "127.0.0.1,localhost,::1";
    // CURLOPT_NOPROXY overrides curl's own reading of these variables, so their value is carried
    // over here. The first non-empty one wins: with no_proxy set to corp.local, the list ends in
    // ",corp.local" and NO_PROXY is not read.
    for (const char* name : {"no_proxy", "NO_PROXY"}) {
        if (const char* value = std::getenv(name); value != nullptr && *value != '\0') {
            list += ',';
            list += value;
            break;
        }
    }
    return list;
}

// Holds its own copy of the settings, so a later SetCaFile or SetTimeout leaves requests already
// queued unchanged.
struct Request {
    std::string url;
    HttpForm form;
    HttpClient::Completion done;
    std::string caFile;
    std::chrono::milliseconds timeout{0};
    std::size_t maxReplyBytes = 0;
};

// One request on the wire, owned by the worker thread.
struct Transfer {
    Request request;
    CURL* easy = nullptr;
    curl_mime* mime = nullptr;
    curl_slist* headers = nullptr;
    std::string reply;
    bool replyTooLarge = false;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        // The easy handle goes first because it still refers to the mime parts and the header
        // list.
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (mime != nullptr) curl_mime_free(mime);
        if (headers != nullptr) curl_slist_free_all(headers);
    }
};

// Runs on the worker, once per chunk received. The size is checked before appending: with a limit
// of 10 and 8 bytes held, a chunk of 4 aborts the transfer, while a chunk of 2 fits exactly.
size_t WriteReply(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    if (transfer->reply.size() + bytes > transfer->request.maxReplyBytes) {
        transfer->replyTooLarge = true;
        return 0;  // aborts the transfer with CURLE_WRITE_ERROR
    }
    transfer->reply.append(data, bytes);
    return bytes;
}

}  // namespace

struct HttpClient::Impl {
    MainThreadQueue* queue = nullptr;
    CURLM* multi = nullptr;
    std::string noProxy = NoProxyList();

    mutable std::mutex mutex;
    std::deque<Request> incoming;
    std::string caFile;
    std::chrono::milliseconds timeout{0};
    std::size_t maxReplyBytes = 0;
    bool stopping = false;
    std::atomic<std::size_t> inFlight{0};
    std::thread worker;

    // Used only on the worker thread. The unique_ptr keeps each Transfer at a fixed address, which
    // curl relies on through the raw pointers Start gives it.
    std::map<CURL*, std::unique_ptr<Transfer>> running;

    void Run();
    void Start(Request request);
    void Finish(CURL* easy, CURLcode code);
    void Deliver(Completion done, HttpResponse response);
};

HttpClient::HttpClient() : HttpClient(Options{}) {}

HttpClient::HttpClient(Options options) : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->queue = options.completionQueue != nullptr ? options.completionQueue
                                                      : &MainThreadQueue::Main();
    impl_->caFile = std::move(options.caFile);
    impl_->timeout = options.timeout;
    impl_->maxReplyBytes = options.maxReplyBytes;
    impl_->multi = curl_multi_init();
    // Started last, since Run reads the fields set above. The thread holds a plain Impl pointer,
    // valid because the destructor joins before impl_ is released.
    impl_->worker = std::thread([impl = impl_.get()] { impl->Run(); });
}

HttpClient::~HttpClient() {
    Shutdown();
    curl_multi_cleanup(impl_->multi);
}

void HttpClient::SetCaFile(std::string path) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->caFile = std::move(path);
}

void HttpClient::SetTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->timeout = timeout;
}

void HttpClient::Post(const std::string& url, HttpForm form, Completion done) {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        if (!impl_->stopping) {
            impl_->incoming.push_back(Request{url, std::move(form), std::move(done), impl_->caFile,
                                              impl_->timeout, impl_->maxReplyBytes});
            // Counted under the lock, so the worker cannot take the request and lower the count
            // before it was raised.
            ++impl_->inFlight;
            // A wakeup sent while the worker is not polling makes its next poll return at once, so
            // a request posted just after the queue swap is not delayed.
            curl_multi_wakeup(impl_->multi);
            return;
        }
    }
    Log::Warning("HTTP POST " + LoggableUrl(url) + " not sent: the client is shut down");
    HttpResponse response;
    response.error = "the HTTP client is shut down";
    impl_->Deliver(std::move(done), std::move(response));
}

void HttpClient::Shutdown() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        impl_->stopping = true;
    }
    curl_multi_wakeup(impl_->multi);
    // joinable() is false after the first join, so the destructor can follow an explicit
    // Shutdown().
    if (impl_->worker.joinable()) impl_->worker.join();
}

std::size_t HttpClient::InFlight() const { return impl_->inFlight.load(); }

std::string HttpClient::LoggableUrl(const std::string& url) {
    CURLU* parsed = curl_url();
    // Remains the result when parsing fails, so the raw text, which may hold credentials, is not
    // returned.
    std::string out = "(unreadable URL)";
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        // A null value removes the part: a path and query of /login?token=1 comes out as /login.
        curl_url_set(parsed, CURLUPART_USER, nullptr, 0);
        curl_url_set(parsed, CURLUPART_PASSWORD, nullptr, 0);
        curl_url_set(parsed, CURLUPART_OPTIONS, nullptr, 0);
        curl_url_set(parsed, CURLUPART_QUERY, nullptr, 0);
        curl_url_set(parsed, CURLUPART_FRAGMENT, nullptr, 0);
        char* text = nullptr;
        if (curl_url_get(parsed, CURLUPART_URL, &text, 0) == CURLUE_OK && text != nullptr) {
            out = text;
        }
        curl_free(text);
    }
    curl_url_cleanup(parsed);
    return out;
}

void HttpClient::Impl::Run() {
    for (;;) {
        std::deque<Request> fresh;
        {
            std::lock_guard<std::mutex> lock(mutex);
            if (stopping) break;
            // The swap empties the shared queue in one step, so Start does its curl setup without
            // blocking Post.
            fresh.swap(incoming);
        }
        for (auto& request : fresh) Start(std::move(request));

        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int queued = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
            // Finish removes the handle from the multi, which invalidates message, so both fields
            // are passed by value.
            if (message->msg == CURLMSG_DONE) Finish(message->easy_handle, message->data.result);
        }
        curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
    }
    // Abandon what is still running or waiting: no completion is posted for it.
    for (auto& [easy, transfer] : running) curl_multi_remove_handle(multi, easy);
    // Read without the lock: stopping is set, so Post adds nothing more. With 2 running and 3
    // waiting, 5 leave the count.
    const std::size_t abandoned = running.size() + incoming.size();
    running.clear();
    incoming.clear();
    if (abandoned > 0) {
        Log::Warning("HTTP client shut down with " + std::to_string(abandoned) +
                     " request(s) unfinished");
    }
    inFlight -= abandoned;
}

void HttpClient::Impl::Start(Request request) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    Transfer* t = transfer.get();
    t->easy = curl_easy_init();
    CURL* easy = t->easy;
    const HttpForm& form = t->request.form;

    curl_easy_setopt(easy, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // Keeps curl from using signals for time-outs; they are process-wide and do not suit a worker
    // thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_NOPROXY, noProxy.c_str());
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, static_cast<long>(t->request.timeout.count()));
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t->request.caFile.empty()) {
        curl_easy_setopt(easy, CURLOPT_CAINFO, t->request.caFile.c_str());
    }
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, t->errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WriteReply);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t);
    curl_easy_setopt(easy, CURLOPT_PRIVATE, t);
    // No "Expect: 100-continue" round trip for larger bodies.
    t->headers = curl_slist_append(t->headers, "Expect:");
    // curl does not copy the list, so the Transfer keeps it as long as the handle.
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t->headers);

    if (form.WireEncoding() == HttpForm::Encoding::Multipart) {
        t->mime = curl_mime_init(easy);
        for (const auto& part : form.Parts()) {
            curl_mimepart* mimePart = curl_mime_addpart(t->mime);
            curl_mime_name(mimePart, part.name.c_str());
            // curl copies the bytes, and the explicit size lets file content contain zero bytes.
            curl_mime_data(mimePart, part.value.data(), part.value.size());
            if (part.isFile) {
                curl_mime_filename(mimePart, part.fileName.c_str());
                curl_mime_type(mimePart, part.contentType.empty() ? "application/octet-stream"
                                                                  : part.contentType.c_str());
            } else {
                curl_mime_type(mimePart, "text/plain; charset=utf-8");
            }
        }
        curl_easy_setopt(easy, CURLOPT_MIMEPOST, t->mime);
    } else {
        const std::string body = form.UrlEncodedBody();
        curl_easy_setopt(easy, CURLOPT_POST, 1L);
        // Must precede COPYPOSTFIELDS, which copies this many bytes. A copy is needed because body
        // ends with this block.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
        curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, body.c_str());
    }

    // A refused handle never enters running, so Finish will not see it; the completion and the
    // count are settled here.
    if (curl_multi_add_handle(multi, easy) != CURLM_OK) {
        HttpResponse response;
        response.error = "the request could not be started";
        Log::Warning("HTTP POST " + LoggableUrl(t->request.url) + " failed: " + response.error);
        Deliver(std::move(t->request.done), std::move(response));
        --inFlight;
        return;
    }
    running.emplace(easy, std::move(transfer));
}

void HttpClient::Impl::Finish(CURL* easy, CURLcode code) {
    curl_multi_remove_handle(multi, easy);
    auto found = running.find(easy);
    if (found == running.end()) return;
    // Taken out of the map but kept alive to the end of the function, because the easy handle it
    // owns is still queried below.
    std::unique_ptr<Transfer> transfer = std::move(found->second);
    running.erase(found);

    HttpResponse response;
    const std::string where = "HTTP POST " + LoggableUrl(transfer->request.url);
    // CURLE_OK means a complete reply, not a good status: a 404 fills status and body, leaves
    // error empty and is logged as a warning.
    if (code == CURLE_OK) {
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &response.status);
        response.body = std::move(transfer->reply);
        const std::string outcome = where + " -> " + std::to_string(response.status);
        if (response.Succeeded()) {
            Log::Info(outcome);
        } else {
            Log::Warning(outcome);
        }
    } else {
        // Tested first because curl itself reports only a failed write, which would hide the size
        // limit as the cause.
        if (transfer->replyTooLarge) {
            response.error = "reply larger than " +
                             std::to_string(transfer->request.maxReplyBytes) + " bytes";
        } else if (transfer->errorBuffer[0] != '\0') {
            response.error = transfer->errorBuffer;
        } else {
            response.error = curl_easy_strerror(code);
        }
        Log::Warning(where + " failed: " + response.error);
    }
    // Queued first: whoever sees the count drop finds the completion waiting.
    Deliver(std::move(transfer->request.done), std::move(response));
    --inFlight;
}

void HttpClient::Impl::Deliver(Completion done, HttpResponse response) {
    // With no completion nothing is queued; the callers still lower the count.
    if (!done) return;
    queue->Post([done = std::move(done), response = std::move(response)] { done(response); });
}

}  // namespace platform
