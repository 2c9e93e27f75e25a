// The server client against the real loopback member server: the login forms on the wire, the
// login reply's take-over, unreadable replies, the maker's apps to stop, and the XV login over
// verified TLS.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "core/BasicObject.h"
#include "core/DataManager.h"
#include "core/PlayerInfo.h"
#include "core/TrainInfo.h"
#include "member-server/SelfSignedCertificate.h"
#include "platform/device/AppInfo.h"
#include "platform/device/DesktopHostActivity.h"
#include "platform/device/FakeAndroidServices.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "server/ServerConnectManager.h"
#include "server/ServerSettings.h"
#include "session/BasicSceneManager.h"
#include "support/FaultInjectingProxy.h"
#include "support/MemberServerFixture.h"

using member::MemberServer;
using member::ScriptedReply;
using platform::GameObject;

namespace {

// A scene manager that records the login outcomes handed to it.
class RecordingScene : public BasicSceneManager {
public:
    // Holds one entry for each login outcome handed to the screen, in order of arrival. A reply
    // the client refuses adds nothing here, which is how the tests tell a failed login (an entry
    // with false) from an unreadable reply (no entry).
    std::vector<std::pair<bool, std::string>> calls;
    void LoginResponse(bool bSucc, std::string code) override { calls.emplace_back(bSucc, std::move(code)); }
};

// Gives each test a logged-out client, a scene to receive outcomes and a log capture. Logins run
// asynchronously, so a test sends through LoginAndWait and then reads three places: the requests
// the server recorded, the calls the scene recorded, and the fields the client took over.
class ServerConnectManagerTest : public MemberServerFixture {
protected:
    void SetUp() override {
        MemberServerFixture::SetUp();
        CreateAppObjects();
        scene = GameObject::Create("LoginScene")->AddComponent<RecordingScene>();
    }

    // Sends the demo member login and waits until its reply has been handled (handed on or
    // refused: either way the client logs a "login reply" line).
    void LoginAndWait(const std::string& id = "demo", const std::string& pw = "demo1234") {
        // Takes the count before sending and waits for it to grow, so a line left by an earlier
        // login in the same test can't end the wait early: a second login starts from 1 and waits
        // for 2.
        const int before = log.Count("login reply");
        // A fatal assertion leaves only this helper, not the calling test, so after a failed send
        // the test still runs its own checks and may report those as well.
        ASSERT_TRUE(client().ServerLogin(id, pw, platform::AppInfo::Version()));
        ASSERT_TRUE(WaitFor([&] { return log.Count("login reply") > before; })) << "no reply handled";
    }
    // The body answers one login request. A login with nothing scripted gets the member server's
    // own reply, so tests that need several scripted replies queue one before each login.
    void ScriptLogin(const std::string& body) {
        server->Script(MemberServer::kLoginPath, ScriptedReply::Json(body));
    }

    // The log is the sign that a refused reply has been dealt with, since the client calls no
    // screen in that case. LoginAndWait depends on it.
    platform::LogCapture log;
    // Points at a component that belongs to its game object, so it is usable only while that
    // object lives; don't read it after loading another scene.
    RecordingScene* scene = nullptr;
};

// The vectors cover the empty text, short texts and an 80-byte text, which needs two 64-byte MD5
// blocks. The last two show that UTF-8 bytes are hashed, not characters: the four Hangul syllables
// are 12 bytes, and the eight-letter word with two umlauts is 10.
TEST_F(ServerConnectManagerTest, Md5SumGivesTheLowercaseHexDigestOfTheUtf8Bytes) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", "d41d8cd98f00b204e9800998ecf8427e"},
        {"abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
        {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
         "57edf4a22be3c955ac49da2e2107b67a"},
        {"비밀번호", "cd504c7c56a3821206c416fb5460f384"},
        {"pässwörd", "12841e4ba5e37d2fbfc78458c6714ade"},
    };
    for (const auto& [text, hex] : vectors) EXPECT_EQ(ServerConnectManager::Md5Sum(text), hex) << text;
}

TEST_F(ServerConnectManagerTest, MemberLoginSendsItsFieldsInOrderAndTakesOverTheReply) {
    // Device id and centre index are set before the login because the form carries the values in
    // force when it is sent.
    android->SetDeviceId("device-42");
    client().center_idx = "7";
    LoginAndWait();

    const auto requests = server->Requests(MemberServer::kLoginPath);
    // Fatal because the next lines index the first request; an empty list would otherwise be read
    // out of range.
    ASSERT_EQ(requests.size(), 1u);
    const auto& r = requests[0];
    EXPECT_FALSE(r.multipart);
    // Comparing the whole list checks order as well as content, so a field that is moved, added or
    // dropped fails here even when its value is right.
    EXPECT_EQ(r.Names(), (std::vector<std::string>{"device", "h_userpass", "version", "userid", "android_id",
                                                   "manufacturer", "brandName", "modelName", "yn_game",
                                                   "center_idx"}));
    EXPECT_EQ(r.Value("device"), "mrxephsvpmfhef");
    EXPECT_EQ(r.Value("h_userpass"), "6e9bece1914809fb8493146417e722f6");
    EXPECT_EQ(r.Value("version"), platform::AppInfo::Version());
    EXPECT_EQ(r.Value("userid"), "demo");
    EXPECT_EQ(r.Value("android_id"), "device-42");
    EXPECT_EQ(r.Value("manufacturer"), "Maker");
    EXPECT_EQ(r.Value("brandName"), "Brand");
    EXPECT_EQ(r.Value("modelName"), "Model 7");
    EXPECT_EQ(r.Value("yn_game"), "y");
    EXPECT_EQ(r.Value("center_idx"), "7");

    // One entry means the outcome was handed on exactly once. The fields below are worth checking
    // only after that, hence the fatal form.
    ASSERT_EQ(scene->calls, (std::vector<std::pair<bool, std::string>>{{true, "200"}}));
    ServerConnectManager& c = client();
    EXPECT_EQ(BasicObject::userId, "demo");
    EXPECT_EQ(PlayerInfo::Instance()->Userid, "demo");
    EXPECT_EQ(BasicObject::trainingProtocol, 2);
    // The protocol is kept in two places, and one login has to update both; the server set later
    // starts from the PlayerInfo copy.
    EXPECT_EQ(PlayerInfo::Instance()->Player_trainingProtocol_Data, 2);
    EXPECT_EQ(BasicObject::trainingLevel, 1);
    EXPECT_EQ(TrainInfo::instance->sessIdx, server->FindAccount("demo")->sessIdx);
    // Needed beside the comparison above: two empty session ids would be equal and let it pass.
    EXPECT_FALSE(TrainInfo::instance->sessIdx.empty());
    EXPECT_EQ(c.loginCode, "200");
    EXPECT_EQ(c.versionUp, 0);
    EXPECT_EQ(c.serverSetTrainStr, "8-1|12-0|3-1");
    EXPECT_EQ(c.smrlb, 1);
    // -2 is the value for "no notice"; the demo login brings none.
    EXPECT_EQ(c.msgType, -2);
    EXPECT_TRUE(c.pkgNames.empty());
}

TEST_F(ServerConnectManagerTest, PasswordAndItsDigestNeverReachTheLog) {
    LoginAndWait("demo", "demo1234");
    const std::string all = log.AllText();
    EXPECT_EQ(all.find("demo1234"), std::string::npos);
    EXPECT_EQ(all.find(ServerConnectManager::Md5Sum("demo1234")), std::string::npos);
    // Shows that the send did write to the log. Without this line the two searches above would
    // also pass on an empty log.
    EXPECT_TRUE(log.Contains("____ServerSend_____"));
}

TEST_F(ServerConnectManagerTest, OutcomesOfTheRealServer) {
    // Wrong password with the accepted device token gives 400.
    LoginAndWait("demo", "wrong");
    // The token travels as the form's device field. The next login uses the right password, so the
    // 601 can come only from the token.
    ServerSettings::SetDeviceToken("not-the-token");
    LoginAndWait();
    // The recorder isn't cleared between the two logins, so the list holds both outcomes in order.
    EXPECT_EQ(scene->calls, (std::vector<std::pair<bool, std::string>>{{false, "400"}, {false, "601"}}));
    EXPECT_EQ(server->Requests(MemberServer::kLoginPath).back().Value("device"), "not-the-token");
    EXPECT_TRUE(BasicObject::userId.empty());
}

// A login answered late, after the trainee signed in again, brings back no older session: the
// server knows only the latest one, and every later upload of the older one is refused as signed
// in on another device.
TEST_F(ServerConnectManagerTest, ALateAnswerToAnEarlierLoginIsIgnored) {
    FaultInjectingProxy::Options late;
    late.backendUrl = server->BaseUrl();
    late.slow = 1;
    late.junk = late.serverError = late.drop = late.longShare = 0;
    FaultInjectingProxy front(late);
    ASSERT_TRUE(front.Start());
    ServerSettings::SetMemberServer(front.BaseUrl());
    ASSERT_TRUE(client().ServerLogin("demo", "demo1234", platform::AppInfo::Version()));
    // The server has answered the first login; its answer waits in the front.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (front.Holding() == 0 && std::chrono::steady_clock::now() < end) std::this_thread::yield();
    ASSERT_EQ(front.Holding(), 1u);
    front.SetFaultsOn(false);
    LoginAndWait();
    const std::string latest = server->FindAccount("demo")->sessIdx;
    EXPECT_EQ(TrainInfo::instance->sessIdx, latest);

    const int handled = log.Count("login reply");
    front.ReleaseAll();
    ASSERT_TRUE(WaitFor([&] { return log.Count("login reply") > handled; }));
    EXPECT_EQ(TrainInfo::instance->sessIdx, latest);
    EXPECT_EQ(scene->calls.size(), 1u);
}

TEST_F(ServerConnectManagerTest, NoNetworkSendsNothing) {
    android->SetReachable(false);
    // With no network the call returns false at once and sends nothing, so there is no reply to
    // wait for and LoginAndWait would not fit here.
    EXPECT_FALSE(client().ServerLogin("demo", "demo1234", "1"));
    EXPECT_FALSE(client().XVLogin("demo", "1000", "1"));
    // The centre code is stored only once a send goes ahead; an XV login stopped by the missing
    // network leaves it empty.
    EXPECT_TRUE(client().centerCodeStr.empty());
    // Mobile data counts as a network just as well as the default connection of the other tests.
    android->SetReachability(platform::NetworkReachability::ReachableViaCarrierDataNetwork);
    LoginAndWait();
    // Counts requests on every path. One request means that the two stopped logins weren't kept
    // back and sent once the network returned.
    EXPECT_EQ(server->Requests().size(), 1u);
}

TEST_F(ServerConnectManagerTest, FormGoesMultipartAbove256Characters) {
    // Characters, not bytes: 256 Hangul syllables are 768 bytes and still go URL-encoded.
    std::string id256;
    // Each syllable takes three bytes in UTF-8, so a limit counted in bytes would already switch
    // form at 86 syllables.
    for (int i = 0; i < 256; ++i) id256 += "가";
    LoginAndWait(id256, "x");
    // One more syllable, 257 characters, is the smallest id that switches the form to multipart.
    LoginAndWait(id256 + "가", "x");
    const auto requests = server->Requests(MemberServer::kLoginPath);
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_FALSE(requests[0].multipart);
    EXPECT_TRUE(requests[1].multipart);
    // Both encodings must bring the id back unchanged, so neither the URL escapes nor the part
    // headers may cut or alter it.
    EXPECT_EQ(requests[0].Value("userid"), id256);
    EXPECT_EQ(requests[1].Value("userid"), id256 + "가");
    // Both are read by the server: wrong credentials, not a broken form.
    EXPECT_EQ(scene->calls, (std::vector<std::pair<bool, std::string>>{{false, "400"}, {false, "400"}}));
}

// A success reply of the shape the server sends, with one member replaced.
std::string Success(const std::string& replaceKey = "", const std::string& replaceValue = "") {
    // The base reply is accepted as it stands. Its protocol 3, level 4 and user u1 differ from the
    // logged-out state, so a value taken over by mistake is noticed.
    platform::Json reply = platform::Json::parse(R"({"code":"200","protocol":3,"level":4,"userid":"u1",
        "app_data":{"sess_idx":"s1","version_up":0,"smrlb":"1","tra_order":"8-1|12-3",
          "game_score":{"VO-Concentration2":1,"VO-Concentration1":2,"VO-SpacePerception":3,
                        "VO-MoleClassic":4,"VO-MoleMemory":5}},
        "apk_list":[]})");
    if (!replaceKey.empty()) {
        // The key is a JSON pointer, so a nested member is reached by its path, such as
        // /app_data/smrlb.
        platform::Json::json_pointer at(replaceKey);
        // An empty replacement removes the member; anything else is parsed as JSON. A text value
        // therefore brings its own quotes: "3" in quotes puts in a text, while 3.5 puts in a
        // number. A path that isn't there yet, such as /login_msg, is added.
        if (replaceValue.empty())
            reply[at.parent_pointer()].erase(at.back());
        else
            reply[at] = platform::Json::parse(replaceValue);
    }
    return reply.dump();
}

// Reading is all or nothing: a reply with one bad member is dropped whole, even when the members
// before it were fine. Otherwise a screen could work with a new user id and the previous training
// data.
TEST_F(ServerConnectManagerTest, RepliesThatCannotBeReadReachNoScreenAndChangeNothing) {
    // Apart from the first two rows and the last, each row breaks one member of a good reply.
    // 4294967296 is two to the power of 32, which would become 0 if cut to a 32-bit int.
    // 2147483647 minutes is the largest such int and would overflow when turned into seconds. The
    // last row shows that a failure reply is checked too: its short notice keeps even the 400 from
    // the screen.
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"not JSON", R"({"code": "200", "userid": )"},
        {"not an object", R"(["200"])"},
        {"protocol as text", Success("/protocol", R"("3")")},
        {"protocol not whole", Success("/protocol", "3.5")},
        {"protocol beyond int", Success("/protocol", "4294967296")},
        {"level missing", Success("/level")},
        {"userid missing", Success("/userid")},
        {"app_data missing", Success("/app_data")},
        {"sess_idx missing", Success("/app_data/sess_idx")},
        {"version_up not a number", Success("/app_data/version_up", R"("yes")")},
        {"best score not whole", Success("/app_data/game_score/VO-MoleClassic", R"("12x")")},
        {"best score missing", Success("/app_data/game_score/VO-MoleMemory")},
        {"smrlb not a number", Success("/app_data/smrlb", R"("abc")")},
        {"smrlb negative", Success("/app_data/smrlb", R"("-1")")},
        {"smrlb beyond the set", Success("/app_data/smrlb", R"("99999999999")")},
        {"server set with a non-number", Success("/app_data/tra_order", R"("8-1|x-2")")},
        {"server set without minutes", Success("/app_data/tra_order", R"("8-1|12")")},
        {"server set minutes out of range", Success("/app_data/tra_order", R"("8-1|12-2147483647")")},
        {"server set with an empty entry", Success("/app_data/tra_order", R"("8-1||12-3")")},
        {"apk_list missing", Success("/apk_list")},
        {"apk_list not an array", Success("/apk_list", R"("Other")")},
        {"notice too short", Success("/login_msg", R"([0, 0, 1, "text"])")},
        {"notice type not whole", Success("/login_msg", R"([0, "zero", 1, "text", ""])")},
        {"failure notice too short", R"({"code":"400","login_msg":[0, 0, 1]})"},
    };
    // The rows share one client and nothing is reset between them, so a value that slips through
    // in one row also shows in the rows after it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptLogin(c.body);
        LoginAndWait();
        EXPECT_TRUE(scene->calls.empty());
        EXPECT_TRUE(BasicObject::userId.empty());
        // 0 is the logged-out value; the scripted replies with a readable protocol carry 3.
        EXPECT_EQ(BasicObject::trainingProtocol, 0);
        EXPECT_TRUE(client().loginCode.empty());
        EXPECT_EQ(client().msgType, -2);
        EXPECT_TRUE(client().serverSetTrainStr.empty());
        // Keeps an outcome wrongly handed on in one row from being reported again in each later
        // row.
        scene->calls.clear();
    }
    // A reply that arrives with an error status, or never completes, is not read either.
    server->Script(MemberServer::kLoginPath, ScriptedReply::Json(Success(), 500));
    LoginAndWait();
    // The connection is dropped without a reply. The client must still log its "login reply" line,
    // or the wait below would run into its time limit.
    server->Script(MemberServer::kLoginPath, ScriptedReply::Drop());
    LoginAndWait();
    EXPECT_TRUE(scene->calls.empty());
    EXPECT_TRUE(BasicObject::userId.empty());
}

TEST_F(ServerConnectManagerTest, WholeNumbersMayComeAsTextAndTextsAsNumbers) {
    // Holds the mixed forms that are accepted: the code as a number, version_up as text, smrlb as
    // 2.0, and numbers for user id, session id and notice text. Protocol and level stay plain
    // numbers, since a protocol sent as text is refused.
    ScriptLogin(R"({"code":299,"protocol":1,"level":2,"userid":1234,
        "app_data":{"sess_idx":77,"version_up":"1","smrlb":2.0,"tra_order":"8-1-2|12-3",
          "game_score":{"VO-Concentration2":"10","VO-Concentration1":20.0,"VO-SpacePerception":-3,
                        "VO-MoleClassic":4,"VO-MoleMemory":5}},
        "login_msg":["12","0",3,404,"  http://example.test/n  "],
        "apk_list":[]})");
    LoginAndWait();
    // The number 299 arrives as the text "299" and counts as success, as 200 does.
    ASSERT_EQ(scene->calls, (std::vector<std::pair<bool, std::string>>{{true, "299"}}));
    ServerConnectManager& c = client();
    EXPECT_EQ(BasicObject::userId, "1234");
    EXPECT_EQ(TrainInfo::instance->sessIdx, "77");
    EXPECT_EQ(c.versionUp, 1);
    EXPECT_EQ(c.smrlb, 2);
    // An entry may have a third part, as in 8-1-2. The string is kept exactly as it was sent.
    EXPECT_EQ(c.serverSetTrainStr, "8-1-2|12-3");
    // The array has a fixed order, with Concentration2 before Concentration1, and doesn't depend
    // on the order of the members in the reply. 20.0 becomes 20, and a negative score is kept.
    EXPECT_EQ(BasicObject::bestScores, (std::array<int, 5>{10, 20, -3, 4, 5}));
    // The notice is an array read by position: length, type, number, text, link. Here 12, 0, 3,
    // 404 and the link fill the five fields below.
    EXPECT_EQ(c.msgLength, 12);
    EXPECT_EQ(c.msgType, 0);
    EXPECT_EQ(c.msgNum, 3);
    EXPECT_EQ(c.loginMsg, "404");
    // The spaces around the link are trimmed off.
    EXPECT_EQ(c.linkURL, "http://example.test/n");
    EXPECT_TRUE(log.Contains("serverSetTrainStr : 8-1-2|12-3"));
    EXPECT_TRUE(log.Contains("ADD_0120_Smrlb : 2"));
}

TEST_F(ServerConnectManagerTest, LanguageKeySwitchesToChineseExceptOnCode400) {
    // Starts from 1 so that both results can be told apart: 1 means untouched and 2 means
    // switched.
    BasicObject::langNum = 1;
    ScriptLogin(R"({"code":"400","lang":"zh"})");
    LoginAndWait();
    EXPECT_EQ(BasicObject::langNum, 1);
    // The key is present but null, and the language still switches: its presence decides, not its
    // value.
    ScriptLogin(R"({"code":401,"lang":null})");
    LoginAndWait();
    EXPECT_EQ(BasicObject::langNum, 2);
    EXPECT_EQ(scene->calls, (std::vector<std::pair<bool, std::string>>{{false, "400"}, {false, "401"}}));
}

TEST_F(ServerConnectManagerTest, ReplyWithoutCodeFailsAndKeepsTheLastCode) {
    // A normal login first, so that there is a code for the second reply to leave in place.
    LoginAndWait();
    ScriptLogin(R"({"msg":"busy"})");
    LoginAndWait();
    // Unlike an unreadable reply, one without a code does reach the screen, as a failure with an
    // empty code. The screen must use the code it is given, because loginCode still holds the last
    // one.
    EXPECT_EQ(scene->calls, (std::vector<std::pair<bool, std::string>>{{true, "200"}, {false, ""}}));
    EXPECT_EQ(client().loginCode, "200");
}

TEST_F(ServerConnectManagerTest, NoticeFieldsFollowTheNoticeType) {
    // On a successful login, type 0 fills the length, number, text and link.
    ScriptLogin(Success("/login_msg", R"([5, 0, 9, "first", " http://example.test/a "])"));
    LoginAndWait();
    // Type -2 changes nothing but the type, so its 6, 10, text and link must not appear below.
    ScriptLogin(Success("/login_msg", R"([6, -2, 10, "ignored", "http://example.test/b"])"));
    LoginAndWait();
    ServerConnectManager& c = client();
    // The type comes from the second reply and the other fields still from the first. Check the
    // type before using them.
    EXPECT_EQ(c.msgType, -2);
    EXPECT_EQ(c.msgLength, 5);
    EXPECT_EQ(c.msgNum, 9);
    EXPECT_EQ(c.loginMsg, "first");
    EXPECT_EQ(c.linkURL, "http://example.test/a");
    // A failure notice of type 0 takes the text, never the link.
    ScriptLogin(R"({"code":"400","login_msg":[7, 0, 11, "wrong", "http://example.test/c"]})");
    LoginAndWait();
    EXPECT_EQ(c.msgType, 0);
    EXPECT_EQ(c.loginMsg, "wrong");
    EXPECT_EQ(c.msgNum, 11);
    EXPECT_EQ(c.linkURL, "http://example.test/a");
    // A later reply without a notice has none: the type reads "no notice" again.
    LoginAndWait();
    EXPECT_EQ(c.msgType, -2);
    // The old text stays behind after the notice is gone; only the type says that it no longer
    // applies.
    EXPECT_EQ(c.loginMsg, "wrong");
}

TEST_F(ServerConnectManagerTest, AppsToStopAreCheckedAndAskedForInListOrder) {
    const std::string own = platform::AppInfo::ProductName();
    // Two usable names stand among three that must be dropped: the app's own name, one with shell
    // characters and one with a path.
    const std::string list = R"(["Other",")" + own + R"(","x; rm -rf /","../evil","Second"])";
    ScriptLogin(Success("/apk_list", list));
    LoginAndWait();
    ScriptLogin(Success("/apk_list", list));
    LoginAndWait();
    // Each login adds its names to the list and repeated names are kept, so two logins with the
    // same list give four entries.
    EXPECT_EQ(client().pkgNames, (std::vector<std::string>{"Other", "Second", "Other", "Second"}));
    client().KillOtherPackages();
    // The host gets package names, built by putting a fixed prefix before each list entry.
    EXPECT_EQ(host->KilledApps(), (std::vector<std::string>{"com.Tervalon.Other", "com.Tervalon.Second",
                                                            "com.Tervalon.Other", "com.Tervalon.Second"}));
    // Counts the calls themselves: one per entry, so none of the dropped names was passed to the
    // host.
    EXPECT_EQ(host->CallsTo("KillOtherApp").size(), 4u);
}

// The language in force at a login is saved under the user who was signed in before the reply, not
// under the one it signs in. The two logins here therefore save 3 for the empty user and 4 for
// demo.
TEST_F(ServerConnectManagerTest, LoginLanguageIsStoredForTheUserSignedInUntilNow) {
    BasicObject::langNum = 3;
    LoginAndWait();  // first login of the run: no user yet
    BasicObject::langNum = 4;
    ScriptLogin(Success());  // signs in "u1"
    LoginAndWait();
    ASSERT_EQ(BasicObject::userId, "u1");
    DataManager& data = *DataManager::instance;
    // The stored value is looked up for the current user id, so the test changes the id to read
    // each user's entry. The default -1 would show a missing entry.
    BasicObject::userId = "";
    EXPECT_EQ(data.GetIntVal(DataManager::KEY_DEFAULT_LOGIN_LANG, -1), 3);
    BasicObject::userId = "demo";
    EXPECT_EQ(data.GetIntVal(DataManager::KEY_DEFAULT_LOGIN_LANG, -1), 4);
}

TEST_F(ServerConnectManagerTest, DuplicateClientDestroysItselfAndTheFirstSurvivesSceneLoads) {
    ServerConnectManager* first = ServerConnectManager::instance.get();
    auto* second = GameObject::Create("Another")->AddComponent<ServerConnectManager>();
    // A checked reference: it turns false once the component is destroyed, whereas the raw pointer
    // would dangle.
    platform::Ref<ServerConnectManager> secondRef(second);
    // Destruction takes effect as frames run, not at the call, so the duplicate gets a moment to
    // go.
    RunFor(0.1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(ServerConnectManager::instance.get(), first);
    // The base class has its own instance pointer, and the duplicate must leave that one alone
    // too.
    EXPECT_EQ(ServerLink::instance.get(), first);
    engine().RegisterScene(3, "Empty", [] {});
    // Loading an empty scene clears away the objects of the old one; the client must be kept
    // through it.
    engine().LoadSceneNow(3);
    EXPECT_EQ(ServerConnectManager::instance.get(), first);
}

TEST_F(ServerConnectManagerTest, ProtocolReportSendsItsPartsAsMultipart) {
    BasicObject::userId = "demo";
    BasicObject::trainingProtocol = 8;
    BasicObject::trainingLevel = 3;
    // Language -1 means that none was set. The report must still name one and sends 10.
    BasicObject::langNum = -1;
    ASSERT_TRUE(client().SendProtocolResult());
    ASSERT_TRUE(WaitFor([&] { return log.Contains("------OnSendProtocolResultResponse--------"); }));
    const auto requests = server->Requests(MemberServer::kLevelUpdatePath);
    ASSERT_EQ(requests.size(), 1u);
    // The report goes as multipart although it is far shorter than the 256 characters at which the
    // login form switches.
    EXPECT_TRUE(requests[0].multipart);
    EXPECT_EQ(requests[0].Names(), (std::vector<std::string>{"userid", "protocol", "level", "lang"}));
    EXPECT_EQ(requests[0].Value("protocol"), "8");
    EXPECT_EQ(requests[0].Value("level"), "3");
    EXPECT_EQ(requests[0].Value("lang"), "10");
    EXPECT_EQ(ServerConnectManager::ServerLanguageCode(0), 23);
    EXPECT_EQ(ServerConnectManager::ServerLanguageCode(2), 40);
    EXPECT_EQ(ServerConnectManager::ServerLanguageCode(3), 22);
    EXPECT_EQ(ServerConnectManager::ServerLanguageCode(4), 30);
    // Without a network both reports return false at once, like the logins.
    android->SetReachable(false);
    EXPECT_FALSE(client().SendProtocolResult());
    EXPECT_FALSE(client().SendResult(0, "y"));
}

// ---- the XV-edition login over HTTPS ----

class XvLoginTest : public ServerConnectManagerTest {
protected:
    void SetUp() override {
        // The base set-up must come first: it creates the client and the scene that these tests
        // use.
        ServerConnectManagerTest::SetUp();
        std::string key;
        ASSERT_TRUE(WriteCertificate("server", &certFile, &key));
        member::MemberServer::Options options;
        // The TLS server gets a database file of its own, apart from that of the server the base
        // set-up started.
        options.dbPath = (dataDir / "member-server-tls.db").string();
        options.tlsCertFile = certFile;
        options.tlsKeyFile = key;
        ASSERT_TRUE(StartServer(options));
        // A search from position 0 that returns 0 means that the address starts with https.
        // Without this check the tests could run over plain HTTP and show nothing about
        // certificates.
        ASSERT_EQ(ServerSettings::XvServer().rfind("https://", 0), 0u);
        BasicObject::bXvVersion = true;
    }
    void XvLoginAndWait(const std::string& centerCode) {
        const int before = log.Count("login reply");
        ASSERT_TRUE(client().XVLogin("demo", centerCode, "2.0"));
        ASSERT_TRUE(WaitFor([&] { return log.Count("login reply") > before; }));
    }
    // Kept for the tests, which choose what the client trusts: this certificate, or another one.
    std::string certFile;
};

TEST_F(XvLoginTest, TrustedCertificateSignsInWithTheCentreCode) {
    // The server's certificate is self-signed, so it can serve as its own authority.
    ServerSettings::SetCaFile(certFile);
    // The product name goes out in lower case as the device field, as checked below.
    platform::AppInfo::SetProductName("NeuroTrain XV");
    XvLoginAndWait("1000");
    const auto requests = server->Requests(MemberServer::kLoginPath);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].tls);
    // This form carries the centre code where the member form carries the password digest.
    EXPECT_EQ(requests[0].Names(), (std::vector<std::string>{"userid", "center_code", "device", "version", "band",
                                                             "android_id", "manufacturer", "brandName",
                                                             "modelName"}));
    EXPECT_EQ(requests[0].Value("center_code"), "1000");
    EXPECT_EQ(requests[0].Value("device"), "neurotrain xv");
    EXPECT_EQ(requests[0].Value("version"), "2.0");
    EXPECT_EQ(requests[0].Value("band"), "k8");
    EXPECT_EQ(scene->calls, (std::vector<std::pair<bool, std::string>>{{true, "200"}}));
    EXPECT_EQ(BasicObject::trainingProtocol, 2);  // from protocol_xv
    EXPECT_EQ(client().centerCodeStr, "1000");
    XvLoginAndWait("9999");
    EXPECT_EQ(scene->calls.back(), (std::pair<bool, std::string>{false, "400"}));
    // The code is stored when the login is sent, not when it succeeds, so a refused centre
    // replaces the accepted one.
    EXPECT_EQ(client().centerCodeStr, "9999");
}

TEST_F(XvLoginTest, UntrustedCertificateReachesNoScreen) {
    std::string otherCert, otherKey;
    ASSERT_TRUE(WriteCertificate("other", &otherCert, &otherKey));
    // The client trusts a certificate unrelated to the server's, so the TLS handshake must fail.
    ServerSettings::SetCaFile(otherCert);
    XvLoginAndWait("1000");
    EXPECT_TRUE(scene->calls.empty());
    EXPECT_TRUE(BasicObject::userId.empty());
    EXPECT_TRUE(log.Contains("login reply: none"));
    // The handshake fails before the form is sent, so neither the user id nor the centre code
    // leaves the client.
    EXPECT_TRUE(server->Requests().empty());
}

}  // namespace
