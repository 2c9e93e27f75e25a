// The HTTP client against the real loopback member server.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <thread>

#include "member-server/MemberServer.h"
#include "member-server/SelfSignedCertificate.h"
#include "platform/engine/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/time/MainThreadQueue.h"

namespace fs = std::filesystem;
using member::MemberServer;
using member::ScriptedReply;
using platform::HttpClient;
using platform::HttpForm;
using platform::HttpResponse;
using namespace std::chrono_literals;

namespace {

fs::path FreshDir() {
    const char* root = std::getenv("NT_TEST_TMP");
    const auto* test = testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::path(root != nullptr ? root : fs::temp_directory_path().string()) / "net" /
                   (std::string(test->test_suite_name()) + "." + test->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

struct Cert {
    std::string cert;
    std::string key;
};

Cert MakeCert(const fs::path& dir, const std::string& name,
              const std::string& altNames = member::SelfSignedCertificate::kLoopbackNames) {
    Cert c{(dir / (name + ".pem")).string(), (dir / (name + ".key")).string()};
    std::string error;
    EXPECT_TRUE(member::SelfSignedCertificate::Write(c.cert, c.key, &error, altNames)) << error;
    return c;
}

class HttpClientTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = FreshDir();
        server_.emplace(Options());
        ASSERT_TRUE(server_->Start());
        client_.emplace(ClientOptions());
    }

    MemberServer::Options Options() const {
        MemberServer::Options o;
        o.dbPath = (dir_ / "member.db").string();
        return o;
    }
    HttpClient::Options ClientOptions(std::chrono::milliseconds timeout = 20s) {
        HttpClient::Options o;
        o.completionQueue = &queue_;
        o.timeout = timeout;
        return o;
    }

    // Posts and drains the test's queue until the completion has run on this thread.
    HttpResponse PostAndWait(HttpClient& client, const std::string& url, HttpForm form) {
        std::optional<HttpResponse> got;
        std::thread::id ranOn;
        client.Post(url, std::move(form), [&](const HttpResponse& r) {
            got = r;
            ranOn = std::this_thread::get_id();
        });
        while (!got && queue_.WaitForWork(30s)) queue_.Drain();
        EXPECT_TRUE(got.has_value()) << "no completion";
        EXPECT_EQ(ranOn, std::this_thread::get_id());
        return got.value_or(HttpResponse{});
    }
    HttpResponse PostAndWait(const std::string& url, HttpForm form) {
        return PostAndWait(*client_, url, std::move(form));
    }
    std::string Url(const char* path = MemberServer::kLeaderboardPath) const {
        return server_->BaseUrl() + path;
    }

    fs::path dir_;
    platform::MainThreadQueue queue_;
    std::optional<MemberServer> server_;
    std::optional<HttpClient> client_;  // declared last: closes its connections first
};

std::string Repeat(const std::string& unit, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += unit;
    return out;
}

TEST_F(HttpClientTest, FormGoesMultipartOnlyWhenAValueExceeds256Characters) {
    struct Case {
        const char* label;
        std::string value;
        bool multipart;
    } cases[] = {
        {"256 ascii", Repeat("a", 256), false},
        {"257 ascii", Repeat("a", 257), true},
        {"256 hangul (768 bytes)", Repeat("한", 256), false},
        {"257 hangul", Repeat("한", 257), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        server_->ClearRequests();
        HttpForm form;
        form.AddField("first", "1").AddField("long", c.value).AddField("last", "z");
        EXPECT_EQ(form.WireEncoding() == HttpForm::Encoding::Multipart, c.multipart);
        const HttpResponse r = PostAndWait(Url(), form);
        EXPECT_TRUE(r.Succeeded()) << r.error;
        const auto requests = server_->Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].multipart, c.multipart);
        EXPECT_EQ(requests[0].Names(), (std::vector<std::string>{"first", "long", "last"}));
        EXPECT_EQ(requests[0].Value("long"), c.value);
    }
}

TEST_F(HttpClientTest, UrlEncodedValuesArriveExactlyInOrder) {
    HttpForm form;
    form.AddField("a&b", "x=y&z").AddField("plus", "1+1 = 2").AddField("empty", "")
        .AddField("utf8", "홍길동 ü %41").AddField("a&b", "second");
    const HttpResponse r = PostAndWait(Url(), form);
    ASSERT_TRUE(r.Succeeded()) << r.error;
    const auto request = server_->Requests().at(0);
    EXPECT_FALSE(request.multipart);
    ASSERT_EQ(request.fields.size(), 5u);
    const std::pair<std::string, std::string> expected[] = {
        {"a&b", "x=y&z"}, {"plus", "1+1 = 2"}, {"empty", ""}, {"utf8", "홍길동 ü %41"},
        {"a&b", "second"}};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(request.fields[i].name, expected[i].first);
        EXPECT_EQ(request.fields[i].value, expected[i].second);
        EXPECT_FALSE(request.fields[i].isFile);
    }
}

TEST_F(HttpClientTest, MultipartPartsKeepTheirOrderTextAndFileBytes) {
    std::string bytes(2 * 1024 * 1024 + 3, '\0');  // over a megabyte, binary, with boundaries
    std::mt19937 random(7);
    for (auto& b : bytes) b = static_cast<char>(random() & 0xFF);
    bytes.replace(100, 8, "\r\n--\r\n\0x", 8);

    HttpForm form = HttpForm::Multipart();
    form.AddField("yn_game", "n")
        .AddField("이름", "홍길동 ü")
        .AddFile("t_file", "demo_VEK-Ace_20240102030405.kvd", bytes)
        .AddField("after", "")
        .AddField("yn_game", "y");
    EXPECT_EQ(form.WireEncoding(), HttpForm::Encoding::Multipart);
    const HttpResponse r = PostAndWait(Url(MemberServer::kUploadPath), form);
    ASSERT_TRUE(r.Succeeded()) << r.error;

    const auto request = server_->Requests().at(0);
    EXPECT_TRUE(request.multipart);
    EXPECT_EQ(request.Names(),
              (std::vector<std::string>{"yn_game", "이름", "t_file", "after", "yn_game"}));
    EXPECT_EQ(request.fields[1].value, "홍길동 ü");
    EXPECT_EQ(request.fields[1].contentType, "text/plain; charset=utf-8");
    const auto& file = request.fields[2];
    EXPECT_TRUE(file.isFile);
    EXPECT_EQ(file.fileName, "demo_VEK-Ace_20240102030405.kvd");
    EXPECT_EQ(file.contentType, "application/octet-stream");
    EXPECT_TRUE(file.value == bytes) << "file bytes differ (" << file.value.size() << " of "
                                     << bytes.size() << ")";
    EXPECT_EQ(request.fields[3].value, "");
    EXPECT_EQ(request.fields[4].value, "y");
}

TEST_F(HttpClientTest, CompletionWaitsInTheQueueUntilTheCallingThreadDrainsIt) {
    bool called = false;
    std::thread::id ranOn;
    client_->Post(Url(), HttpForm().AddField("page", "1"), [&](const HttpResponse& r) {
        called = true;
        ranOn = std::this_thread::get_id();
        EXPECT_EQ(r.status, 200);
        EXPECT_NE(r.body.find("rank_list"), std::string::npos);
    });
    ASSERT_TRUE(queue_.WaitForWork(30s));
    EXPECT_FALSE(called) << "completion ran outside the queue";
    EXPECT_EQ(queue_.Drain(), 1);
    EXPECT_TRUE(called);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    // The worker takes the request off the count just after queueing its completion.
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (client_->InFlight() > 0 && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    EXPECT_EQ(client_->InFlight(), 0u);
}

// A caller that holds its clock while a request is in flight must find the completion queued
// once the count has dropped; else it moves on and the reply lands a step later.
TEST_F(HttpClientTest, ARequestLeavesTheInFlightCountOnlyOnceItsCompletionIsQueued) {
    int missed = 0;
    for (int i = 0; i < 200; ++i) {
        bool called = false;
        client_->Post(Url(), HttpForm().AddField("page", "1"), [&](const HttpResponse&) { called = true; });
        while (client_->InFlight() > 0) {
        }
        if (queue_.Empty()) ++missed;
        while (!called && queue_.WaitForWork(30s)) queue_.Drain();
        ASSERT_TRUE(called);
    }
    EXPECT_EQ(missed, 0);
}

TEST_F(HttpClientTest, ASlowReplyDoesNotHoldBackALaterOne) {
    server_->Script(MemberServer::kLoginPath, ScriptedReply::Delay(10min));
    std::vector<std::string> done;
    client_->Post(Url(MemberServer::kLoginPath), HttpForm(),
                  [&](const HttpResponse&) { done.push_back("slow"); });
    client_->Post(Url(), HttpForm(), [&](const HttpResponse&) { done.push_back("fast"); });
    while (done.empty() && queue_.WaitForWork(30s)) queue_.Drain();
    EXPECT_EQ(done, (std::vector<std::string>{"fast"}));
    const auto end = std::chrono::steady_clock::now() + 5s;
    while (client_->InFlight() > 1 && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    EXPECT_EQ(client_->InFlight(), 1u);
}

TEST_F(HttpClientTest, TlsWithATrustedCertificateVerifiesPeerAndHost) {
    const Cert trusted = MakeCert(dir_, "trusted");
    const Cert other = MakeCert(dir_, "other");
    const Cert wrongHost = MakeCert(dir_, "wronghost", "DNS:members.example");
    auto tlsServer = [&](const Cert& c) {
        MemberServer::Options o = Options();
        o.dbPath = (dir_ / "tls.db").string();
        o.tlsCertFile = c.cert;
        o.tlsKeyFile = c.key;
        return o;
    };
    struct Case {
        const char* label;
        const Cert& served;
        std::string caFile;
        bool ok;
    } cases[] = {
        {"trusted", trusted, trusted.cert, true},
        {"another certificate trusted", trusted, other.cert, false},
        {"system trust store only", trusted, "", false},
        {"trusted but for another host", wrongHost, wrongHost.cert, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        MemberServer server(tlsServer(c.served));
        ASSERT_TRUE(server.Start());
        ASSERT_EQ(server.BaseUrl().rfind("https://127.0.0.1:", 0), 0u);
        HttpClient::Options o = ClientOptions();
        o.caFile = c.caFile;
        HttpClient client(o);
        const HttpResponse r =
            PostAndWait(client, server.BaseUrl() + MemberServer::kLeaderboardPath, HttpForm());
        EXPECT_EQ(r.Succeeded(), c.ok) << r.error;
        if (!c.ok) {
            EXPECT_FALSE(r.error.empty());
            EXPECT_EQ(r.status, 0);
            EXPECT_TRUE(r.body.empty());
        }
        client.Shutdown();
    }
}

TEST_F(HttpClientTest, TransportFailuresGiveErrorCompletions) {
    // A port where nothing listens any more.
    MemberServer gone(Options());
    ASSERT_TRUE(gone.Start());
    const std::string goneUrl = gone.BaseUrl() + MemberServer::kLoginPath;
    gone.Stop();

    server_->Script(MemberServer::kUploadPath, ScriptedReply::Drop());
    server_->Script(MemberServer::kLevelUpdatePath, ScriptedReply::Delay(10min));
    HttpClient quick(ClientOptions(300ms));
    HttpClient::Options tiny = ClientOptions();
    tiny.maxReplyBytes = 16;
    HttpClient small(tiny);

    struct Case {
        const char* label;
        HttpClient& client;
        std::string url;
        const char* errorFragment;
    } cases[] = {
        {"connection refused", *client_, goneUrl, ""},
        {"connection dropped mid-reply", *client_, Url(MemberServer::kUploadPath), ""},
        {"time-out", quick, Url(MemberServer::kLevelUpdatePath), "timed out"},
        {"reply too large", small, Url(), "larger than 16 bytes"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const HttpResponse r = PostAndWait(c.client, c.url, HttpForm().AddField("userid", "u"));
        EXPECT_FALSE(r.Completed());
        EXPECT_NE(r.error.find(c.errorFragment), std::string::npos) << r.error;
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.body.empty());
    }
    // The drop was scripted once: the next upload is answered.
    EXPECT_TRUE(PostAndWait(Url(MemberServer::kUploadPath), HttpForm()).Succeeded());
    quick.Shutdown();
    small.Shutdown();
}

TEST_F(HttpClientTest, LogNamesMethodPathAndOutcomeButNoBodyQueryOrCredentials) {
    platform::LogCapture log;
    HttpForm login;
    login.AddField("h_userpass", "5f4dcc3b5aa765d61d8327deb882cf99").AddField("pw", "hunter2");
    PostAndWait(server_->BaseUrl() + "/_device/login_check.php?sid=querysecret", login);
    HttpForm upload = HttpForm::Multipart();
    upload.AddField("mental", "bodysecret").AddFile("t_file", "f.kvd", "filesecret");
    PostAndWait(Url(MemberServer::kUploadPath), upload);
    server_->Script(MemberServer::kLeaderboardPath, ScriptedReply::Drop());
    PostAndWait("http://user:credsecret@127.0.0.1:" + std::to_string(server_->Port()) +
                    MemberServer::kLeaderboardPath,
                HttpForm().AddField("userid", "dropsecret"));

    const std::string text = log.AllText();
    for (const char* secret : {"5f4dcc3b5aa765d61d8327deb882cf99", "hunter2", "querysecret",
                               "bodysecret", "filesecret", "credsecret", "dropsecret"}) {
        EXPECT_EQ(text.find(secret), std::string::npos) << secret << " in log:\n" << text;
    }
    EXPECT_TRUE(log.Contains("HTTP POST " + server_->BaseUrl() + "/_device/login_check.php -> 200"))
        << text;
    EXPECT_TRUE(log.Contains("HTTP POST " + Url() + " failed: ")) << text;
}

TEST_F(HttpClientTest, ShutdownAbandonsRunningRequestsAndRefusesNewOnes) {
    server_->Script(MemberServer::kLoginPath, ScriptedReply::Delay(10min));
    client_->Post(Url(MemberServer::kLoginPath), HttpForm(),
                  [](const HttpResponse&) { ADD_FAILURE() << "abandoned request completed"; });
    client_->Shutdown();
    EXPECT_EQ(client_->InFlight(), 0u);
    queue_.Drain();

    std::optional<HttpResponse> late;
    client_->Post(Url(), HttpForm(), [&](const HttpResponse& r) { late = r; });
    EXPECT_EQ(queue_.Drain(), 1);
    ASSERT_TRUE(late.has_value());
    EXPECT_FALSE(late->Completed());
}

}  // namespace
