// The leaderboard query and the protocol report against the loopback member server: the rows
// the server computes from its stored results, the reading of the reply into the player record
// and its event, and the language code of the protocol report.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/BasicObject.h"
#include "core/PlayerInfo.h"
#include "core/Rankinfo.h"
#include "member-server/MemberServer.h"
#include "member-server/ScriptedReply.h"
#include "server/ServerConnectManager.h"
#include "session/UploadFixture.h"

using member::MemberServer;
using member::ScriptedReply;

namespace {

// Each test drives a real client request through a running server and then checks three places:
// the request the server recorded, the static state the client filled in, and the log. SetUp hooks
// a counter onto the static leaderboard event, so a test can tell a reply that was accepted from
// one that was only received. AskLeaderboard sends a query and returns once its reply is handled,
// after which Rows and MyRank can be read. Replies are either computed by the server from its
// accounts and results or scripted for one path. PlayerInfo is a singleton, so what one reply
// leaves behind is still there when the next arrives.
class ServerRequestsTest : public UploadFixture {
protected:
    void SetUp() override {
        UploadFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked here before going on.
        if (HasFatalFailure()) return;
        eventId = ServerConnectManager::_LeaderBoard_Response_evt.Subscribe([this] { ++events; });
    }

    // Asks for the first page of 20 and waits until the reply has been handled.
    void AskLeaderboard(const std::string& userid = "demo") {
        // Both counts are taken before the request goes out; read afterwards, they could already
        // include this request or its reply, and the waits below would then run out.
        const std::size_t before = server->Requests(MemberServer::kLeaderboardPath).size();
        const int handled = log.Count("leaderboard reply");
        client().LeaderBoard_PostRequest("1", "20", userid);
        ASSERT_TRUE(server->WaitForRequests(MemberServer::kLeaderboardPath, before + 1));
        // The request reaching the server does not mean the client has read the answer, so the log
        // entry is awaited as well.
        ASSERT_TRUE(WaitFor([&] { return log.Count("leaderboard reply") > handled; }));
    }
    static std::vector<Rankinfo> Rows() {
        const auto& list = PlayerInfo::Instance()->RankList;
        // A missing list and an empty one both come back as no rows.
        return list ? *list : std::vector<Rankinfo>{};
    }

    int events = 0;
    platform::Event<>::Id eventId = 0;
};

}  // namespace

TEST_F(ServerRequestsTest, TheLeaderboardRowsComeFromTheServersStoredResults) {
    SignIn();
    AskLeaderboard();
    const auto requests = server->Requests(MemberServer::kLeaderboardPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].multipart);
    // Comparing the whole vector fixes the order of the fields and rules out extra ones; "sort" is
    // added by the client, as the caller passes only three values.
    EXPECT_EQ(requests[0].Names(), (std::vector<std::string>{"page", "scale", "userid", "sort"}));
    EXPECT_EQ(requests[0].Value("page"), "1");
    EXPECT_EQ(requests[0].Value("scale"), "20");
    EXPECT_EQ(requests[0].Value("userid"), "demo");
    EXPECT_EQ(requests[0].Value("sort"), "score||DESC");
    EXPECT_TRUE(log.Contains("1 _ 20 _ demo"));
    // The seeded sums: Mina 1250, Joon 880, Demo 420, Alex 150.
    EXPECT_EQ(Rows(), (std::vector<Rankinfo>{{1, 12, "Mina", "Demo Centre"},
                                             {2, 8, "Joon", "Demo Centre"},
                                             {3, 4, "Demo", "Demo Centre"},
                                             {4, 1, "Alex", "Demo Centre"}}));
    EXPECT_EQ(PlayerInfo::Instance()->MyRank, "3");
    EXPECT_EQ(events, 1);

    // A five-minute training of 2.5 a second adds 747 to the demo member's sum: 1167.
    TestTrainSceneManager* m = OpenTrainScene(kArchery);
    ASSERT_TRUE(m);
    ASSERT_TRUE(Press("StartButton"));
    // Slightly more than the 300 seconds of the training, so that it ends by itself and uploads.
    RunFor(300.6);
    // The result has to be on the server before the second query, since the rows are computed from
    // what is stored.
    ASSERT_TRUE(ServerGotUploads(1));
    ASSERT_TRUE(WaitFor([] { return Shown("MsgPopup1"); }));
    ASSERT_EQ(server->Results().size(), 1u);
    AskLeaderboard();
    // 1167 gives level 11 and lies between 1250 and 880, so Demo passes Joon but not Mina.
    EXPECT_EQ(Rows(), (std::vector<Rankinfo>{{1, 12, "Mina", "Demo Centre"},
                                             {2, 11, "Demo", "Demo Centre"},
                                             {3, 8, "Joon", "Demo Centre"},
                                             {4, 1, "Alex", "Demo Centre"}}));
    EXPECT_EQ(PlayerInfo::Instance()->MyRank, "2");
    EXPECT_EQ(events, 2);
}

TEST_F(ServerRequestsTest, SumsBeyond32BitsAndRowsThatCannotBePlacedKeepEveryRow) {
    // A member whose sum no longer fits 32 bits empties nobody's leaderboard.
    member::Account big;
    big.userid = "big01";
    big.password = "unused";
    big.username = "Big";
    big.centerName = "North";
    // Above 2147483647, the largest signed 32-bit value, while the level made from it, 22000000,
    // fits again.
    big.experience = 2200000000LL;
    ASSERT_TRUE(server->AddAccount(big));
    SignIn();
    AskLeaderboard();
    EXPECT_EQ(Rows(), (std::vector<Rankinfo>{{1, 22000000, "Big", "North"},
                                             {2, 12, "Mina", "Demo Centre"},
                                             {3, 8, "Joon", "Demo Centre"},
                                             {4, 4, "Demo", "Demo Centre"},
                                             {5, 1, "Alex", "Demo Centre"}}));
    EXPECT_EQ(events, 1);

    // Sums that cannot be read as a whole number: the row is kept without a level.
    server->Script(MemberServer::kLeaderboardPath, ScriptedReply::Json(R"({"rank_list":[
        {"exp_sum":"9223372036854775807","username":"Max","center_name":"C"},
        {"exp_sum":"99999999999999999999999","username":"Over","center_name":"C"},
        {"exp_sum":2.5,"username":"Half","center_name":"C"},
        {"exp_sum":"lots","username":"Word","center_name":"C"},
        {"exp_sum":null,"username":"Null","center_name":"C"},
        {"exp_sum":-250,"username":"Low","center_name":"C"}],"page_info":{"user_rank":"3"}})"));
    AskLeaderboard();
    // Ranks follow the position in the reply, not the size of the sum. The first sum is the
    // largest signed 64-bit value and its level is exact to the last digit, which a detour through
    // a double would not keep. -250 becomes -2, since the division cuts towards zero.
    EXPECT_EQ(Rows(), (std::vector<Rankinfo>{{1, 92233720368547758LL, "Max", "C"},
                                             {2, std::nullopt, "Over", "C"},
                                             {3, std::nullopt, "Half", "C"},
                                             {4, std::nullopt, "Word", "C"},
                                             {5, std::nullopt, "Null", "C"},
                                             {6, -2, "Low", "C"}}));
    EXPECT_EQ(PlayerInfo::Instance()->MyRank, "3");
    EXPECT_EQ(events, 2);
    EXPECT_TRUE(log.Contains("leaderboard reply: row 2: exp_sum is no whole number"));
}

TEST_F(ServerRequestsTest, TheLeaderboardReplyIsReadDefensively) {
    struct Row {
        const char* what;
        const char* body;
        // The cases build on each other: the first leaves two rows, the second empties the list,
        // and the unreadable replies after it must leave it empty.
        std::vector<Rankinfo> rows;
        const char* myRank;
        // Whether the reply raises the event; the empty list does, although it brings no rows.
        bool event;
    } rows[] = {
        {"levels by truncation, numbers or texts",
         R"({"rank_list":[{"exp_sum":250,"username":"A","center_name":"C1"},{"exp_sum":"99","username":"B","center_name":7}],"page_info":{"user_rank":12}})",
         {{1, 2, "A", "C1"}, {2, 0, "B", "7"}}, "12", true},
        {"an empty list", R"({"rank_list":[],"page_info":{"user_rank":"0"}})", {}, "0", true},
        // A reply that cannot be read whole changes nothing: the rows of the reply before stay.
        {"a row without a name",
         R"({"rank_list":[{"exp_sum":300,"username":"A","center_name":"C"},{"exp_sum":100,"center_name":"C"},{"exp_sum":200,"username":"Z","center_name":"C"}],"page_info":{"user_rank":"1"}})",
         {}, "0", false},
        {"a row whose name is a list",
         R"({"rank_list":[{"exp_sum":300,"username":["A"],"center_name":"C"}],"page_info":{"user_rank":"1"}})", {}, "0", false},
        {"no page_info", R"({"rank_list":[{"exp_sum":500,"username":"A","center_name":"C"}]})", {}, "0", false},
        {"no rank_list", R"({"page_info":{"user_rank":"4"}})", {}, "0", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        // Set back before each case, so that a rank of "1" or "4" taken from a rejected reply
        // would show.
        PlayerInfo::Instance()->MyRank = "0";
        const int before = events;
        server->Script(MemberServer::kLeaderboardPath, ScriptedReply::Json(row.body));
        AskLeaderboard();
        EXPECT_EQ(Rows(), row.rows);
        EXPECT_EQ(PlayerInfo::Instance()->MyRank, row.myRank);
        EXPECT_EQ(events - before, row.event ? 1 : 0);
    }

    // A reply that is not JSON, or no reply at all, changes nothing.
    server->Script(MemberServer::kLeaderboardPath,
                   ScriptedReply::Json(R"({"rank_list":[{"exp_sum":900,"username":"Kept","center_name":"C"}],"page_info":{"user_rank":"9"}})"));
    AskLeaderboard();
    const auto kept = PlayerInfo::Instance()->RankList;
    // Only the log is awaited here: a dropped connection must also end in a "leaderboard reply"
    // entry.
    for (ScriptedReply reply : {ScriptedReply::Malformed(), ScriptedReply::Drop()}) {
        const int handled = log.Count("leaderboard reply");
        server->Script(MemberServer::kLeaderboardPath, reply);
        client().LeaderBoard_PostRequest("1", "20", "demo");
        ASSERT_TRUE(WaitFor([&] { return log.Count("leaderboard reply") > handled; }));
        EXPECT_EQ(PlayerInfo::Instance()->RankList, kept);
        EXPECT_EQ(PlayerInfo::Instance()->MyRank, "9");
    }
    // Two readable table cases and the "Kept" reply make three; the malformed and dropped replies
    // add none.
    EXPECT_EQ(events, 3);
}

TEST_F(ServerRequestsTest, ALeaderboardHandlerMayLeaveDuringTheEvent) {
    int second = 0;
    // Declared ahead of Subscribe because the handler captures it by reference and needs the value
    // assigned after the handler was created.
    platform::Event<>::Id id = 0;
    id = ServerConnectManager::_LeaderBoard_Response_evt.Subscribe([&] {
        ++second;
        ServerConnectManager::_LeaderBoard_Response_evt.Unsubscribe(id);
    });
    AskLeaderboard();
    AskLeaderboard();
    EXPECT_EQ(second, 1);
    // The fixture's own handler is called both times, so a neighbour leaving in the middle of the
    // event does not make it miss a call.
    EXPECT_EQ(events, 2);
    ServerConnectManager::_LeaderBoard_Response_evt.Unsubscribe(eventId);
    AskLeaderboard("peer1");
    EXPECT_EQ(events, 2);
    // The rank moves from Demo's 3 to 1, which shows the reply was still read with no handler left
    // to count it.
    EXPECT_EQ(PlayerInfo::Instance()->MyRank, "1");
}

TEST_F(ServerRequestsTest, TheProtocolReportSendsTheLanguageCodeOfTheScreenLanguage) {
    SignIn();
    BasicObject::trainingProtocol = 3;
    BasicObject::trainingLevel = 2;
    // Pairs of langNum and the code expected on the wire. Numbers outside 0 to 4 fall back to 10,
    // the code of langNum 1, tried here on both sides of the range.
    const std::pair<int, int> rows[] = {{0, 23}, {1, 10}, {2, 40}, {3, 22}, {4, 30}, {-1, 10}, {9, 10}};
    std::size_t sent = 0;
    for (const auto& [lang, code] : rows) {
        SCOPED_TRACE(lang);
        BasicObject::langNum = lang;
        ASSERT_TRUE(client().SendProtocolResult());
        // Raised before the call, so the first round waits for one request in total, the second
        // for two.
        ASSERT_TRUE(server->WaitForRequests(MemberServer::kLevelUpdatePath, ++sent));
        const auto request = server->Requests(MemberServer::kLevelUpdatePath).back();
        EXPECT_EQ(request.Names(), (std::vector<std::string>{"userid", "protocol", "level", "lang"}));
        EXPECT_EQ(request.Value("userid"), "demo");
        EXPECT_EQ(request.Value("protocol"), "3");
        EXPECT_EQ(request.Value("level"), "2");
        EXPECT_EQ(request.Value("lang"), std::to_string(code));
        // The reply is awaited before the account is read and before the next round changes
        // langNum.
        ASSERT_TRUE(WaitFor([&] {
            return log.Count("------OnSendProtocolResultResponse--------") == static_cast<int>(sent);
        }));
        // In the last round the account already holds 10 from the round before, so there the check
        // on the request is the one that tells.
        EXPECT_EQ(server->FindAccount("demo")->lang, code);
    }
    EXPECT_EQ(server->FindAccount("demo")->account.protocol, 3);
}
