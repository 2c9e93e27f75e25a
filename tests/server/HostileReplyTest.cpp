// Hostile replies of the loopback member server against the app's reply readers: values nested
// far deeper than any reply needs, structured values where a text is due, and lists far longer
// than a real server sends. Each ends in a logged outcome; none crashes the app or makes it keep
// more than a real reply would.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/BasicObject.h"
#include "core/PlayerInfo.h"
#include "core/Rankinfo.h"
#include "member-server/MemberServer.h"
#include "member-server/ScriptedReply.h"
#include "platform/json/Json.h"
#include "server/ServerConnectManager.h"
#include "server/ServerReply.h"
#include "session/BasicSceneManager.h"
#include "session/UploadFixture.h"

using member::MemberServer;
using member::ScriptedReply;

namespace {

class LoginRecorder : public BasicSceneManager {
public:
    std::vector<std::pair<bool, std::string>> calls;
    void LoginResponse(bool bSucc, std::string code) override { calls.emplace_back(bSucc, std::move(code)); }
};

// A value nested `depth` arrays deep around `inner`.
std::string Nested(std::size_t depth, const std::string& inner = "\"200\"") {
    return std::string(depth, '[') + inner + std::string(depth, ']');
}

std::string LoginSuccess(const std::string& apkList = "[]", const std::string& userid = "\"u1\"") {
    return R"({"code":"200","protocol":3,"level":4,"userid":)" + userid +
           R"(,"app_data":{"sess_idx":"s1","version_up":0},"apk_list":)" + apkList + "}";
}

class HostileReplyTest : public UploadFixture {
protected:
    void SetUp() override {
        UploadFixture::SetUp();
        if (HasFatalFailure()) return;
        scene = platform::GameObject::Create("LoginScene")->AddComponent<LoginRecorder>();
    }

    // Sends a member login answered by `body` and waits until the reply has been handled.
    void LoginWith(const std::string& body) {
        server->Script(MemberServer::kLoginPath, ScriptedReply::Json(body));
        const int before = log.Count("login reply");
        ASSERT_TRUE(client().ServerLogin("demo", "demo1234", "1.0"));
        ASSERT_TRUE(WaitFor([&] { return log.Count("login reply") > before; }, std::chrono::seconds(30)));
    }
    void LeaderboardWith(const std::string& body) {
        server->Script(MemberServer::kLeaderboardPath, ScriptedReply::Json(body));
        const int before = log.Count("leaderboard reply");
        client().LeaderBoard_PostRequest("1", "20", "demo");
        ASSERT_TRUE(WaitFor([&] { return log.Count("leaderboard reply") > before; }, std::chrono::seconds(30)));
    }

    LoginRecorder* scene = nullptr;
};

}  // namespace

TEST_F(HostileReplyTest, ADeepOrStructuredValueWhereATextIsDueMakesTheLoginReplyUnreadable) {
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"code nested 100,000 deep", R"({"code":)" + Nested(100000) + "}"},
        {"userid nested 100,000 deep", LoginSuccess("[]", Nested(100000, "\"u9\""))},
        {"an unread key nested 100,000 deep", R"({"code":"400","extra":)" + Nested(100000) + "}"},
        {"code as an array", R"({"code":["200"]})"},
        {"code as an object", R"({"code":{"value":"200"}})"},
        {"an app name as an array", LoginSuccess(R"([["Other"]])")},
        {"the notice text as an object", R"({"code":"400","login_msg":[5,0,9,{"t":"x"}]})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        scene->calls.clear();
        BasicObject::userId = "before";
        client().loginCode = "earlier";
        LoginWith(c.body);
        EXPECT_TRUE(scene->calls.empty());
        EXPECT_EQ(BasicObject::userId, "before");
        EXPECT_EQ(client().loginCode, "earlier");
        EXPECT_TRUE(client().pkgNames.empty());
        EXPECT_TRUE(log.Contains("login reply not readable"));
    }
    // Nesting as deep as a reply may go is still read.
    LoginWith(R"({"code":"400","extra":)" + Nested(60) + "}");
    EXPECT_EQ(scene->calls, (std::vector<std::pair<bool, std::string>>{{false, "400"}}));
}

TEST_F(HostileReplyTest, ADeeplyNestedUploadOrLeaderboardReplyReachesNoScreen) {
    SignIn();
    server->Script(MemberServer::kUploadPath,
                   ScriptedReply::Json(R"({"error_code":)" + Nested(100000, "\"0\"") + R"(,"error_msg":"OK"})"));
    const int before = RepliesHandled();
    TrainToUpload(kArchery);
    ASSERT_TRUE(WaitForReplies(before + 1));
    EXPECT_TRUE(log.Contains("upload reply not readable"));
    for (const char* popup : {"MsgPopup1", "MsgPopup2", "MsgPopup3", "UploadFailPopup"}) EXPECT_FALSE(Shown(popup)) << popup;

    int events = 0;
    ServerConnectManager::_LeaderBoard_Response_evt.Subscribe([&] { ++events; });
    LeaderboardWith(R"({"rank_list":[{"exp_sum":500,"username":"A","center_name":"C"}],"page_info":{"user_rank":"1"}})");
    const auto kept = PlayerInfo::Instance()->RankList;
    LeaderboardWith(R"({"rank_list":[{"exp_sum":500,"username":)" + Nested(100000, "\"B\"") +
                    R"(,"center_name":"C"}],"page_info":{"user_rank":"2"}})");
    EXPECT_EQ(PlayerInfo::Instance()->RankList, kept);
    EXPECT_EQ(PlayerInfo::Instance()->MyRank, "1");
    EXPECT_EQ(events, 1);
}

TEST_F(HostileReplyTest, ListsOfAReplyAreCutToWhatARealServerSendsAndTheCutIsLogged) {
    // Two logins whose apk_list holds 200,000 names each keep no more names than one list may hold.
    std::string names = "[";
    for (int i = 0; i < 200000; ++i) names += (i ? ",\"App" : "\"App") + std::to_string(i) + "\"";
    names += "]";
    LoginWith(LoginSuccess(names));
    ASSERT_EQ(scene->calls.size(), 1u);
    ASSERT_EQ(client().pkgNames.size(), ServerReply::kMaxListEntries);
    EXPECT_EQ(client().pkgNames.front(), "App0");
    EXPECT_EQ(client().pkgNames.back(), "App" + std::to_string(ServerReply::kMaxListEntries - 1));
    EXPECT_TRUE(log.Contains("login reply: " + std::to_string(200000 - ServerReply::kMaxListEntries) +
                             " list entries beyond " + std::to_string(ServerReply::kMaxListEntries) + " dropped"));
    LoginWith(LoginSuccess(names));
    EXPECT_EQ(scene->calls.size(), 2u);
    EXPECT_EQ(client().pkgNames.size(), ServerReply::kMaxListEntries);
    EXPECT_TRUE(log.Contains("not kept"));

    // A few names per login still add up as before.
    client().pkgNames.clear();
    LoginWith(LoginSuccess(R"(["One","Two"])"));
    LoginWith(LoginSuccess(R"(["One","Two"])"));
    EXPECT_EQ(client().pkgNames, (std::vector<std::string>{"One", "Two", "One", "Two"}));

    // The leaderboard takes no more rows than one list may hold.
    platform::Json rows = platform::Json::array();
    for (int i = 0; i < 5000; ++i) rows.push_back({{"exp_sum", 100 * i}, {"username", "P"}, {"center_name", "C"}});
    LeaderboardWith(platform::Json{{"rank_list", rows}, {"page_info", {{"user_rank", "7"}}}}.dump());
    ASSERT_TRUE(PlayerInfo::Instance()->RankList);
    EXPECT_EQ(PlayerInfo::Instance()->RankList->size(), ServerReply::kMaxListEntries);
    EXPECT_EQ(PlayerInfo::Instance()->MyRank, "7");
}
