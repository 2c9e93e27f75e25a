/*
 * Relays HTTP requests from loopback clients to a backend and spoils some of the answers by
 * repeatable random draws. The accept thread gives each connection a worker, which reads one
 * request, draws a decision, passes the request on if the decision says so, shapes the answer and
 * closes. Slow answers sleep on a condition variable while the caller's thread drives the clock.
 * One mutex guards the draws, counts and holds shared by workers and caller; a second guards only
 * the worker list. Start has to succeed before BaseUrl names a usable port.
 */
#include "support/FaultInjectingProxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstring>
#include <optional>
#include <utility>
#include <vector>


namespace {

// Length of one poll step. Loops test the stop flag between steps, so this bounds how long a
// blocked socket wait takes to notice Stop.
constexpr int kPollMs = 50;
constexpr int kIoLimitMs = 30000;  // wall time a peer may stay silent
// Tested before each receive, so the buffer can pass this limit by up to one chunk before the
// request is refused.
constexpr std::size_t kMaxHead = 64 * 1024;
constexpr std::size_t kMaxBody = 128u * 1024u * 1024u;

// The cast to unsigned char matters: tolower is undefined for negative values, which a plain char
// can hold for bytes above 127.
std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// Strips only spaces and tabs. Text made of nothing else gives an empty string, since both
// searches then find nothing.
std::string Trim(const std::string& s) {
    const auto b = s.find_first_not_of(" \t");
    const auto e = s.find_last_not_of(" \t");
    return b == std::string::npos ? std::string() : s.substr(b, e - b + 1);
}

// Hashes a path to a number that is the same on each platform and run, which std::hash does not
// promise. Decide mixes it into the seed, so changing this function changes which faults a given
// seed produces.
std::uint32_t Fnv1a(const std::string& s) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : s) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Waits until the socket is readable (or writable); false on time-out, stop or error.
bool WaitFor(int fd, short events, const std::atomic<bool>& stopping) {
    for (int waited = 0; waited < kIoLimitMs; waited += kPollMs) {
        if (stopping) return false;
        pollfd p{fd, events, 0};
        const int n = ::poll(&p, 1, kPollMs);
        if (n > 0) return true;
        // An interrupted poll is not an error, but it still uses up one step of the limit.
        if (n < 0 && errno != EINTR) return false;
    }
    return false;
}

// Loops because send may take only part of the bytes. The silence limit starts again for each
// piece, so a slow peer that keeps reading is not cut off.
bool SendAll(int fd, const std::string& bytes, const std::atomic<bool>& stopping) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        if (!WaitFor(fd, POLLOUT, stopping)) return false;
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; without it
        // SIGPIPE could end the whole test process.
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Takes Content-Length from the body it is given, so even junk bodies arrive in well-formed HTTP
// and the client's own parser has to cope with them.
std::string Answer(int status, const std::string& reason, const std::string& contentType,
                   const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " " + reason + "\r\nContent-Type: " + contentType +
           "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Closes a client connection: gracefully, or with a reset.
void CloseConnection(int fd, bool reset) {
    if (reset) {
        // Linger switched on with a time of zero makes close send a reset and discard unsent data,
        // so the peer sees an error, not a normal end.
        linger l{1, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_LINGER, &l, sizeof l);
    } else {
        ::shutdown(fd, SHUT_WR);
    }
    ::close(fd);
}

}  // namespace

// One parsed request. The path is the target without its query and selects the random source and
// counts; the full target is what goes to the backend. Headers keep their order and spelling.
struct FaultInjectingProxy::Request {
    std::string method;
    std::string target;
    std::string path;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
};

const char* FaultInjectingProxy::FaultName(Fault fault) {
    switch (fault) {
        case Fault::None: return "none";
        case Fault::Slow: return "slow";
        case Fault::Junk: return "junk";
        case Fault::ServerError: return "500";
        case Fault::Drop: return "drop";
    }
    return "?";
}

FaultInjectingProxy::FaultInjectingProxy(Options options) : options_(std::move(options)) {
    // "http://HOST:PORT[/...]"
    std::string rest = options_.backendUrl;
    if (rest.rfind("http://", 0) == 0) rest = rest.substr(7);
    rest = rest.substr(0, rest.find('/'));
    const auto colon = rest.rfind(':');
    backendHost_ = colon == std::string::npos ? rest : rest.substr(0, colon);
    backendPort_ = colon == std::string::npos ? 80 : std::atoi(rest.c_str() + colon + 1);
}

FaultInjectingProxy::~FaultInjectingProxy() { Stop(); }

bool FaultInjectingProxy::Start() {
    listenFd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listenFd_ < 0) return false;
    int one = 1;
    ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    addr.sin_port = 0;
    socklen_t len = sizeof addr;
    if (::bind(listenFd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 || ::listen(listenFd_, 64) != 0 ||
        ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len) != 0) {
        ::close(listenFd_);
        listenFd_ = -1;
        return false;
    }
    port_ = ntohs(addr.sin_port);
    // Cleared before the thread starts, because AcceptLoop would otherwise leave at once when the
    // proxy is started again after a Stop.
    stopping_ = false;
    acceptThread_ = std::thread([this] { AcceptLoop(); });
    return true;
}

void FaultInjectingProxy::Stop() {
    // Makes a second Stop harmless, as when the destructor follows an explicit call, and covers a
    // proxy that never started.
    if (!acceptThread_.joinable()) return;
    stopping_ = true;
    released_.notify_all();
    // The accept thread goes first, so no worker can be added while the list is joined below and
    // nothing polls the listening socket when it is closed.
    acceptThread_.join();
    {
        std::lock_guard<std::mutex> lock(workersMutex_);
        // Joining under this lock cannot deadlock, because workers never take workersMutex_.
        for (auto& w : workers_) w.thread.join();
        workers_.clear();
    }
    ::close(listenFd_);
    listenFd_ = -1;
    port_ = 0;
}

std::string FaultInjectingProxy::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(port_); }

// Expects a clock that does not run backwards. A hold with a delay of 10 first seen at Tick(100)
// gets due time 110; Tick(109) leaves it and Tick(110) lets it go. The entry stays in the map
// until its worker wakes and erases it.
void FaultInjectingProxy::Tick(double now) {
    bool any = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [id, hold] : holds_) {
            // A negative due time means not yet set. Setting it before the test below lets a zero
            // delay go in the same Tick.
            if (hold.due < 0) hold.due = now + hold.delay;
            if (!hold.released && now >= hold.due) any = hold.released = true;
        }
    }
    if (any) released_.notify_all();
}

// Leaves out released holds whose workers have not woken yet, but includes new ones that still
// wait for their first Tick to get a due time.
std::size_t FaultInjectingProxy::Holding() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return static_cast<std::size_t>(
        std::count_if(holds_.begin(), holds_.end(), [](const auto& h) { return !h.second.released; }));
}

// Affects only the holds present now; a slow request that arrives later waits for the clock again.
void FaultInjectingProxy::ReleaseAll() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto& [id, hold] : holds_) hold.released = true;
    }
    released_.notify_all();
}

std::map<std::string, FaultInjectingProxy::Counts> FaultInjectingProxy::CountsByPath() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return counts_;
}

// Looks up with find, so asking about a path that was never requested gives an empty list and adds
// no entry.
std::vector<FaultInjectingProxy::Fault> FaultInjectingProxy::Drawn(const std::string& path) const {
    std::lock_guard<std::mutex> lock(mutex_);
    const auto found = drawn_.find(path);
    return found == drawn_.end() ? std::vector<Fault>{} : found->second;
}

// Sums over a copied snapshot. CountsByPath takes mutex_ itself, so this must not be called with
// that mutex held.
FaultInjectingProxy::Counts FaultInjectingProxy::Total() const {
    Counts total;
    for (const auto& [path, c] : CountsByPath()) {
        total.requests += c.requests;
        for (int i = 0; i < kFaultKinds; ++i) total.faults[static_cast<std::size_t>(i)] += c.faults[static_cast<std::size_t>(i)];
        total.afterServer += c.afterServer;
        total.longDelays += c.longDelays;
    }
    return total;
}

void FaultInjectingProxy::AcceptLoop() {
    while (!stopping_) {
        pollfd p{listenFd_, POLLIN, 0};
        // Times out regularly so that the loop condition is tested even when no client connects.
        if (::poll(&p, 1, kPollMs) <= 0) continue;
        const int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0) continue;
        std::lock_guard<std::mutex> lock(workersMutex_);
        // The worker thread keeps a reference to this element. A std::list leaves it in place when
        // others are added or erased; a vector could move it.
        Worker& w = workers_.emplace_back();
        w.thread = std::thread([this, fd, &w] {
            Serve(fd);
            // Set as the thread's last step, so a join on a worker marked done returns almost at
            // once.
            w.done = true;
        });
        // Finished threads are collected only when another connection arrives or in Stop, so a few
        // may linger in between.
        ReapWorkersLocked();
    }
}

void FaultInjectingProxy::ReapWorkersLocked() {
    for (auto it = workers_.begin(); it != workers_.end();) {
        if (it->done) {
            it->thread.join();
            it = workers_.erase(it);
        } else {
            ++it;
        }
    }
}


// Reads one request from the socket. On false, Serve closes the connection without drawing a fault
// or counting the request.
bool FaultInjectingProxy::ReadRequest(int fd, Request& request) {
    std::string buf;
    char chunk[16384];
    std::size_t headEnd = std::string::npos;
    while ((headEnd = buf.find("\r\n\r\n")) == std::string::npos) {
        if (buf.size() > kMaxHead || !WaitFor(fd, POLLIN, stopping_)) return false;
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        buf.append(chunk, static_cast<std::size_t>(n));
    }
    std::string head = buf.substr(0, headEnd);
    // A receive can run past the blank line, so whatever follows it is already the start of the
    // body.
    request.body = buf.substr(headEnd + 4);
    std::size_t lineEnd = head.find("\r\n");
    const std::string first = head.substr(0, lineEnd);
    const auto sp1 = first.find(' ');
    const auto sp2 = first.find(' ', sp1 + 1);
    if (sp1 == std::string::npos || sp2 == std::string::npos) return false;
    request.method = first.substr(0, sp1);
    // For "GET /a?x=1 HTTP/1.1" the target is "/a?x=1" and the path "/a", so requests that differ
    // only in their query share one random source.
    request.target = first.substr(sp1 + 1, sp2 - sp1 - 1);
    request.path = request.target.substr(0, request.target.find('?'));
    std::size_t contentLength = 0;
    bool expectContinue = false;
    // lineEnd sits on the line break before the next header. The last header has none after it,
    // because the head was cut at the blank line, so it runs to the end of the string and the loop
    // stops.
    while (lineEnd != std::string::npos) {
        const std::size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const auto colon = line.find(':');
        if (colon == std::string::npos) continue;
        std::string name = Trim(line.substr(0, colon));
        std::string value = Trim(line.substr(colon + 1));
        const std::string lower = Lower(name);
        // Refused here because only Content-Length tells this reader where a body ends.
        if (lower == "transfer-encoding") {
            SendAll(fd, Answer(411, "Length Required", "text/plain", "a body needs a Content-Length\n"), stopping_);
            return false;
        }
        if (lower == "content-length") contentLength = static_cast<std::size_t>(std::strtoull(value.c_str(), nullptr, 10));
        if (lower == "expect" && Lower(value) == "100-continue") expectContinue = true;
        request.headers.emplace_back(std::move(name), std::move(value));
    }
    if (contentLength > kMaxBody) return false;
    // A client that sent this header may hold its body back until it gets the go-ahead, so the
    // interim answer must come before the body loop. It is skipped when the body has already
    // arrived.
    if (expectContinue && request.body.size() < contentLength &&
        !SendAll(fd, "HTTP/1.1 100 Continue\r\n\r\n", stopping_))
        return false;
    while (request.body.size() < contentLength) {
        if (!WaitFor(fd, POLLIN, stopping_)) return false;
        const ssize_t n = ::recv(fd, chunk, std::min(sizeof chunk, contentLength - request.body.size()), 0);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        request.body.append(chunk, static_cast<std::size_t>(n));
    }
    return true;
}

// Draws one request's fate. The mutex covers the whole draw, so requests on one path take their
// numbers in the order they get here, and traffic on other paths does not disturb them.
FaultInjectingProxy::Decision FaultInjectingProxy::Decide(const std::string& path) {
    std::lock_guard<std::mutex> lock(mutex_);
    Counts& counts = counts_[path];
    ++counts.requests;
    Decision d;
    // With faults off no random number is used, so a path carries on its sequence where it stopped
    // once faults are on again. The request is still counted, under None.
    if (!faultsOn_) {
        ++counts.faults[0];
        drawn_[path].push_back(d.fault);
        d.afterServer = true;
        return d;
    }
    auto found = rngs_.find(path);
    if (found == rngs_.end()) {
        std::seed_seq seq{options_.seed, Fnv1a(path)};
        found = rngs_.emplace(path, std::mt19937(seq)).first;
    }
    std::mt19937& rng = found->second;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    // All numbers are drawn before any is judged. Each request therefore uses the same amount of
    // the sequence whatever its fault, and changing one chance does not shift the draws of later
    // requests. Keep the number and order of draws to keep old seeds repeatable.
    const double u = unit(rng);
    d.afterServer = unit(rng) < options_.afterServer;
    const bool longDelay = unit(rng) < options_.longShare;
    const double span = unit(rng);
    d.variant = static_cast<int>(rng() % 4u);
    // The edge grows by each chance in turn. With the defaults, u below 0.10 is slow, below 0.17
    // junk, below 0.24 a 500, below 0.31 a drop, and the rest pass.
    double edge = options_.slow;
    if (u < edge) {
        d.fault = Fault::Slow;
        // The span picks a point in the range: with the defaults, 0.5 gives 62 + 0.5 * 88 = 106
        // seconds for a long delay and 0.5 + 0.5 * 39.5 = 20.25 for a short one.
        d.delay = longDelay ? options_.longDelayMin + span * (options_.longDelayMax - options_.longDelayMin)
                            : options_.shortDelayMin + span * (options_.shortDelayMax - options_.shortDelayMin);
        if (longDelay) ++counts.longDelays;
    } else if (u < (edge += options_.junk)) {
        d.fault = Fault::Junk;
    } else if (u < (edge += options_.serverError)) {
        d.fault = Fault::ServerError;
    } else if (u < (edge += options_.drop)) {
        d.fault = Fault::Drop;
    }
    // These two relay the server's real answer, so they need it whatever was drawn for
    // afterServer.
    if (d.fault == Fault::Slow || d.fault == Fault::None) d.afterServer = true;
    if (d.fault != Fault::None && d.fault != Fault::Slow && d.afterServer) ++counts.afterServer;
    ++counts.faults[static_cast<std::size_t>(d.fault)];
    drawn_[path].push_back(d.fault);
    // The low two bits keep the variant and 16 random bits go above them: variant 1 with 5 gives
    // 21, and 21 & 3 is 1 again. The result fits in 18 bits, so it stays positive.
    d.variant |= static_cast<int>((rng() & 0xFFFFu) << 2);  // the junk's own seed
    return d;
}

// Sends the request over a new backend connection. Failing to connect or send gives an empty
// answer; a failure while reading gives the bytes received so far.
std::string FaultInjectingProxy::PassOn(const Request& request) {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return {};
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(backendPort_));
    ::inet_pton(AF_INET, backendHost_.c_str(), &addr.sin_addr);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        ::close(fd);
        return {};
    }
    std::string out = request.method + " " + request.target + " HTTP/1.1\r\n";
    for (const auto& [name, value] : request.headers) {
        const std::string lower = Lower(name);
        // Host and Connection are written anew below. Expect is dropped because the body follows
        // at once, without waiting for an interim answer.
        if (lower == "connection" || lower == "expect" || lower == "keep-alive" || lower == "host") continue;
        out += name + ": " + value + "\r\n";
    }
    out += "Host: " + backendHost_ + ":" + std::to_string(backendPort_) + "\r\nConnection: close\r\n\r\n";
    out += request.body;
    std::string answer;
    if (SendAll(fd, out, stopping_)) {
        char chunk[16384];
        // Reads until the backend closes, with no look at Content-Length. The "Connection: close"
        // sent above is what makes that end come promptly.
        while (WaitFor(fd, POLLIN, stopping_)) {
            const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            answer.append(chunk, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return answer;
}

void FaultInjectingProxy::WaitForClock(double delay) {
    std::unique_lock<std::mutex> lock(mutex_);
    const std::uint64_t id = nextHold_++;
    holds_[id].delay = delay;
    // The wait gives up mutex_ while asleep, which lets Tick and ReleaseAll reach the hold. The
    // condition looks at this worker's own id, since a notify wakes the other waiting workers too.
    released_.wait(lock, [&] { return stopping_ || holds_[id].released; });
    holds_.erase(id);
}

// Picks one of four kinds by the low two bits of the variant. The generator is seeded from that
// same variant, so the content repeats along with the drawn fault.
std::string FaultInjectingProxy::JunkAnswer(const Decision& d, const std::string& serverAnswer, std::mt19937& junk) {
    switch (d.variant & 3) {
        case 0: {
            // Between 1 and 400 random bytes, never an empty body.
            std::string bytes(1 + junk() % 400, '\0');
            for (char& c : bytes) c = static_cast<char>(junk() & 0xFF);
            return Answer(200, "OK", "application/json", bytes);
        }
        case 1: {
            // The server's own answer, cut short in its body.
            const auto bodyAt = serverAnswer.find("\r\n\r\n");
            // Asks for at least two body bytes, so that the remainder below never divides by zero
            // and the cut really removes something.
            if (bodyAt != std::string::npos && serverAnswer.size() > bodyAt + 5) {
                const std::string body = serverAnswer.substr(bodyAt + 4);
                // A body of 10 bytes is cut to between 1 and 9. The new Content-Length matches the
                // cut, so only the JSON is broken.
                return Answer(200, "OK", "application/json", body.substr(0, 1 + junk() % (body.size() - 1)));
            }
            // Stands in when the request never reached the server or its body is too short to cut.
            return Answer(200, "OK", "application/json", "{\"error_code\":\"0\",\"err");
        }
        case 2:
            return Answer(200, "OK", "text/html",
                          "<html><head><title>Gateway</title></head><body>Please wait</body></html>");
        default: {
            static const char* kShapes[] = {"[]",
                                            "null",
                                            "\"OK\"",
                                            "{}",
                                            "{\"code\":\"200\"}",
                                            "{\"error_code\":{\"a\":1},\"error_msg\":\"OK\"}",
                                            "{\"error_code\":\"0\",\"error_msg\":\"OK\",\"multi_login\":\"0\"}",
                                            "{\"code\":[\"200\"],\"userid\":7}",
                                            "{\"rank_list\":7,\"page_info\":[]}"};
            // The count comes from the array itself, so a new shape needs no other change, though
            // it alters which shape an existing seed selects.
            return Answer(200, "OK", "application/json", kShapes[junk() % (sizeof kShapes / sizeof *kShapes)]);
        }
    }
}

void FaultInjectingProxy::Serve(int fd) {
    Request request;
    if (!ReadRequest(fd, request)) {
        ::close(fd);
        return;
    }
    const Decision d = Decide(request.path);
    std::mt19937 junk(static_cast<std::uint32_t>(d.variant));
    std::string serverAnswer;
    if (d.afterServer) serverAnswer = PassOn(request);
    // No value means closing without sending a byte; an empty string means the backend gave
    // nothing, which becomes a 502 below.
    std::optional<std::string> answer;
    bool reset = false;
    switch (d.fault) {
        case Fault::None:
            answer = serverAnswer;
            break;
        case Fault::Slow:
            WaitForClock(d.delay);
            answer = serverAnswer;
            break;
        case Fault::Junk:
            answer = JunkAnswer(d, serverAnswer, junk);
            break;
        case Fault::ServerError:
            // An odd variant gives an HTML page and an even one JSON. A real answer from the
            // server is discarded here.
            answer = (d.variant & 1) ? Answer(500, "Internal Server Error", "text/html",
                                               "<html><body><h1>500 Internal Server Error</h1></body></html>")
                                     : Answer(500, "Internal Server Error", "application/json",
                                              "{\"error\":\"internal\"}");
            break;
        case Fault::Drop:
            switch (d.variant & 3) {
                case 0: break;  // closed without a byte
                case 1: reset = true; break;
                // Variants 2 and 3 stop partway. The made-up answer promises 900 bytes and
                // delivers four, so the client sees the connection end too early.
                default:
                    // Part of the answer, then the connection ends.
                    if (!serverAnswer.empty())
                        answer = serverAnswer.substr(0, serverAnswer.size() / 2);
                    else
                        answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 900\r\n\r\n{\"co";
                    break;
            }
            break;
    }
    if (answer) {
        if (answer->empty()) answer = Answer(502, "Bad Gateway", "text/plain", "no answer from the server\n");
        SendAll(fd, *answer, stopping_);
    }
    CloseConnection(fd, reset);
}
