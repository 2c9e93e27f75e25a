// Raw HTTP requests to the member server over loopback, as the network brings them: the
// request line, the headers, URL-encoded, multipart and chunked bodies, cut short or
// malformed. Whatever a request holds, the server answers it with a well-formed status line or
// closes the connection, and goes on answering: after every hostile request a leaderboard query
// of the demo member gets its rows. Its record of requests stays within its bound.
//
// Input: the bytes sent on one connection, which is then half-closed (no more bytes come).
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "FuzzSupport.h"
#include "member-server/MemberServer.h"
#include "platform/crypto/Md5.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpForm.h"
#include "platform/time/MainThreadQueue.h"

namespace {

// libFuzzer's timer (SIGALRM, every half of -timeout, without SA_RESTART) interrupts whatever
// this thread waits in: a connect, send or recv cut short by it is carried on, not taken for
// the server's answer.

// After connect() failed with `why`: true once a connect that a signal interrupted has gone
// through (the kernel goes on making the connection); errno tells why not.
bool Connected(int fd, int why) {
    if (why != EINTR) {
        errno = why;
        return false;
    }
    pollfd p{fd, POLLOUT, 0};
    int rc;
    do rc = ::poll(&p, 1, 20000);
    while (rc < 0 && errno == EINTR);
    int error = rc == 0 ? ETIMEDOUT : 0;
    socklen_t length = sizeof error;
    if (rc > 0) ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length);
    errno = error;
    return error == 0;
}

int Connect(int port) {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    // Well beyond the server's own time-outs (5 s between two bytes, 10 s for a request).
    timeval timeout{20, 0};
    ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
    ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 && !Connected(fd, errno)) {
        const int why = errno;
        ::close(fd);
        errno = why;
        return -1;
    }
    return fd;
}

// Sends the bytes (then half-closes the connection, when asked), and reads the answer until the
// server closes. `timedOut` tells an answer that never ended. (The HTTP library handles a request
// on a half-closed connection but writes no answer to it.)
std::string Exchange(int port, std::string_view bytes, bool halfClose, bool& timedOut) {
    timedOut = false;
    const int fd = Connect(port);
    if (fd < 0) {
        const int why = errno;
        std::size_t open = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator("/proc/self/fd")) ++open;
        std::fprintf(stderr, "connect: %s; %zu descriptors open\n", std::strerror(why), open);
    }
    NT_FUZZ_CHECK(fd >= 0, "the server takes no connection");
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;  // the server may close early on a request it refuses
        sent += static_cast<std::size_t>(n);
    }
    if (halfClose) ::shutdown(fd, SHUT_WR);
    std::string answer;
    char buf[4096];
    for (;;) {
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n == 0) break;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            timedOut = errno == EAGAIN || errno == EWOULDBLOCK;
            break;
        }
        answer.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return answer;
}

member::MemberServer& Server() {
    static member::MemberServer* server = [] {
        auto* s = new member::MemberServer();
        NT_FUZZ_CHECK(s->Start() && s->SeedDemoAccount(), "the member server does not start");
        return s;
    }();
    return *server;
}

std::string Request(const char* path, const platform::HttpForm& form) {
    const std::string body = form.UrlEncodedBody();
    return std::string("POST ") + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\n\r\n" + body;
}

std::string LoginRequest() {
    platform::HttpForm form;
    form.AddField("device", member::MemberServer::kDefaultDeviceToken);
    form.AddField("h_userpass", platform::Md5::Hex("demo1234"));
    form.AddField("version", "1.0");
    form.AddField("userid", "demo");
    return Request(member::MemberServer::kLoginPath, form);
}

// The canary: a leaderboard query (a login would spend most of the time on the password hash).
std::string LeaderboardRequest() {
    platform::HttpForm form;
    form.AddField("page", "1");
    form.AddField("scale", "20");
    form.AddField("userid", "demo");
    form.AddField("sort", "score||DESC");
    return Request(member::MemberServer::kLeaderboardPath, form);
}

bool WellFormedStatus(const std::string& answer) {
    if (answer.size() < 12 || answer.compare(0, 9, "HTTP/1.1 ") != 0) return false;
    for (int i = 9; i < 12; ++i)
        if (answer[static_cast<std::size_t>(i)] < '0' || answer[static_cast<std::size_t>(i)] > '9') return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    member::MemberServer& server = Server();
    // The server's log of this input, told with a finding.
    static platform::LogCapture* log = new platform::LogCapture();
    log->Clear();
    static const std::string canary = LeaderboardRequest();
    bool timedOut = false;
    const std::string answer = Exchange(server.Port(), std::string_view(reinterpret_cast<const char*>(data), size), true, timedOut);
    NT_FUZZ_CHECK(!timedOut, "the server neither answered nor closed within 20 s");
    NT_FUZZ_CHECK(answer.empty() || WellFormedStatus(answer), "an answer without a well-formed status line");

    const std::string reply = Exchange(server.Port(), canary, false, timedOut);
    NT_FUZZ_CHECK(!timedOut, "after a hostile request the server did not answer a leaderboard query within 20 s");
    NT_FUZZ_CHECK(reply.compare(0, 12, "HTTP/1.1 200") == 0 && reply.find("\"username\":\"Demo\"") != std::string::npos,
                  "after a hostile request the server no longer answers: " + reply.substr(0, 200) +
                      "\n    the server's log:\n" + log->AllText());
    NT_FUZZ_CHECK(server.Requests().size() <= member::MemberServer::Options{}.maxRecordedRequests,
                  "the server's record of requests grew past its bound");
    return 0;
}

namespace {

// Takes one connection on a loopback port and keeps what the client sends until the request is
// complete (headers, then Content-Length bytes), then answers "{}".
class Capture {
public:
    Capture() {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        ::listen(listener_, 1);
        socklen_t len = sizeof addr;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this] { Run(); });
    }
    ~Capture() {
        thread_.join();
        ::close(listener_);
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
    std::string Wait() {
        thread_.join();
        thread_ = std::thread([] {});
        return request_;
    }

private:
    void Run() {
        const int fd = ::accept(listener_, nullptr, nullptr);
        char buf[4096];
        for (;;) {
            const auto head = request_.find("\r\n\r\n");
            if (head != std::string::npos) {
                const auto at = request_.find("Content-Length: ");
                const std::size_t length = at == std::string::npos ? 0 : std::stoul(request_.substr(at + 16));
                if (request_.size() >= head + 4 + length) break;
            }
            const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
            if (n <= 0) break;
            request_.append(buf, static_cast<std::size_t>(n));
        }
        const std::string ok = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 2\r\n\r\n{}";
        ::send(fd, ok.data(), ok.size(), MSG_NOSIGNAL);
        ::close(fd);
    }

    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
    std::string request_;
};

// The request the app's own HTTP client sends for the form.
std::string Captured(const std::string& path, platform::HttpForm form) {
    Capture capture;
    platform::MainThreadQueue queue;
    platform::HttpClient::Options options;
    options.completionQueue = &queue;
    platform::HttpClient client(options);
    client.Post(capture.Url(path), std::move(form), {});
    return capture.Wait();
}

}  // namespace

void fuzz::WriteSeeds(SeedWriter& seeds) {
    using member::MemberServer;
    seeds.Add("login", LoginRequest());
    platform::HttpForm login;
    login.AddField("device", MemberServer::kDefaultDeviceToken);
    login.AddField("h_userpass", platform::Md5::Hex("demo1234"));
    login.AddField("version", "1.0");
    login.AddField("userid", "demo");
    login.AddField("android_id", "00000000-0000-4000-8000-000000000000");
    login.AddField("yn_game", "y");
    login.AddField("center_idx", "");
    seeds.Add("app-login", Captured(MemberServer::kLoginPath, std::move(login)));
    platform::HttpForm upload = platform::HttpForm::Multipart();
    for (const char* name : {"yn_game", "userid", "tra_seq", "sdate", "edate", "mode", "score", "game_score", "sess_idx"})
        upload.AddField(name, std::string(name) == "score" ? "1,234.50" : "x");
    upload.AddFile("t_file", "demo_VEK-Ace_20250303140509.kvd", "QUJD", "application/octet-stream");
    seeds.Add("app-upload-multipart", Captured(MemberServer::kUploadPath, std::move(upload)));
    platform::HttpForm board;
    board.AddField("page", "1");
    board.AddField("scale", "20");
    board.AddField("userid", "demo");
    board.AddField("sort", "score||DESC");
    seeds.Add("app-leaderboard", Captured(MemberServer::kLeaderboardPath, std::move(board)));
    seeds.Add("chunked", std::string("POST ") + MemberServer::kLevelUpdatePath +
                             " HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\nContent-Type: "
                             "application/x-www-form-urlencoded\r\n\r\n7\r\nuserid=\r\n4\r\ndemo\r\n0\r\n\r\n");
    seeds.Add("unknown-path", "POST /other HTTP/1.1\r\nHost: x\r\nContent-Length: 3\r\n\r\na=b");
    seeds.Add("get", "GET / HTTP/1.1\r\nHost: x\r\n\r\n");
}
