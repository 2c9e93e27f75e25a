/*
 * Answers login, result upload, level update and leaderboard requests on the loopback address from
 * a database of accounts, while recording what arrives and letting a test script the answers. A
 * request passes the path and size checks, is read and recorded together with the choice of its
 * script, and then gets the scripted reply or that of its path's handler. Workers and callers
 * share the record, the scripts and the held-answer counters under one mutex; one condition
 * variable announces new requests, the other wakes delayed or held answers. Starting and stopping
 * replace the server object outside that mutex, so they belong to one controlling thread.
 */
#include "member-server/MemberServer.h"

#include <httplib.h>
#include <sys/socket.h>
#include <openssl/crypto.h>

#include <atomic>
#include <climits>
#include <cmath>
#include <functional>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "member-server/FormDecoder.h"
#include "member-server/GuardedServer.h"
#include "member-server/LogText.h"
#include "member-server/MemberStore.h"
#include "member-server/PasswordDigest.h"
#include "platform/engine/Log.h"

namespace member {
namespace {

using nlohmann::json;

constexpr const char* kJson = "application/json";

// The match is exact: another case or a trailing slash makes a path unknown.
bool IsProtocolPath(const std::string& path) {
    return path == MemberServer::kLoginPath || path == MemberServer::kUploadPath ||
           path == MemberServer::kLevelUpdatePath || path == MemberServer::kLeaderboardPath;
}

// The bytes a request takes in the record.
std::size_t RecordedSize(const RecordedRequest& request) {
    // The same measure is added when a request enters the record and subtracted when it leaves, so
    // the total stays true only while recorded requests are not altered.
    std::size_t size = request.path.size();
    for (const auto& f : request.fields)
        size += f.name.size() + f.value.size() + f.fileName.size() + f.contentType.size();
    return size;
}

// The request as the record keeps it: values cut once the request's share is used up.
RecordedRequest ForRecord(const RecordedRequest& request, std::size_t share) {
    RecordedRequest out;
    out.method = request.method;
    out.path = request.path;
    out.multipart = request.multipart;
    out.tls = request.tls;
    // The path is kept whole and charged first: a share of 100 with a path of 30 leaves 70 for the
    // fields. The comparison keeps the unsigned subtraction from wrapping when the path alone
    // exceeds the share.
    std::size_t left = share > request.path.size() ? share - request.path.size() : 0;
    for (const auto& field : request.fields) {
        FormField kept;
        const auto take = [&](const std::string& from, std::string& to) {
            // With 10 bytes left, the name "userid" takes 6 and a value of 20 bytes keeps its
            // first 4; the record is then marked as cut.
            const std::size_t n = std::min(from.size(), left);
            to.assign(from, 0, n);
            left -= n;
            if (n < from.size()) out.cut = true;
        };
        take(field.name, kept.name);
        take(field.fileName, kept.fileName);
        take(field.contentType, kept.contentType);
        take(field.value, kept.value);
        kept.isFile = field.isFile;
        // A field is added even when no bytes are left for it, so the number, order and file flags
        // of the fields survive the cut.
        out.fields.push_back(std::move(kept));
    }
    return out;
}

// The app reads best scores and game scores into its own (32-bit) integers, and a result's
// score adds to a leaderboard sum that it reads in 64 bits: a result beyond these is refused.
constexpr long long kMaxGameScore = INT_MAX;
constexpr long long kMinGameScore = INT_MIN;
constexpr double kMaxScore = INT_MAX;

// An optional sign and decimal digits only: a whole number, whether or not it fits.
bool IsWholeNumberText(std::string_view text) {
    // A sign alone leaves nothing behind it and so is not a number.
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Why the result's values cannot be taken, or empty when they can.
std::string OutOfRange(const RecordedRequest& request) {
    const std::string gameScoreText = request.Value("game_score");
    // The form of the text is tested first because the parser gives the same empty answer for
    // "abc" and for a number too big for a long long. Twenty nines are refused here; "12.5" passes
    // and later simply sets no best score.
    if (IsWholeNumberText(gameScoreText)) {
        const auto gameScore = FormDecoder::ParseInteger(gameScoreText);
        if (!gameScore || *gameScore < kMinGameScore || *gameScore > kMaxGameScore)
            return "game_score out of range";
    }
    const auto score = FormDecoder::ParseGroupedNumber(request.Value("score"));
    // An unreadable score is no ground for refusal, as it earns no experience. Large negative
    // values need no check for the same reason: the upload credits only scores above zero.
    if (score && *score > kMaxScore) return "score out of range";
    return {};
}

// 3000000000 becomes 2147483647, the nearest value the app can read.
long long ClampToTheAppsIntegers(long long value) {
    return std::clamp(value, kMinGameScore, kMaxGameScore);
}

}  // namespace

struct MemberServer::Impl {
    // Members are initialised in the order of declaration, so `options` must stay ahead of
    // `store`, which takes its path from there.
    explicit Impl(Options o) : options(std::move(o)), store(options.dbPath) {}

    Options options;
    MemberStore store;

    // Being non-null is what marks the server as running.
    std::unique_ptr<httplib::Server> http;
    // Holds a plain pointer into the server owned by `http`, so it has to be cleared whenever that
    // server is destroyed.
    std::function<std::size_t()> openConnections;
    std::thread thread;
    // Set when the accept loop returns, so that Start() does not wait for ever on a loop that
    // ended before it was seen running.
    std::atomic<bool> threadDone{false};
    int port = 0;
    bool tls = false;

    mutable std::mutex mutex;
    std::condition_variable wake;
    mutable std::condition_variable recorded;
    bool stopping = false;
    // Held answers are numbered as their requests arrive; ReleaseHeld() lets every number
    // issued so far go out.
    unsigned long long heldIssued = 0;
    // An answer may go once this reaches its ticket; it never exceeds the number issued.
    unsigned long long heldReleased = 0;
    // Answers waiting in Hold() at this moment. One whose scripted delay is still running has a
    // ticket but is not counted yet.
    std::size_t held = 0;
    // Arrivals for each path since the last clearing, including requests that the record has since
    // dropped to stay within its limits.
    std::map<std::string, std::size_t> recordedByPath;
    std::deque<RecordedRequest> requests;
    // The sum of RecordedSize() over `requests`; the two change together under the mutex.
    std::size_t recordedBytes = 0;
    std::map<std::string, std::deque<ScriptedReply>> scripts;

    void Serve(const httplib::Request& req, httplib::Response& res,
               const httplib::ContentReader& reader);
    // Records the request and takes its script in one step, so that a test that has seen the
    // request may release its held answer. `ticket` numbers a held answer.
    std::optional<ScriptedReply> RecordAndTakeScript(const RecordedRequest& request,
                                                     unsigned long long* ticket);
    // True when the wait ran its course; false when the server is stopping.
    bool Wait(std::chrono::milliseconds delay);
    // True when released; false when the server is stopping.
    bool Hold(unsigned long long ticket);

    json Login(const RecordedRequest& request);
    json MemberLogin(const RecordedRequest& request);
    json XvLogin(const RecordedRequest& request);
    json LoginSuccess(const StoredAccount& account, const std::string& sessIdx, bool xv);
    json Upload(const RecordedRequest& request);
    json LevelUpdate(const RecordedRequest& request);
    json Leaderboard(const RecordedRequest& request);
};

const std::vector<std::string>& MemberServer::BestScoreKeys() {
    static const std::vector<std::string> keys = {"VO-Concentration2", "VO-Concentration1",
                                                  "VO-SpacePerception", "VO-MoleClassic",
                                                  "VO-MoleMemory"};
    return keys;
}

MemberServer::MemberServer() : MemberServer(Options{}) {}

MemberServer::MemberServer(Options options) : impl_(std::make_unique<Impl>(std::move(options))) {}

// The accept thread and the handlers refer to the implementation object, so they must be finished
// before it is destroyed.
MemberServer::~MemberServer() { Stop(); }

// Everything is built in local variables and handed over only once the port is bound, so a failed
// start leaves the object stopped and free to try again. A second call while running changes
// nothing and succeeds.
bool MemberServer::Start() {
    Impl& s = *impl_;
    if (s.http) return true;
    if (!s.store.IsOpen()) {
        platform::Log::Error("member server: no database: " + s.store.OpenError());
        return false;
    }
    // Either file name alone counts as a wish for HTTPS, so a half-filled configuration fails
    // instead of quietly serving plain HTTP.
    const bool wantTls = !s.options.tlsCertFile.empty() || !s.options.tlsKeyFile.empty();
    if (wantTls && (s.options.tlsCertFile.empty() || s.options.tlsKeyFile.empty())) {
        platform::Log::Error("member server: HTTPS needs both a certificate and a key");
        return false;
    }
    std::unique_ptr<httplib::Server> http;
    std::function<std::size_t()> openConnections;
    std::function<void(int)> widenBacklog;
    if (wantTls) {
        auto tlsServer = std::make_unique<GuardedServer<httplib::SSLServer>>(
            s.options.connections, s.options.tlsCertFile.c_str(), s.options.tlsKeyFile.c_str());
        // The pointer is taken before the move below. Moving the unique_ptr passes on ownership
        // but leaves the server at its address, so the lambda stays valid.
        openConnections = [server = tlsServer.get()] { return server->OpenConnections(); };
        widenBacklog = [server = tlsServer.get()](int n) { server->WidenBacklog(n); };
        http = std::move(tlsServer);
    } else {
        auto plainServer = std::make_unique<GuardedServer<httplib::Server>>(s.options.connections);
        openConnections = [server = plainServer.get()] { return server->OpenConnections(); };
        widenBacklog = [server = plainServer.get()](int n) { server->WidenBacklog(n); };
        http = std::move(plainServer);
    }
    if (!http->is_valid()) {
        platform::Log::Error("member server: the certificate or key cannot be used");
        return false;
    }
    http->set_payload_max_length(s.options.maxRequestBytes);
    // One request per connection (the guarded server serves one), so that Stop() never waits
    // for an idle kept-alive client.
    http->set_keep_alive_max_count(1);
    // The library's default also sets SO_REUSEPORT, which would let a second server share a
    // busy port and take part of its connections: a busy port must fail instead.
    http->set_socket_options([](int sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    });
    // The form with a content reader leaves the body unread until Serve() asks for it, which lets
    // an unknown path or an excessive declared length be refused first.
    http->Post(".*", [&s](const httplib::Request& req, httplib::Response& res,
                          const httplib::ContentReader& reader) { s.Serve(req, res, reader); });

    // Port 0 asks the system for a free port, and the number it gives is what Port() and BaseUrl()
    // report. Both ways of binding yield -1 on failure.
    const int port = s.options.port == 0
                         ? http->bind_to_any_port("127.0.0.1")
                         : (http->bind_to_port("127.0.0.1", s.options.port) ? s.options.port : -1);
    if (port <= 0) {
        platform::Log::Error("member server: cannot bind 127.0.0.1:" +
                             std::to_string(s.options.port));
        return false;
    }
    // A cap of 64 gives a backlog of 128; a cap of 500 gives 500.
    widenBacklog(static_cast<int>(std::max<std::size_t>(s.options.connections.maxConnections, 128)));
    {
        std::lock_guard<std::mutex> lock(s.mutex);
        // Still set from an earlier Stop(). It must be cleared before requests are accepted, or
        // delayed and held answers would end in 503 at once.
        s.stopping = false;
    }
    s.port = port;
    s.tls = wantTls;
    s.http = std::move(http);
    s.openConnections = std::move(openConnections);
    // A value left from an earlier run would end the wait below before the new accept loop has
    // begun.
    s.threadDone = false;
    s.thread = std::thread([&s] {
        s.http->listen_after_bind();
        s.threadDone = true;
    });
    // stop() only acts on a running server: wait until the accept loop has begun.
    while (!s.http->is_running() && !s.threadDone) std::this_thread::yield();
    platform::Log::Info("member server: listening on " + BaseUrl());
    return true;
}

// The order matters: waiting answers are woken first, since a worker asleep in Wait() or Hold()
// could not finish, and the thread is joined before the server object that it uses is destroyed.
void MemberServer::Stop() {
    Impl& s = *impl_;
    if (!s.http) return;
    {
        // Changing the flag under the mutex means a waiter that has just tested it, but is not yet
        // asleep, cannot miss the notification.
        std::lock_guard<std::mutex> lock(s.mutex);
        s.stopping = true;
    }
    s.wake.notify_all();
    s.http->stop();
    if (s.thread.joinable()) s.thread.join();
    s.http.reset();
    s.openConnections = nullptr;
    s.port = 0;
    platform::Log::Info("member server: stopped");
}

bool MemberServer::Running() const { return impl_->http != nullptr; }
int MemberServer::Port() const { return impl_->port; }
bool MemberServer::Tls() const { return impl_->tls; }

std::string MemberServer::BaseUrl() const {
    return std::string(impl_->tls ? "https" : "http") + "://127.0.0.1:" +
           std::to_string(impl_->port);
}

bool MemberServer::AddAccount(const Account& account) { return impl_->store.PutAccount(account); }

std::optional<StoredAccount> MemberServer::FindAccount(const std::string& userid) const {
    return impl_->store.GetAccount(userid);
}

Account MemberServer::DemoAccount() {
    Account a;
    a.userid = "demo";
    a.password = "demo1234";
    a.centerCode = "1000";
    a.username = "Demo";
    a.centerName = "Demo Centre";
    a.protocol = 2;
    a.level = 1;
    a.experience = 420;
    a.serverSet = "8-1|12-0|3-1";
    a.smrlb = 1;
    a.bestScores = {{"VO-Concentration2", 0}, {"VO-Concentration1", 0},
                    {"VO-SpacePerception", 0}, {"VO-MoleClassic", 0}, {"VO-MoleMemory", 0}};
    return a;
}

bool MemberServer::SeedDemoAccount() {
    // The presence of this one account stands for the whole set: its progress is left as it is,
    // and the peers are not checked.
    if (impl_->store.HasAccount("demo")) return true;
    bool ok = AddAccount(DemoAccount());
    const struct { const char* id; const char* name; long long exp; } peers[] = {
        {"peer1", "Mina", 1250}, {"peer2", "Joon", 880}, {"peer3", "Alex", 150}};
    for (const auto& peer : peers) {
        Account a;
        a.userid = peer.id;
        a.password = PasswordDigest::RandomHex(16);  // leaderboard rows only: no usable login
        a.username = peer.name;
        a.centerName = "Demo Centre";
        a.experience = peer.exp;
        // The call stands before `ok`, so the remaining peers are still added after one has
        // failed.
        ok = AddAccount(a) && ok;
    }
    return ok;
}

std::vector<RecordedRequest> MemberServer::Requests() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    // The caller gets a copy made under the lock and can read it while further requests arrive.
    return {impl_->requests.begin(), impl_->requests.end()};
}

std::vector<RecordedRequest> MemberServer::Requests(const std::string& path) const {
    std::vector<RecordedRequest> out;
    // The loop runs over a copy of its own, so moving entries out of it leaves the record whole.
    for (auto& request : Requests()) {
        if (request.path == path) out.push_back(std::move(request));
    }
    return out;
}

void MemberServer::ClearRequests() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->requests.clear();
    // The byte total and the counts have to go with the requests; otherwise the next requests
    // would be evicted too early and WaitForRequests() would count old arrivals.
    impl_->recordedBytes = 0;
    impl_->recordedByPath.clear();
}

bool MemberServer::WaitForRequests(const std::string& path, std::size_t count,
                                   std::chrono::milliseconds timeout) const {
    std::unique_lock<std::mutex> lock(impl_->mutex);
    // The mutex is released while waiting, so workers can record. The answer comes from the
    // running counts, so a request already evicted still counts.
    return impl_->recorded.wait_for(lock, timeout, [&] {
        const auto found = impl_->recordedByPath.find(path);
        return found != impl_->recordedByPath.end() && found->second >= count;
    });
}

void MemberServer::ReleaseHeld() {
    {
        std::lock_guard<std::mutex> lock(impl_->mutex);
        // With tickets 1 to 3 issued, all three may go, and a fourth request waits for the next
        // call. A ticket whose delay is still running is covered too and will pass Hold() without
        // stopping.
        impl_->heldReleased = impl_->heldIssued;
    }
    impl_->wake.notify_all();
}

std::size_t MemberServer::HeldCount() const {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    return impl_->held;
}

std::size_t MemberServer::OpenConnections() const {
    return impl_->openConnections ? impl_->openConnections() : 0;
}

std::vector<StoredResult> MemberServer::Results() const { return impl_->store.Results(); }

void MemberServer::Script(const std::string& path, ScriptedReply reply) {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->scripts[path].push_back(std::move(reply));
}

void MemberServer::ClearScripts() {
    std::lock_guard<std::mutex> lock(impl_->mutex);
    impl_->scripts.clear();
}

// ---- serving ---------------------------------------------------------------------------------

void MemberServer::Impl::Serve(const httplib::Request& req, httplib::Response& res,
                               const httplib::ContentReader& reader) {
    const std::string shownPath = LogText::Visible(req.path);
    if (!IsProtocolPath(req.path)) {
        // Neither read nor kept: an unknown path costs the server nothing.
        platform::Log::Warning("member server: POST " + shownPath + " -> 404");
        res.status = 404;
        res.set_content(R"({"error":"not found"})", kJson);
        return;
    }
    if (req.has_header("Content-Length")) {
        // A body announced as too long is refused before any of it is read. A length that does not
        // parse is left to the count made during reading.
        const auto declared = FormDecoder::ParseInteger(req.get_header_value("Content-Length"));
        // The sign is tested before the cast, which would turn -1 into a huge unsigned number.
        if (declared && *declared >= 0 &&
            static_cast<unsigned long long>(*declared) > options.maxRequestBytes) {
            platform::Log::Warning("member server: POST " + shownPath + ": body longer than " +
                                   std::to_string(options.maxRequestBytes) + " bytes -> 413");
            res.status = 413;
            return;
        }
    }
    RecordedRequest request;
    request.method = req.method;
    request.path = req.path;
    request.tls = tls;
    request.multipart = req.is_multipart_form_data();
    // The body's size is counted as it arrives, so that a chunked body (which announces no
    // length) meets the same limit as one with a length.
    std::size_t received = 0;
    // The reader returns false both for a broken body and for one stopped by the count; this flag
    // tells 413 from 400.
    bool tooLong = false;
    const auto count = [&](std::size_t bytes) {
        received += bytes;
        if (received > options.maxRequestBytes) tooLong = true;
        return !tooLong;
    };
    bool read = false;
    if (request.multipart) {
        read = reader(
            [&](const httplib::MultipartFormData& part) {
                // Names and types count towards the limit as well, so a flood of parts without
                // content cannot grow the field list unchecked.
                if (!count(part.name.size() + part.filename.size() + part.content_type.size()))
                    return false;
                FormField field;
                field.name = part.name;
                // Only a file name makes a part a file; a content type alone leaves it a text
                // field.
                field.isFile = !part.filename.empty();
                field.fileName = part.filename;
                field.contentType = part.content_type;
                request.fields.push_back(std::move(field));
                return true;
            },
            [&](const char* data, size_t size) {
                if (!count(size)) return false;
                // A value may come in several pieces, each belonging to the part whose header was
                // seen last.
                if (!request.fields.empty()) request.fields.back().value.append(data, size);
                return true;
            });
    } else {
        std::string body;
        read = reader([&](const char* data, size_t size) {
            if (!count(size)) return false;
            body.append(data, size);
            return true;
        });
        // A body that broke off is not parsed, so no shortened last field can pass for a real one.
        if (read) request.fields = FormDecoder::ParseUrlEncoded(body);
    }
    // Tested ahead of `read`, which is false in this case as well.
    if (tooLong) {
        platform::Log::Warning("member server: POST " + shownPath + ": body longer than " +
                               std::to_string(options.maxRequestBytes) + " bytes -> 413");
        res.status = 413;
        return;
    }
    if (!read) {
        platform::Log::Warning("member server: POST " + shownPath + ": unreadable body");
        res.status = 400;
        return;
    }
    unsigned long long ticket = 0;
    // Recording comes before the delay and the hold, so a test can see the request while its
    // answer is still waiting. When a script asks for both, the delay runs first.
    const std::optional<ScriptedReply> script = RecordAndTakeScript(request, &ticket);
    if (script && script->delay.count() > 0 && !Wait(script->delay)) {
        res.status = 503;
        return;
    }
    if (script && script->held && !Hold(ticket)) {
        res.status = 503;
        return;
    }
    if (script && script->kind == ScriptedReply::Kind::Drop) {
        platform::Log::Info("member server: POST " + shownPath + " -> connection dropped");
        // The headers go out, then the connection closes before the promised body.
        res.set_content_provider(
            1024, kJson, [](size_t, size_t, httplib::DataSink&) { return false; });
        return;
    }
    // A script without a body only delays or holds; the request then goes on to its normal
    // handler.
    if (script && script->body) {
        platform::Log::Info("member server: POST " + shownPath + " -> scripted reply");
        res.status = script->status;
        res.set_content(*script->body, script->contentType);
        return;
    }

    json reply;
    // The path check at the top leaves just four possibilities, so the last branch needs no test.
    // A new path has to be added both there and here, or it would be answered as a leaderboard
    // request.
    if (request.path == kLoginPath) {
        reply = Login(request);
    } else if (request.path == kUploadPath) {
        reply = Upload(request);
    } else if (request.path == kLevelUpdatePath) {
        reply = LevelUpdate(request);
    } else {
        reply = Leaderboard(request);
    }
    res.set_content(reply.dump(), kJson);
}

std::optional<ScriptedReply> MemberServer::Impl::RecordAndTakeScript(const RecordedRequest& request,
                                                                     unsigned long long* ticket) {
    std::optional<ScriptedReply> reply;
    {
        std::lock_guard<std::mutex> lock(mutex);
        requests.push_back(ForRecord(request, options.maxRecordedRequestBytes));
        recordedBytes += RecordedSize(requests.back());
        // The oldest requests go first: with a limit of 1000 bytes, 900 on record and 300
        // arriving, entries leave from the front until the total is 1000 or less. A request larger
        // than the whole limit is evicted itself, which is why the empty record is tested.
        while (!requests.empty() && (requests.size() > options.maxRecordedRequests ||
                                     recordedBytes > options.maxRecordedBytes)) {
            recordedBytes -= RecordedSize(requests.front());
            requests.pop_front();
        }
        // Counted even when the request was evicted just above, so a waiting test still learns of
        // it.
        ++recordedByPath[request.path];
        auto found = scripts.find(request.path);
        if (found != scripts.end() && !found->second.empty()) {
            reply = found->second.front();
            // Replies are used in the order they were scripted, once each. One marked `always`
            // stays in front, so those queued behind it are not reached until the scripts are
            // cleared.
            if (!reply->always) found->second.pop_front();
            // Tickets start at 1, because the released mark starts at 0 and a ticket of 0 would
            // count as released already.
            if (reply->held) *ticket = ++heldIssued;
        }
    }
    recorded.notify_all();
    return reply;
}

bool MemberServer::Impl::Hold(unsigned long long ticket) {
    std::unique_lock<std::mutex> lock(mutex);
    ++held;
    // The condition also covers a release made before this wait began. If the server is stopping
    // as well, stopping wins and the request is answered 503.
    wake.wait(lock, [&] { return stopping || heldReleased >= ticket; });
    --held;
    return !stopping;
}

bool MemberServer::Impl::Wait(std::chrono::milliseconds delay) {
    std::unique_lock<std::mutex> lock(mutex);
    // The timed wait returns the state of `stopping`, hence the negation. ReleaseHeld() notifies
    // the same variable, but its wake-up fails this condition and so does not cut a delay short.
    return !wake.wait_for(lock, delay, [this] { return stopping; });
}

// ---- login -----------------------------------------------------------------------------------

json MemberServer::Impl::Login(const RecordedRequest& request) {
    // The presence of the field decides, not its content: an empty h_userpass is still a member
    // login.
    json reply = request.Find("h_userpass") != nullptr ? MemberLogin(request) : XvLogin(request);
    platform::Log::Info("member server: POST " + request.path + " -> code " +
                        reply.value("code", std::string()));
    return reply;
}

json MemberServer::Impl::MemberLogin(const RecordedRequest& request) {
    const std::string device = request.Value("device");
    // The lengths are compared first because CRYPTO_memcmp reads the same number of bytes from
    // both sides. Its running time does not depend on where they differ.
    if (device.size() != options.deviceToken.size() ||
        CRYPTO_memcmp(device.data(), options.deviceToken.data(), device.size()) != 0) {
        return {{"code", "601"}, {"msg", "The device is not registered."}};
    }
    const std::string userid = request.Value("userid");
    if (!store.CheckDigest(userid, request.Value("h_userpass"))) {
        return {{"code", "400"}, {"msg", "ID or Password Not Correct"}};
    }
    // Read before the new session starts, so its own session index is the earlier one; the reply
    // must take the index from `session`.
    const auto account = store.GetAccount(userid);
    const std::string session = store.StartSession(userid);
    if (!account || session.empty()) return {{"code", "500"}, {"msg", "Server error"}};
    return LoginSuccess(*account, session, false);
}

json MemberServer::Impl::XvLogin(const RecordedRequest& request) {
    // The XV-edition login carries no password: it is served over HTTPS only.
    if (!tls) {
        platform::Log::Warning("member server: XV-edition login refused over plain HTTP");
        return {{"code", "400"}, {"msg", "Patient Information Not Correct"}};
    }
    const std::string userid = request.Value("userid");
    const std::string centerCode = request.Value("center_code");
    const auto account = store.GetAccount(userid);
    // An account without a centre code cannot sign in this way, as an empty code never counts as a
    // match. An unknown user and a wrong centre get the same reply.
    if (!account || centerCode.empty() || account->account.centerCode.empty() ||
        account->account.centerCode != centerCode) {
        return {{"code", "400"}, {"msg", "Patient Information Not Correct"}};
    }
    const std::string session = store.StartSession(userid);
    if (session.empty()) return {{"code", "500"}, {"msg", "Server error"}};
    return LoginSuccess(*account, session, true);
}

json MemberServer::Impl::LoginSuccess(const StoredAccount& stored, const std::string& sessIdx,
                                      bool xv) {
    const Account& a = stored.account;
    json reply = {{"code", a.loginCode}, {"protocol", a.protocol}, {"level", a.level},
                  {"userid", a.userid}};
    if (xv) reply["protocol_xv"] = a.protocol;
    json appData = {{"sess_idx", sessIdx}, {"version_up", a.versionUp}};
    json scores = json::object();
    // The reply carries exactly these keys: a missing score is sent as 0, and a stored score under
    // another name is left out.
    for (const auto& key : BestScoreKeys()) {
        const auto found = a.bestScores.find(key);
        // A stored score beyond what the app reads would make every login reply unreadable.
        scores[key] = found != a.bestScores.end() ? ClampToTheAppsIntegers(found->second) : 0;
    }
    appData["game_score"] = scores;
    // Without a server set both entries are absent, not empty. The number beside it travels as a
    // string.
    if (!a.serverSet.empty()) {
        appData["tra_order"] = a.serverSet;
        appData["smrlb"] = std::to_string(a.smrlb);
    }
    reply["app_data"] = appData;
    if (a.notice) {
        // The client gets these values by position, so their order is part of the format.
        reply["login_msg"] = json::array(
            {a.notice->length, a.notice->type, a.notice->number, a.notice->text, a.notice->link});
    }
    reply["apk_list"] = a.apkList;
    return reply;
}

// ---- result upload ---------------------------------------------------------------------------

json MemberServer::Impl::Upload(const RecordedRequest& request) {
    const std::string userid = request.Value("userid");
    const std::string sessIdx = request.Value("sess_idx");
    const auto account = store.GetAccount(userid);
    json reply;
    // The checks run from the account to its session to the values, and only a request that passes
    // them all writes to the store. Each refusal is an ordinary JSON reply with its own
    // error_code.
    if (!account) {
        reply = {{"error_code", "404"}, {"error_msg", "Unknown user"}, {"multi_login", 0}};
    } else if (account->sessIdx.empty()) {
        reply = {{"error_code", "401"}, {"error_msg", "Not signed in"}, {"multi_login", 0}};
    } else if (sessIdx != account->sessIdx) {
        // Signed in elsewhere since: the app closes; the result of the old session is not kept.
        reply = {{"error_code", "0"}, {"error_msg", "OK"}, {"multi_login", 1}};
    } else if (const std::string problem = OutOfRange(request); !problem.empty()) {
        platform::Log::Warning("member server: a result is refused: " + problem);
        reply = {{"error_code", "400"}, {"error_msg", "Value out of range"}, {"multi_login", 0}};
    } else {
        long long experience = 0;
        // Only ranked results earn experience, in whole points: a score of "1,234.50" adds 1234,
        // and zero or less adds nothing. The range check above has already kept the value small
        // enough for the cast.
        if (request.Value("yn_zolva_rank") == "y") {
            const auto score = FormDecoder::ParseGroupedNumber(request.Value("score"));
            if (score && *score > 0) experience = static_cast<long long>(std::floor(*score));
        }
        // A return of 0 means the result was not stored; the best score is then left alone and no
        // alert is sent.
        if (store.AddResult(userid, sessIdx, experience, request.fields) == 0) {
            reply = {{"error_code", "500"}, {"error_msg", "Not stored"}, {"multi_login", 0}};
        } else {
            reply = {{"error_code", "0"}, {"error_msg", "OK"}, {"multi_login", 0}};
            std::string trainName = request.Value("mode");
            // The suffix is dropped so that "VO-MoleMemory_EEG" shares the best score of
            // "VO-MoleMemory".
            if (trainName.ends_with("_EEG")) trainName.resize(trainName.size() - 4);
            const auto gameScore = FormDecoder::ParseInteger(request.Value("game_score"));
            if (request.Value("yn_game") == "y" && gameScore && !trainName.empty()) {
                // The reply carries the best score that the store returns, not the score just
                // sent, brought into the range the app can read.
                reply["game_score"] =
                    ClampToTheAppsIntegers(store.RaiseBestScore(userid, trainName, *gameScore));
            }
            if (account->account.uploadAlert) {
                const UploadAlert& alert = *account->account.uploadAlert;
                reply["alert_msg"] = json::array({alert.popup, alert.type, alert.link, alert.text});
            }
        }
    }
    platform::Log::Info("member server: POST " + request.path + " -> error_code " +
                        reply["error_code"].get<std::string>());
    return reply;
}

// ---- protocol and level update ---------------------------------------------------------------

json MemberServer::Impl::LevelUpdate(const RecordedRequest& request) {
    const std::string userid = request.Value("userid");
    const auto protocol = FormDecoder::ParseInteger(request.Value("protocol"));
    const auto level = FormDecoder::ParseInteger(request.Value("level"));
    const auto lang = FormDecoder::ParseInteger(request.Value("lang"));
    json reply;
    // Unlike the leaderboard's paging, an unreadable or out-of-range number is refused rather than
    // replaced. The bounds also ensure that the casts to int below lose nothing.
    if (!protocol || *protocol < 1 || *protocol > 8 || !level || *level < 0 || *level > 1000 ||
        !lang || *lang < 0 || *lang > 1000) {
        reply = {{"code", "400"}, {"msg", "Invalid protocol, level or language"}};
    } else if (!store.UpdateProtocol(userid, static_cast<int>(*protocol),
                                     static_cast<int>(*level), static_cast<int>(*lang))) {
        reply = {{"code", "400"}, {"msg", "Unknown user"}};
    } else {
        reply = {{"code", "200"}, {"msg", "OK"}};
    }
    platform::Log::Info("member server: POST " + request.path + " -> code " +
                        reply["code"].get<std::string>());
    return reply;
}

// ---- leaderboard -----------------------------------------------------------------------------

json MemberServer::Impl::Leaderboard(const RecordedRequest& request) {
    long long page = FormDecoder::ParseInteger(request.Value("page")).value_or(1);
    long long scale = FormDecoder::ParseInteger(request.Value("scale")).value_or(20);
    // Out-of-range values fall back to the defaults, not to the nearest bound: a scale of 500
    // becomes 20. The limits keep the offset computed below under 100 million, far from overflow.
    if (page < 1 || page > 1000000) page = 1;
    if (scale < 1 || scale > 100) scale = 20;
    const std::string userid = request.Value("userid");

    // The user's rank, the page and the total all come from this one list, so they agree even if a
    // result is stored meanwhile.
    const std::vector<LeaderboardRow> ranking = store.Ranking();
    // The rank counts from 1 over the whole list, not just the page; 0 means the user is not in
    // it.
    long long userRank = 0;
    for (std::size_t i = 0; i < ranking.size(); ++i) {
        if (ranking[i].userid == userid) userRank = static_cast<long long>(i) + 1;
    }
    json rows = json::array();
    // Page 3 at a scale of 20 starts at index 40 and ends with 59. A page past the end gives an
    // empty list, not an error.
    const auto first = static_cast<std::size_t>((page - 1) * scale);
    for (std::size_t i = first; i < ranking.size() && i < first + static_cast<std::size_t>(scale);
         ++i) {
        const LeaderboardRow& row = ranking[i];
        rows.push_back({{"exp_sum", std::to_string(row.expSum)},
                        {"username", row.username.empty() ? row.userid : row.username},
                        {"center_name", row.centerName}});
    }
    platform::Log::Info("member server: POST " + request.path + " -> " +
                        std::to_string(rows.size()) + " rows");
    // Page and scale are returned as used, after any fallback, so the client can tell which rows
    // it holds. The numbers are sent as strings.
    return {{"rank_list", rows},
            {"page_info",
             {{"user_rank", std::to_string(userRank)},
              {"page", std::to_string(page)},
              {"scale", std::to_string(scale)},
              {"total", std::to_string(ranking.size())}}}};
}

}  // namespace member
