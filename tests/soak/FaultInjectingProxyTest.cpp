// The soak's faulty front of the member server: each fault is what it says (and reaches the
// server or not, as drawn), late answers wait for the caller's clock, and a seed draws the same
// faults again.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "member-server/MemberServer.h"
#include "platform/crypto/Md5.h"
#include "platform/json/Json.h"
#include "platform/net/HttpClient.h"
#include "platform/time/MainThreadQueue.h"
#include "support/FaultInjectingProxy.h"
#include "support/TestFolder.h"

namespace fs = std::filesystem;
using Fault = FaultInjectingProxy::Fault;
using member::MemberServer;
using platform::HttpClient;
using platform::HttpForm;
using platform::HttpResponse;
using namespace std::chrono_literals;

namespace {

// A request goes from the client through a front to a local member server, and its answer comes
// back by way of queue_. Each test makes its own fronts, so that the options and the draws begin
// afresh.
class FaultInjectingProxyTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = FreshTestFolder("proxy");
        MemberServer::Options o;
        o.dbPath = (dir_ / "member.db").string();
        server_.emplace(o);
        ASSERT_TRUE(server_->Start());
        ASSERT_TRUE(server_->SeedDemoAccount());
        HttpClient::Options c;
        // Answers are handed over through this queue, so a callback runs when the test drains it
        // and needs no lock.
        c.completionQueue = &queue_;
        c.timeout = 20s;
        client_.emplace(c);
    }
    // The client goes first, so nothing is still asking when the server stops; the folder goes
    // last, once the server has let go of its database.
    void TearDown() override {
        client_.reset();
        server_.reset();
        fs::remove_all(dir_);
    }

    // A front that meets every request with this fault (none: all pass).
    FaultInjectingProxy::Options Only(std::optional<Fault> fault, double afterServer, std::uint32_t seed = 7) {
        FaultInjectingProxy::Options o;
        o.backendUrl = server_->BaseUrl();
        o.seed = seed;
        o.afterServer = afterServer;
        // The shares are chances, so the comparisons set them to 1 for the wanted fault and 0 for
        // the others. An empty optional equals no fault, which leaves them all at 0.
        o.slow = fault == Fault::Slow;
        o.junk = fault == Fault::Junk;
        o.serverError = fault == Fault::ServerError;
        o.drop = fault == Fault::Drop;
        return o;
    }

    static HttpForm Login() {
        HttpForm form;
        form.AddField("device", MemberServer::kDefaultDeviceToken)
            .AddField("h_userpass", platform::Md5::Hex("demo1234"))
            .AddField("userid", "demo");
        return form;
    }

    // The callback writes through a reference, so the caller's optional has to live until the
    // answer has come.
    void Send(FaultInjectingProxy& front, std::optional<HttpResponse>& got) {
        client_->Post(front.BaseUrl() + MemberServer::kLoginPath, Login(), [&](const HttpResponse& r) { got = r; });
    }
    HttpResponse SendAndWait(FaultInjectingProxy& front) {
        std::optional<HttpResponse> got;
        // The 30 s wait below is longer than the client's own 20 s timeout, so even a request that
        // is never answered reports back before the loop gives up.
        Send(front, got);
        while (!got && queue_.WaitForWork(30s)) queue_.Drain();
        EXPECT_TRUE(got.has_value());
        // EXPECT_TRUE does not leave the function, so a missing answer is replaced by an empty
        // response instead of being read.
        return got.value_or(HttpResponse{});
    }
    // Counts what got through to the server itself, which tells a fault before the server from one
    // after it.
    std::size_t ServerSaw() const { return server_->Requests(MemberServer::kLoginPath).size(); }

    fs::path dir_;
    platform::MainThreadQueue queue_;
    std::optional<MemberServer> server_;
    std::optional<HttpClient> client_;
};

TEST_F(FaultInjectingProxyTest, EachFaultIsWhatItSaysBeforeOrAfterTheServer) {
    // An answer the app can take: the server's own, with its session.
    auto readable = [](const HttpResponse& r) {
        // Parsing without exceptions turns junk into a value that is not an object, so the check
        // answers false instead of throwing. The tests run left to right, and app_data is looked
        // into only once it is known to be there.
        const auto j = platform::Json::parse(r.body, nullptr, false);
        return r.Succeeded() && j.is_object() && j.contains("app_data") && j["app_data"].contains("sess_idx");
    };
    {
        FaultInjectingProxy front(Only(std::nullopt, 0));
        ASSERT_TRUE(front.Start());
        EXPECT_TRUE(readable(SendAndWait(front)));
        EXPECT_EQ(ServerSaw(), 1u);
    }
    for (const Fault fault : {Fault::Junk, Fault::ServerError, Fault::Drop}) {
        // With 0 the fault strikes before the server, which then sees none of the 8 requests; with
        // 1 the server handles all 8 and the answer is spoilt on its way back.
        for (const double after : {0.0, 1.0}) {
            // One server stands behind all the fronts here, so its list is emptied before each
            // round of 8.
            server_->ClearRequests();
            FaultInjectingProxy front(Only(fault, after));
            ASSERT_TRUE(front.Start());
            for (int i = 0; i < 8; ++i) {  // through the fault's variants
                const HttpResponse r = SendAndWait(front);
                const char* name = FaultInjectingProxy::FaultName(fault);
                EXPECT_FALSE(readable(r)) << name << " " << r.status << " " << r.body;
                if (fault == Fault::ServerError) {
                    EXPECT_EQ(r.status, 500);
                }
                if (fault == Fault::Drop) {
                    EXPECT_FALSE(r.Completed()) << r.status << " " << r.body;
                }
            }
            EXPECT_EQ(ServerSaw(), after > 0 ? 8u : 0u) << FaultInjectingProxy::FaultName(fault);
            EXPECT_EQ(front.Total().faults[static_cast<std::size_t>(fault)], 8);
            EXPECT_EQ(front.Total().afterServer, after > 0 ? 8 : 0);
        }
    }
}

TEST_F(FaultInjectingProxyTest, ALateAnswerWaitsForTheCallersClockAfterTheServerHandledIt) {
    FaultInjectingProxy::Options o = Only(Fault::Slow, 0);
    o.longShare = 0;
    // Equal bounds make the delay exactly 30 s, and with no long share the due time can be
    // computed.
    o.shortDelayMin = o.shortDelayMax = 30;
    FaultInjectingProxy front(o);
    ASSERT_TRUE(front.Start());
    std::optional<HttpResponse> got;
    Send(front, got);
    // The request travels in wall time while the front's clock stands still, so this wait is
    // measured on the steady clock and bounded.
    const auto end = std::chrono::steady_clock::now() + 10s;
    while (front.Holding() == 0 && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    ASSERT_EQ(front.Holding(), 1u);
    EXPECT_EQ(ServerSaw(), 1u);
    front.Tick(100.0);  // arrived at 100: due at 130
    front.Tick(129.9);
    // Nothing may come out 0.1 s too early; the short wall wait gives a wrongly released answer
    // the time to show itself.
    EXPECT_FALSE(queue_.WaitForWork(50ms));
    EXPECT_EQ(front.Holding(), 1u);
    front.Tick(130.0);
    EXPECT_EQ(front.Holding(), 0u);
    while (!got && queue_.WaitForWork(30s)) queue_.Drain();
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->status, 200);
    EXPECT_NE(got->body.find("sess_idx"), std::string::npos);
}

TEST_F(FaultInjectingProxyTest, TheSameSeedDrawsTheSameFaults) {
    auto draw = [&](std::uint32_t seed) {
        FaultInjectingProxy::Options o;
        o.backendUrl = server_->BaseUrl();
        o.seed = seed;
        o.slow = 0;  // nothing held: every answer comes at once
        o.junk = o.serverError = o.drop = 0.2;
        // A new front for each call, so the draws start from the seed and not from where the last
        // call ended.
        FaultInjectingProxy front(o);
        EXPECT_TRUE(front.Start());
        // One request at a time: each waits for its answer, so the order of the draws does not
        // hang on threads.
        for (int i = 0; i < 30; ++i) SendAndWait(front);
        return front.Drawn(MemberServer::kLoginPath);
    };
    const auto first = draw(11);
    EXPECT_EQ(first.size(), 30u);
    EXPECT_EQ(draw(11), first);
    // Thirty draws are enough to make an equal run from another seed very unlikely.
    EXPECT_NE(draw(12), first);
}

}  // namespace
