// The member server against hostile clients, over real sockets on loopback: bodies too long
// (with a length or chunked), paths it does not serve, clients that send slowly or not at all,
// more connections than it serves, and text meant for a terminal.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "member-server/LogText.h"
#include "member-server/MemberServer.h"
#include "member-server/PasswordDigest.h"
#include "member-server/SelfSignedCertificate.h"
#include "platform/engine/Log.h"
#include "support/TestFolder.h"
#include "platform/net/HttpClient.h"
#include "platform/time/MainThreadQueue.h"

namespace fs = std::filesystem;
using member::MemberServer;
using platform::HttpClient;
using platform::HttpForm;
using platform::HttpResponse;
using namespace std::chrono_literals;

namespace {

fs::path FreshDir() { return FreshTestFolder("member_server_limits"); }

// A client socket that sends exactly the bytes it is given.
class RawConnection {
public:
    explicit RawConnection(int port) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawConnection() { ::close(fd_); }
    RawConnection(const RawConnection&) = delete;
    RawConnection& operator=(const RawConnection&) = delete;

    bool Connected() const { return connected_; }
    bool Send(const std::string& bytes) {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    void HalfClose() { ::shutdown(fd_, SHUT_WR); }

    // Takes what has arrived, waiting at most `wait` for the first of it; true once the server
    // has closed its end (what it sent before is in Received()).
    bool ClosedWithin(std::chrono::milliseconds wait) {
        if (closed_) return true;
        pollfd p{fd_, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return false;
        char buf[4096];
        for (;;) {
            const ssize_t n = ::recv(fd_, buf, sizeof buf, MSG_DONTWAIT);
            if (n > 0) {
                received_.append(buf, static_cast<std::size_t>(n));
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return false;
            closed_ = true;  // end of stream or reset
            return true;
        }
    }
    // Reads until the server closes the connection (at most `limit`).
    std::string ReadToClose(std::chrono::milliseconds limit = 10s) {
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!ClosedWithin(50ms) && std::chrono::steady_clock::now() < end) {
        }
        return received_;
    }
    // The HTTP status of what arrived, 0 when none.
    int Status() const {
        if (received_.rfind("HTTP/1.1 ", 0) != 0 || received_.size() < 12) return 0;
        return std::atoi(received_.substr(9, 3).c_str());
    }
    const std::string& Received() const { return received_; }

    // Waits at most `wait` for something to arrive on any of the open connections.
    static void WaitForAny(const std::vector<RawConnection*>& connections,
                           std::chrono::milliseconds wait) {
        std::vector<pollfd> fds;
        for (const RawConnection* c : connections) {
            if (!c->closed_) fds.push_back(pollfd{c->fd_, POLLIN, 0});
        }
        if (!fds.empty()) ::poll(fds.data(), fds.size(), static_cast<int>(wait.count()));
    }

private:
    int fd_ = -1;
    bool connected_ = false;
    bool closed_ = false;
    std::string received_;
};

std::string RequestHead(const std::string& path, const std::string& headers) {
    return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" +
           "Content-Type: application/x-www-form-urlencoded\r\n" + headers + "\r\n";
}

std::string Chunked(const std::string& body) {
    std::string out;
    for (std::size_t at = 0; at < body.size(); at += 1000) {
        const std::string piece = body.substr(at, 1000);
        char size[16];
        std::snprintf(size, sizeof size, "%zx\r\n", piece.size());
        out += size + piece + "\r\n";
    }
    return out + "0\r\n\r\n";
}

// The process's other threads, by their kernel ids.
std::vector<int> OtherThreads() {
    std::vector<int> tids;
    for (const auto& entry : fs::directory_iterator("/proc/self/task")) {
        const int tid = std::atoi(entry.path().filename().c_str());
        if (tid != ::gettid()) tids.push_back(tid);
    }
    return tids;
}

// True while the thread waits in accept().
bool WaitsInAccept(int tid) {
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/syscall");
    long number = -1;
    if (!(in >> number)) return false;
#ifdef SYS_accept
    if (number == SYS_accept) return true;
#endif
    return number == SYS_accept4;
}

// True when the thread blocks the signal.
bool Blocks(int tid, int signal) {
    std::ifstream in("/proc/self/task/" + std::to_string(tid) + "/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("SigBlk:", 0) == 0)
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1) & 1) != 0;
    }
    return false;
}

std::atomic<int> gSignalsHandled{0};

class MemberServerLimitsTest : public testing::Test {
protected:
    void SetUp() override { dir_ = FreshDir(); }

    MemberServer::Options Options() const {
        MemberServer::Options o;
        o.dbPath = (dir_ / "member.db").string();
        return o;
    }
    MemberServer& Start(MemberServer::Options o) {
        server_.emplace(std::move(o));
        member::Account demo;
        demo.userid = "kim01";
        demo.password = "pw";
        EXPECT_TRUE(server_->AddAccount(demo));
        EXPECT_TRUE(server_->Start());
        return *server_;
    }
    HttpClient& Client() {
        if (!client_) {
            HttpClient::Options o;
            o.completionQueue = &queue_;
            o.timeout = 20s;
            o.caFile = caFile_;
            client_.emplace(o);
        }
        return *client_;
    }
    HttpResponse Post(const std::string& path, HttpForm form) {
        std::optional<HttpResponse> got;
        Client().Post(server_->BaseUrl() + path, std::move(form),
                      [&](const HttpResponse& r) { got = r; });
        while (!got && queue_.WaitForWork(30s)) queue_.Drain();
        EXPECT_TRUE(got.has_value()) << "no completion";
        return got.value_or(HttpResponse{});
    }
    // A valid member login; its HTTP status (0 when it was not answered).
    int Login() {
        HttpForm form;
        form.AddField("device", MemberServer::kDefaultDeviceToken)
            .AddField("h_userpass", member::PasswordDigest::Md5Hex("pw"))
            .AddField("userid", "kim01");
        const HttpResponse r = Post(MemberServer::kLoginPath, form);
        if (r.Succeeded()) {
            EXPECT_NE(r.body.find("\"code\":\"200\""), std::string::npos) << r.body;
        }
        return r.Completed() ? r.status : 0;
    }
    // Waits (spinning, never sleeping) until the server serves exactly `count` connections.
    bool OpenConnectionsReach(std::size_t count) {
        const auto end = std::chrono::steady_clock::now() + 10s;
        while (server_->OpenConnections() != count) {
            if (std::chrono::steady_clock::now() > end) return false;
            std::this_thread::yield();
        }
        return true;
    }

    fs::path dir_;
    std::string caFile_;
    platform::MainThreadQueue queue_;
    std::optional<MemberServer> server_;
    std::optional<HttpClient> client_;  // declared last: closes its connections first
};

TEST_F(MemberServerLimitsTest, BodyLimitHoldsForBodiesWithALengthAndForChunkedOnes) {
    MemberServer::Options o = Options();
    o.maxRequestBytes = 4096;
    MemberServer& server = Start(o);
    const std::string small = "userid=kim01&pad=" + std::string(3000, 'a');
    const std::string large = "userid=kim01&pad=" + std::string(64 * 1024, 'a');
    const struct {
        const char* label;
        std::string request;
        int status;
    } cases[] = {
        {"length, within", RequestHead(MemberServer::kLoginPath, "Content-Length: " +
                                       std::to_string(small.size()) + "\r\n") + small, 200},
        {"length, beyond", RequestHead(MemberServer::kLoginPath, "Content-Length: " +
                                       std::to_string(large.size()) + "\r\n") + large, 413},
        {"chunked, within",
         RequestHead(MemberServer::kLoginPath, "Transfer-Encoding: chunked\r\n") + Chunked(small), 200},
        {"chunked, beyond",
         RequestHead(MemberServer::kLoginPath, "Transfer-Encoding: chunked\r\n") + Chunked(large), 413},
    };
    std::size_t handled = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        RawConnection connection(server.Port());
        ASSERT_TRUE(connection.Connected());
        connection.Send(c.request);  // a refused body may be cut off by the server's close
        connection.ReadToClose();
        EXPECT_EQ(connection.Status(), c.status) << connection.Received().substr(0, 80);
        if (c.status == 200) ++handled;
        // Only what was handled is in the record.
        EXPECT_EQ(server.Requests(MemberServer::kLoginPath).size(), handled);
    }
}

TEST_F(MemberServerLimitsTest, RecordIsBoundedAndKeepsNoUnknownPath) {
    MemberServer::Options o = Options();
    o.maxRecordedRequestBytes = 1024;
    o.maxRecordedBytes = 8 * 1024;
    MemberServer& server = Start(o);

    // An unknown path is answered without being read or kept.
    HttpForm junk = HttpForm::Multipart();
    junk.AddFile("blob", "blob.bin", std::string(2 * 1024 * 1024, 'j'));
    EXPECT_EQ(Post("/_device/unknown.php", junk).status, 404);
    EXPECT_TRUE(server.Requests().empty());

    // A long value is cut in the record, not in its handling: the stored result has it whole.
    const std::string session = [&] {
        Login();
        return server.FindAccount("kim01")->sessIdx;
    }();
    HttpForm upload = HttpForm::Multipart();
    upload.AddField("userid", "kim01").AddField("sess_idx", session).AddField("mode", "VEK-Ace_EEG")
        .AddFile("t_file", "kim01_VEK-Ace_20240102031005.kvd", std::string(300 * 1024, 'k'));
    ASSERT_TRUE(Post(MemberServer::kUploadPath, upload).Succeeded());
    const auto recorded = server.Requests(MemberServer::kUploadPath);
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_TRUE(recorded[0].cut);
    EXPECT_EQ(recorded[0].Value("userid"), "kim01");
    EXPECT_LT(recorded[0].Value("t_file").size(), 1024u);
    ASSERT_EQ(server.Results().size(), 1u);
    EXPECT_EQ(server.Results()[0].Value("t_file").size(), 300u * 1024u);

    // Many long requests: the record keeps the newest within its bytes.
    for (int i = 0; i < 40; ++i) {
        HttpForm form;
        form.AddField("page", std::to_string(i)).AddField("pad", std::string(10 * 1024, 'p'));
        ASSERT_TRUE(Post(MemberServer::kLeaderboardPath, form).Succeeded());
    }
    const auto kept = server.Requests();
    std::size_t bytes = 0;
    for (const auto& r : kept) {
        for (const auto& f : r.fields) bytes += f.name.size() + f.value.size();
    }
    EXPECT_LE(bytes, 8u * 1024u);
    EXPECT_LT(kept.size(), 40u);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().Value("page"), "39");
}

TEST_F(MemberServerLimitsTest, StalledClientsHoldOnlyTheirOwnConnectionsUpToTheCap) {
    MemberServer::Options o = Options();
    // Time-outs far away: what keeps the login answered here is that no stalled client holds
    // another's worker, and the cap.
    o.connections.readTimeout = 60s;
    o.connections.requestTimeout = 60s;
    o.connections.maxConnections = 21;
    MemberServer& server = Start(o);

    std::vector<std::unique_ptr<RawConnection>> stalled;
    for (int i = 0; i < 20; ++i) {
        stalled.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(stalled.back()->Send("POST /_device/login_check.php HTTP/1.1\r\nHost: x\r\n"));
    }
    ASSERT_TRUE(OpenConnectionsReach(20));
    EXPECT_EQ(Login(), 200);
    for (auto& c : stalled) EXPECT_FALSE(c->ClosedWithin(0ms)) << "a stalled client was cut";

    // The 21st connection fills the cap; the 22nd is answered 503 and closed at once.
    ASSERT_TRUE(OpenConnectionsReach(20));
    stalled.push_back(std::make_unique<RawConnection>(server.Port()));
    ASSERT_TRUE(OpenConnectionsReach(21));
    RawConnection refused(server.Port());
    refused.ReadToClose();
    EXPECT_EQ(refused.Status(), 503);
    EXPECT_NE(Login(), 200);

    // A client that goes away frees its place.
    stalled.back()->HalfClose();
    stalled.back()->ReadToClose();
    ASSERT_TRUE(OpenConnectionsReach(20));
    EXPECT_EQ(Login(), 200);
}

// A signal for the process, from a handler installed without SA_RESTART (as libFuzzer's timer
// is), interrupts the wait of whichever thread takes it; here that can only be the server's
// thread waiting in accept(). The server goes on accepting.
TEST_F(MemberServerLimitsTest, SignalTakenByTheAcceptingThreadLeavesTheServerServing) {
    struct sigaction action {};
    struct sigaction previous {};
    action.sa_handler = [](int) { ++gSignalsHandled; };
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(::sigaction(SIGUSR1, &action, &previous), 0);
    gSignalsHandled = 0;
    MemberServer& server = Start(Options());
    const auto end = std::chrono::steady_clock::now() + 10s;
    const auto accepting = [] {
        for (int tid : OtherThreads())
            if (WaitsInAccept(tid)) return true;
        return false;
    };
    while (!accepting() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    ASSERT_TRUE(accepting()) << "no thread waits for connections";

    // This thread does not take it: only the server's threads can.
    sigset_t usr1;
    sigemptyset(&usr1);
    sigaddset(&usr1, SIGUSR1);
    sigset_t mask;
    ::pthread_sigmask(SIG_BLOCK, &usr1, &mask);
    ::kill(::getpid(), SIGUSR1);
    // Handled, or pending for want of a thread that takes it.
    const auto settled = [&] {
        if (gSignalsHandled > 0) return true;
        sigset_t pending;
        ::sigpending(&pending);
        if (!sigismember(&pending, SIGUSR1)) return false;
        for (int tid : OtherThreads())
            if (!Blocks(tid, SIGUSR1)) return false;
        return true;
    };
    while (!settled() && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    EXPECT_TRUE(settled());

    for (int i = 0; i < 3; ++i) {
        HttpForm form;
        form.AddField("page", "1").AddField("userid", "kim01");
        EXPECT_EQ(Post(MemberServer::kLeaderboardPath, form).status, 200) << "request " << i;
    }

    const timespec now{0, 0};
    while (::sigtimedwait(&usr1, nullptr, &now) == SIGUSR1) {
    }
    ::pthread_sigmask(SIG_SETMASK, &mask, nullptr);
    ::sigaction(SIGUSR1, &previous, nullptr);
    EXPECT_TRUE(server.Running());
}

TEST_F(MemberServerLimitsTest, DrippingAndSilentClientsAreCutByTheTimeOuts) {
    MemberServer::Options o = Options();
    o.connections.readTimeout = 250ms;
    o.connections.requestTimeout = 750ms;
    o.connections.maxConnections = 5;
    MemberServer& server = Start(o);
    platform::LogCapture log;

    // Four clients send a header line more often than the read time-out, the fifth stops in the
    // middle of its request line: together they fill the cap.
    std::vector<std::unique_ptr<RawConnection>> drippers;
    for (int i = 0; i < 4; ++i) {
        drippers.push_back(std::make_unique<RawConnection>(server.Port()));
        ASSERT_TRUE(drippers.back()->Send("POST /_device/login_check.php HTTP/1.1\r\n"));
    }
    RawConnection silent(server.Port());
    ASSERT_TRUE(silent.Send("POST /_dev"));
    ASSERT_TRUE(OpenConnectionsReach(5));
    EXPECT_NE(Login(), 200);

    // Drip until the server has cut every one (the wait between lines is the drip's own pace).
    std::vector<RawConnection*> all{&silent};
    for (auto& d : drippers) all.push_back(d.get());
    bool allClosed = false;
    for (int round = 0; round < 400 && !allClosed; ++round) {
        allClosed = silent.ClosedWithin(0ms);
        for (auto& d : drippers) {
            if (d->ClosedWithin(0ms)) continue;
            allClosed = false;
            d->Send("X-Drip: " + std::to_string(round) + "\r\n");
        }
        if (!allClosed) RawConnection::WaitForAny(all, 50ms);
    }
    EXPECT_TRUE(allClosed) << "a slow client still holds the server";
    EXPECT_TRUE(log.Contains("did not arrive in time"));
    ASSERT_TRUE(OpenConnectionsReach(0));
    EXPECT_EQ(Login(), 200);
}

TEST_F(MemberServerLimitsTest, SilentClientsCannotHoldTheTlsHandshake) {
    const std::string cert = (dir_ / "cert.pem").string();
    const std::string key = (dir_ / "key.pem").string();
    std::string error;
    ASSERT_TRUE(member::SelfSignedCertificate::Write(cert, key, &error)) << error;
    caFile_ = cert;
    MemberServer::Options o = Options();
    o.tlsCertFile = cert;
    o.tlsKeyFile = key;
    o.connections.readTimeout = 250ms;
    o.connections.requestTimeout = 750ms;
    o.connections.maxConnections = 3;
    MemberServer& server = Start(o);

    std::vector<std::unique_ptr<RawConnection>> silent;
    for (int i = 0; i < 3; ++i) silent.push_back(std::make_unique<RawConnection>(server.Port()));
    ASSERT_TRUE(OpenConnectionsReach(3));
    EXPECT_NE(Login(), 200);
    for (auto& c : silent) {
        c->ReadToClose();
        EXPECT_TRUE(c->ClosedWithin(0ms)) << "a silent client holds a handshake";
    }
    ASSERT_TRUE(OpenConnectionsReach(0));
    EXPECT_EQ(Login(), 200);
    Client().Shutdown();
}

TEST_F(MemberServerLimitsTest, StopDoesNotWaitForSlowClients) {
    MemberServer::Options o = Options();
    o.connections.readTimeout = 600s;
    o.connections.requestTimeout = 600s;
    MemberServer& server = Start(o);
    RawConnection stalled(server.Port());
    ASSERT_TRUE(stalled.Send("POST /_device/login_check.php HTTP/1.1\r\n"));
    ASSERT_TRUE(OpenConnectionsReach(1));
    server.Stop();  // would hang here for ten minutes if it waited
    EXPECT_FALSE(server.Running());
    EXPECT_TRUE(stalled.ClosedWithin(10s));
}

TEST_F(MemberServerLimitsTest, TextFromTheNetworkReachesTheLogWithItsControlsVisible) {
    MemberServer& server = Start(Options());
    platform::LogCapture log;
    // A path that would set a terminal's title and clear its screen.
    EXPECT_EQ(Post("/%1B%5D0%3Bpwned%07%1B%5B2J", HttpForm()).status, 404);
    RawConnection raw(server.Port());
    raw.Send("POST /\x1b[31mred\x9b\xe2\x80\xae HTTP/1.1\r\nHost: x\r\nContent-Length: 0\r\n\r\n");
    raw.ReadToClose();
    const std::string text = log.AllText();
    EXPECT_TRUE(log.Contains("POST /\\x1b]0;pwned\\x07\\x1b[2J -> 404")) << text;
    for (const char c : text) {
        EXPECT_FALSE((static_cast<unsigned char>(c) < 0x20 && c != '\n') || c == 0x7F)
            << "control byte " << static_cast<int>(c) << " in the log";
    }
    EXPECT_EQ(text.find("\xe2\x80\xae"), std::string::npos);

    const struct {
        std::string in;
        std::string out;
    } cases[] = {
        {"plain /path?a=1", "plain /path?a=1"},
        {"tab\tnl\ncr\r", "tab\\x09nl\\x0acr\\x0d"},
        {"del\x7f back\\slash", "del\\x7f back\\\\slash"},
        {"c1 \xc2\x9b" "2J", "c1 \\u009b2J"},
        {"bidi \xe2\x80\xae" "cba", "bidi \\u202ecba"},
        {"bad \xff\xc3", "bad \\xff\\xc3"},
        {"한글 ü", "한글 ü"},
    };
    for (const auto& c : cases) EXPECT_EQ(member::LogText::Visible(c.in), c.out) << c.out;
    EXPECT_EQ(member::LogText::Visible(std::string(300, 'a'), 10), "aaaaaaaaaa... (300 bytes)");
}

}  // namespace
