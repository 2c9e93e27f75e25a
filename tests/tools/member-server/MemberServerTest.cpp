// The loopback member server, spoken to over real HTTP(S) with the app's HTTP client.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>

#include "member-server/FormDecoder.h"
#include "member-server/MemberServer.h"
#include "member-server/PasswordDigest.h"
#include "member-server/SelfSignedCertificate.h"
#include "support/TestFolder.h"
#include "platform/net/HttpClient.h"
#include "platform/time/MainThreadQueue.h"

namespace fs = std::filesystem;
using member::Account;
using member::MemberServer;
using member::ScriptedReply;
using nlohmann::json;
using platform::HttpClient;
using platform::HttpForm;
using platform::HttpResponse;
using namespace std::chrono_literals;

namespace {

fs::path FreshDir() { return FreshTestFolder("member_server"); }

std::string Md5(const std::string& text) { return member::PasswordDigest::Md5Hex(text); }

// The remaining fields keep their defaults; tests set what they need before AddAccount.
Account Member(const std::string& id, const std::string& password) {
    Account a;
    a.userid = id;
    a.password = password;
    return a;
}

// The member login as the app sends it.
HttpForm LoginForm(const std::string& id, const std::string& password,
                   const std::string& device = MemberServer::kDefaultDeviceToken) {
    // The password travels as its MD5 hex digest. `device` is a parameter so that a test can send
    // a wrong token or a site's own.
    HttpForm form;
    form.AddField("device", device)
        .AddField("h_userpass", Md5(password))
        .AddField("version", "1.0.3")
        .AddField("userid", id)
        .AddField("android_id", "a1b2")
        .AddField("manufacturer", "maker")
        .AddField("brandName", "brand")
        .AddField("modelName", "model")
        .AddField("yn_game", "y")
        .AddField("center_idx", "");
    return form;
}

// Carries no password digest: the centre code takes its place, and `device` is a fixed text
// instead of the member token.
HttpForm XvLoginForm(const std::string& id, const std::string& centerCode) {
    HttpForm form;
    form.AddField("userid", id)
        .AddField("center_code", centerCode)
        .AddField("device", "neurotrain xv")
        .AddField("version", "1.0.3")
        .AddField("band", "k8")
        .AddField("android_id", "a1b2")
        .AddField("manufacturer", "maker")
        .AddField("brandName", "brand")
        .AddField("modelName", "model");
    return form;
}

// The upload id of another training each time: the user id and its end time.
std::string NextTraSeq(const std::string& id) {
    // Shared by all tests in the process, so the value depends on what ran before; compare with
    // the form that was sent, not with a literal. It counts as a plain integer, not as a clock:
    // after ...1059 comes ...1060.
    static long long endTime = 20240102031005;
    return id + std::to_string(endTime++);
}

// The result upload as the app sends it (without the XV centre code), of another training each
// time.
HttpForm UploadForm(const std::string& id, const std::string& sessIdx,
                    const std::string& score = "1,234.56", const std::string& gameScore = "40",
                    const std::string& ynGame = "y", const std::string& ranked = "y") {
    // The order of the parts matters: AResentTrainingIsStoredOnce finds `tra_seq` as Parts()[2],
    // and the storage test compares the stored fields with these by index.
    HttpForm form = HttpForm::Multipart();
    form.AddField("yn_game", ynGame)
        .AddField("userid", id)
        .AddField("tra_seq", NextTraSeq(id))
        .AddField("sdate", "2024-01-02 03:00:05")
        .AddField("edate", "2024-01-02 03:10:05")
        .AddField("mode", "VO-MoleClassic_EEG")
        .AddField("tra_type", "2")
        .AddField("protocol", "2")
        .AddField("score", score)
        .AddField("rank_score", "41.15")
        .AddField("game_score", gameScore)
        .AddField("sess_idx", sessIdx)
        .AddField("band", "r41")
        .AddField("band_id", "Tervalon R41")
        .AddField("level", "1")
        .AddField("prog_level_update", "N")
        .AddField("prog_level", "0")
        .AddField("mental", "12.50,-3.00,")
        .AddField("item", "1-0,2-0,3-0,4-0");
    for (const char* band : {"delta", "theta", "alpha", "SMR", "LoBeta", "HiBeta"}) {
        form.AddField(std::string(band) + "_roc_L", "1.25").AddField(std::string(band) + "_roc_R",
                                                                     "-0.50");
    }
    // nf_level_1 is "10", up to nf_level_5 with "50".
    for (int level = 1; level <= 5; ++level) {
        form.AddField("nf_level_" + std::to_string(level), std::to_string(level * 10));
    }
    // With "n" the result is stored, but its score stays out of the leaderboard sum.
    form.AddField("yn_zolva_rank", ranked);
    return form;
}

// Gives each test a fresh folder, a running plain HTTP server with its database there, and a
// client. The tests reach the server over HTTP for what the app would do, and directly through
// `server_` to set up accounts and scripts and to look at what was stored.
class MemberServerTest : public testing::Test {
protected:
    void SetUp() override {
        dir_ = FreshDir();
        server_.emplace(Options());
        // A fatal failure in SetUp keeps the test body from running, so tests can rely on a
        // started server.
        ASSERT_TRUE(server_->Start());
        HttpClient::Options o;
        // Completions land in `queue_` and wait there until Post drains it.
        o.completionQueue = &queue_;
        o.timeout = 20s;
        client_.emplace(o);
    }

    // Names the same database file on every call, so a second server built from it sees the
    // accounts and results of the first. Tests that want a separate database change dbPath.
    MemberServer::Options Options() const {
        MemberServer::Options o;
        o.dbPath = (dir_ / "member.db").string();
        return o;
    }

    // Makes the asynchronous client look synchronous: it sends, then drains `queue_` on this
    // thread until the callback has filled `got`. A client passed in must therefore use `queue_`
    // as its completion queue. The wait of 30 s is longer than the fixture client's time-out of 20
    // s, so a timed-out request can still complete with its error first.
    HttpResponse Post(MemberServer& server, const char* path, HttpForm form,
                      HttpClient* client = nullptr) {
        std::optional<HttpResponse> got;
        (client != nullptr ? *client : *client_)
            .Post(server.BaseUrl() + path, std::move(form), [&](const HttpResponse& r) { got = r; });
        while (!got && queue_.WaitForWork(30s)) queue_.Drain();
        EXPECT_TRUE(got.has_value()) << "no completion";
        // With no completion the test has already failed above; the empty response lets the caller
        // go on without reading an empty optional.
        return got.value_or(HttpResponse{});
    }
    // Expects an HTTP success, so tests of scripted errors or dropped connections call Post
    // instead.
    json PostJson(MemberServer& server, const char* path, HttpForm form,
                  HttpClient* client = nullptr) {
        const HttpResponse r = Post(server, path, std::move(form), client);
        EXPECT_TRUE(r.Succeeded()) << r.error << " " << r.status;
        // With exceptions off, a body that is no JSON gives a discarded value instead of throwing.
        return json::parse(r.body, nullptr, false);
    }
    json PostJson(const char* path, HttpForm form) { return PostJson(*server_, path, std::move(form)); }

    // Signs in and returns the session that an upload must carry. Each call makes the account's
    // earlier session stale. It expects code "200", so an account with another loginCode has to be
    // signed in through PostJson.
    std::string LoginSession(const std::string& id, const std::string& password) {
        const json reply = PostJson(MemberServer::kLoginPath, LoginForm(id, password));
        EXPECT_EQ(reply.value("code", ""), "200") << reply.dump();
        return reply["app_data"].value("sess_idx", "");
    }
    // Page and scale are text so that a test can send values that are no numbers. `id` selects
    // whose user_rank is returned and need not be on the board.
    json Leaderboard(const std::string& page, const std::string& scale, const std::string& id) {
        HttpForm form;
        form.AddField("page", page).AddField("scale", scale).AddField("userid", id)
            .AddField("sort", "score||DESC");
        return PostJson(MemberServer::kLeaderboardPath, form);
    }

    fs::path dir_;
    // Declared before `client_` and so destroyed after it, since the client holds a pointer to it.
    platform::MainThreadQueue queue_;
    std::optional<MemberServer> server_;
    std::optional<HttpClient> client_;
};

TEST_F(MemberServerTest, MemberLoginReplyCarriesTheAccountAndItsTrainingPlan) {
    // The space and the non-ASCII letter check that digest and account agree on the bytes of the
    // password.
    Account a = Member("kim01", "pa ss 한");
    a.protocol = 3;
    a.level = 2;
    a.versionUp = 1;
    a.loginCode = "299";
    a.serverSet = "8-1|12-3";
    a.smrlb = 1;
    a.notice = member::LoginNotice{12, 0, 7, "Centre closed Friday", " https://example.org/n "};
    a.apkList = {"NeuroTrain", "OtherApp"};
    a.bestScores = {{"VO-MoleClassic", 55}, {"VO-Concentration2", 9}};
    ASSERT_TRUE(server_->AddAccount(a));

    const json reply = PostJson(MemberServer::kLoginPath, LoginForm("kim01", "pa ss 한"));
    // The account's loginCode replaces the usual "200".
    EXPECT_EQ(reply["code"], "299");
    // The type is checked separately because the JSON library compares numbers by value, so 3.0
    // would also equal 3.
    EXPECT_TRUE(reply["protocol"].is_number_integer());
    EXPECT_EQ(reply["protocol"], 3);
    EXPECT_TRUE(reply["level"].is_number_integer());
    EXPECT_EQ(reply["level"], 2);
    EXPECT_EQ(reply["userid"], "kim01");
    const json& app = reply["app_data"];
    EXPECT_EQ(app["version_up"], 1);
    EXPECT_EQ(app["tra_order"], "8-1|12-3");
    // Sent as text although the account holds a number, unlike version_up above.
    EXPECT_EQ(app["smrlb"], "1");
    // All five games are listed, with 0 for those the account has no best score in. Comparing the
    // whole object also catches a surplus entry.
    EXPECT_EQ(app["game_score"], json({{"VO-Concentration2", 9}, {"VO-Concentration1", 0},
                                       {"VO-SpacePerception", 0}, {"VO-MoleClassic", 55},
                                       {"VO-MoleMemory", 0}}));
    // An array, not an object: the position gives the meaning, and the spaces around the address
    // are kept.
    EXPECT_EQ(reply["login_msg"],
              json::array({12, 0, 7, "Centre closed Friday", " https://example.org/n "}));
    EXPECT_EQ(reply["apk_list"], json::array({"NeuroTrain", "OtherApp"}));
    const std::string session = app.value("sess_idx", "");
    EXPECT_FALSE(session.empty());
    EXPECT_EQ(server_->FindAccount("kim01")->sessIdx, session);

    // Every login opens a new session.
    const json again = PostJson(MemberServer::kLoginPath, LoginForm("kim01", "pa ss 한"));
    EXPECT_NE(again["app_data"]["sess_idx"], session);
}

TEST_F(MemberServerTest, MemberLoginChecksDigestAndDeviceToken) {
    ASSERT_TRUE(server_->AddAccount(Member("kim01", "secret-pw")));
    // A wrong password and an unknown user both get "400", while a wrong device token gets "601".
    struct Case {
        const char* label;
        HttpForm form;
        const char* code;
    } cases[] = {
        {"right", LoginForm("kim01", "secret-pw"), "200"},
        {"wrong password", LoginForm("kim01", "secret-pW"), "400"},
        {"unknown user", LoginForm("lee02", "secret-pw"), "400"},
        {"quote in id", LoginForm("kim01' OR '1'='1", "secret-pw"), "400"},
        {"wrong device token", LoginForm("kim01", "secret-pw", "mrxephsvpmfheg"), "601"},
        {"plain password in place of digest",
         HttpForm().AddField("device", MemberServer::kDefaultDeviceToken)
             .AddField("h_userpass", "secret-pw").AddField("userid", "kim01"),
         "400"},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.label);
        const json reply = PostJson(MemberServer::kLoginPath, c.form);
        EXPECT_EQ(reply.value("code", ""), c.code) << reply.dump();
        // A refused login must not carry app_data, which would hold a session.
        EXPECT_EQ(reply.contains("app_data"), std::string(c.code) == "200");
    }

    // The file holds neither the password nor its digest.
    server_->Stop();
    std::ifstream in(dir_ / "member.db", std::ios::binary);
    // The parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // In an empty file the searches below would find nothing and pass without proving anything.
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.find("secret-pw"), std::string::npos);
    EXPECT_EQ(file.find(Md5("secret-pw")), std::string::npos);
}

TEST_F(MemberServerTest, ConfiguredDeviceTokenReplacesTheDefault) {
    MemberServer::Options o = Options();
    // A database of its own keeps this server apart from the fixture's, which is still running.
    o.dbPath = (dir_ / "token.db").string();
    o.deviceToken = "site-token";
    MemberServer server(o);
    ASSERT_TRUE(server.AddAccount(Member("kim01", "pw")));
    ASSERT_TRUE(server.Start());
    // LoginForm sends the default token here, which no longer counts once another is configured.
    EXPECT_EQ(PostJson(server, MemberServer::kLoginPath, LoginForm("kim01", "pw"))["code"], "601");
    EXPECT_EQ(PostJson(server, MemberServer::kLoginPath, LoginForm("kim01", "pw", "site-token"))
                  ["code"], "200");
}

TEST_F(MemberServerTest, XvLoginNeedsHttpsAndTheCentreCode) {
    Account a = Member("p-77", "unused");
    a.centerCode = "C-1234";
    a.protocol = 5;
    // Added through the plain server but used through the TLS one; both open the same file.
    ASSERT_TRUE(server_->AddAccount(a));
    const std::string cert = (dir_ / "cert.pem").string();
    const std::string key = (dir_ / "key.pem").string();
    std::string error;
    ASSERT_TRUE(member::SelfSignedCertificate::Write(cert, key, &error)) << error;
    MemberServer::Options o = Options();
    o.tlsCertFile = cert;
    o.tlsKeyFile = key;
    MemberServer tls(o);  // same database file
    ASSERT_TRUE(tls.Start());
    HttpClient::Options co;
    co.completionQueue = &queue_;
    // The certificate signs itself, so the client must be told to accept it as an authority. The
    // fixture's client has no such setting and could not connect.
    co.caFile = cert;
    HttpClient tlsClient(co);

    const json ok = PostJson(tls, MemberServer::kLoginPath, XvLoginForm("p-77", "C-1234"),
                             &tlsClient);
    EXPECT_EQ(ok["code"], "200");
    // The XV reply carries the account's protocol under its own name.
    EXPECT_EQ(ok["protocol_xv"], 5);
    EXPECT_FALSE(ok["app_data"].value("sess_idx", "").empty());
    EXPECT_EQ(PostJson(tls, MemberServer::kLoginPath, XvLoginForm("p-77", "C-1235"), &tlsClient)
                  ["code"], "400");
    // An empty code must not pass as "no code asked for".
    EXPECT_EQ(PostJson(tls, MemberServer::kLoginPath, XvLoginForm("p-77", ""), &tlsClient)
                  ["code"], "400");
    // Over plain HTTP the same login is refused.
    EXPECT_EQ(PostJson(MemberServer::kLoginPath, XvLoginForm("p-77", "C-1234"))["code"], "400");
    // Entry 0 is the first login sent to `tls`; the record notes that it came over TLS.
    EXPECT_TRUE(tls.Requests().at(0).tls);
    tlsClient.Shutdown();
}

TEST_F(MemberServerTest, UploadIsStoredWithEveryFieldAndSurvivesARestart) {
    Account a = Member("kim01", "pw");
    a.uploadAlert = member::UploadAlert{3, 0, "", "Next training"};
    ASSERT_TRUE(server_->AddAccount(a));
    const std::string session = LoginSession("kim01", "pw");
    HttpForm form = UploadForm("kim01", session);
    // The explicit length keeps the zero byte, at which a plain literal would end. The space after
    // \xff ends the hex escape, which would otherwise take in the D.
    form.AddFile("t_file", "kim01_VO-MoleClassic_20240102031005.kvd", std::string("K\0V\xff D", 6));

    const json reply = PostJson(MemberServer::kUploadPath, form);
    // Compares the whole reply, so an unexpected extra member fails too.
    EXPECT_EQ(reply, json({{"error_code", "0"}, {"error_msg", "OK"}, {"multi_login", 0},
                           {"game_score", 40}, {"alert_msg", {3, 0, "", "Next training"}}}));

    // Run once on the live server and once on the reopened database. A failed ASSERT leaves only
    // this lambda, so the second check still runs.
    auto check = [&](const std::vector<member::StoredResult>& results) {
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].userid, "kim01");
        EXPECT_EQ(results[0].sessIdx, session);
        // "1,234.56" counts as 1234: the fraction is dropped.
        EXPECT_EQ(results[0].experience, 1234);
        // PostJson took a copy of the form, so its parts are still here to compare with. The
        // stored fields must have the same number and order.
        ASSERT_EQ(results[0].fields.size(), form.Parts().size());
        for (std::size_t i = 0; i < form.Parts().size(); ++i) {
            const auto& sent = form.Parts()[i];
            const auto& got = results[0].fields[i];
            EXPECT_EQ(got.name, sent.name);
            EXPECT_EQ(got.value, sent.value) << sent.name;
            EXPECT_EQ(got.isFile, sent.isFile) << sent.name;
            EXPECT_EQ(got.fileName, sent.fileName);
        }
    };
    check(server_->Results());
    server_->Stop();
    // Never started: results are read straight from the database file.
    MemberServer reopened(Options());
    check(reopened.Results());
}

TEST_F(MemberServerTest, UploadRefusesUnknownUsersMissingAndStaleSessions) {
    ASSERT_TRUE(server_->AddAccount(Member("kim01", "pw")));
    ASSERT_TRUE(server_->AddAccount(Member("lee02", "pw")));
    // An unknown user is refused as such, whatever session is sent.
    EXPECT_EQ(PostJson(MemberServer::kUploadPath, UploadForm("nobody", "x"))["error_code"], "404");
    // This user exists but has not signed in and sends no session.
    EXPECT_EQ(PostJson(MemberServer::kUploadPath, UploadForm("lee02", ""))["error_code"], "401");

    const std::string first = LoginSession("kim01", "pw");
    const std::string second = LoginSession("kim01", "pw");  // signed in on another device
    // The second login replaced the first session. The older device learns of it through
    // multi_login 1, and its result is not stored.
    const json stale = PostJson(MemberServer::kUploadPath, UploadForm("kim01", first));
    EXPECT_EQ(stale["multi_login"], 1);
    EXPECT_TRUE(server_->Results().empty());

    EXPECT_EQ(PostJson(MemberServer::kUploadPath, UploadForm("kim01", second))["multi_login"], 0);
    EXPECT_EQ(server_->Results().size(), 1u);
}

// A training sent again (its answer was lost on the way and the trainee resent it) is answered
// as the first time but stored, and counted on the leaderboard, once; another training is not.
TEST_F(MemberServerTest, AResentTrainingIsStoredOnce) {
    ASSERT_TRUE(server_->AddAccount(Member("kim01", "pw")));
    const std::string session = LoginSession("kim01", "pw");
    // Built once and sent twice, so both uploads have the same tra_seq, which marks them as one
    // training.
    const HttpForm training = UploadForm("kim01", session);
    for (int i = 0; i < 2; ++i) {
        const json reply = PostJson(MemberServer::kUploadPath, training);
        EXPECT_EQ(reply["error_code"], "0") << i;
        EXPECT_EQ(reply["game_score"], 40) << i;
    }
    // A new form takes the next tra_seq and is another training, though its score is the same.
    const HttpForm later = UploadForm("kim01", session);
    EXPECT_EQ(PostJson(MemberServer::kUploadPath, later)["error_code"], "0");
    const auto results = server_->Results();
    ASSERT_EQ(results.size(), 2u);
    // Parts()[2] is the tra_seq field of UploadForm.
    EXPECT_EQ(results[0].Value("tra_seq"), training.Parts()[2].value);
    EXPECT_EQ(results[1].Value("tra_seq"), later.Parts()[2].value);
    // Three uploads of 1234 were sent and two count: 2 * 1234 = 2468.
    EXPECT_EQ(Leaderboard("1", "20", "kim01")["rank_list"][0]["exp_sum"], "2468");
}

TEST_F(MemberServerTest, BestScoreOnlyRisesAndReachesTheNextLogin) {
    ASSERT_TRUE(server_->AddAccount(Member("kim01", "pw")));
    const std::string session = LoginSession("kim01", "pw");
    // 50 sets the best score, and 30 leaves it but is answered with the 50 that stands. 90 is sent
    // with yn_game "n" and "x" is no number, so neither touches the best score nor gets a
    // game_score in its reply.
    const struct {
        const char* gameScore;
        const char* ynGame;
        std::optional<int> replied;
    } uploads[] = {{"50", "y", 50}, {"30", "y", 50}, {"90", "n", std::nullopt}, {"x", "y", {}}};
    for (const auto& u : uploads) {
        const json reply = PostJson(MemberServer::kUploadPath,
                                    UploadForm("kim01", session, "1.00", u.gameScore, u.ynGame));
        EXPECT_EQ(reply.contains("game_score"), u.replied.has_value()) << reply.dump();
        if (u.replied) {
            EXPECT_EQ(reply["game_score"], *u.replied);
        }
    }
    const json login = PostJson(MemberServer::kLoginPath, LoginForm("kim01", "pw"));
    // 50, not 90. The game is listed without the "_EEG" that the uploaded mode ends in.
    EXPECT_EQ(login["app_data"]["game_score"]["VO-MoleClassic"], 50);
}

TEST_F(MemberServerTest, LeaderboardRanksAccountsByExperiencePlusRankedResults) {
    Account low = Member("a-low", "pw");
    low.experience = 150;
    low.username = "Low";
    low.centerName = "North";
    Account mid = Member("b-mid", "pw");
    mid.experience = 300;
    ASSERT_TRUE(server_->AddAccount(low));
    ASSERT_TRUE(server_->AddAccount(mid));
    ASSERT_TRUE(server_->AddAccount(Member("c-top", "pw")));
    const std::string session = LoginSession("c-top", "pw");
    // The decimal comma form must give 1234 as well, not 1.
    PostJson(MemberServer::kUploadPath, UploadForm("c-top", session, "1.234,56"));
    // Not ranked, so its 100 is not added: the board below shows 1234, not 1334.
    PostJson(MemberServer::kUploadPath, UploadForm("c-top", session, "100.00", "1", "y", "n"));

    // The order is by sum, not by the order of adding, and an account without a username is shown
    // by its user id.
    const json board = Leaderboard("1", "20", "a-low");
    EXPECT_EQ(board["rank_list"],
              json::parse(R"([{"exp_sum":"1234","username":"c-top","center_name":""},
                              {"exp_sum":"300","username":"b-mid","center_name":""},
                              {"exp_sum":"150","username":"Low","center_name":"North"}])"));
    EXPECT_EQ(board["page_info"]["user_rank"], "3");

    // Pages of one entry: page 2 holds just the second account. user_rank still counts over the
    // whole board, so the leader gets "1" though not on this page.
    const json page2 = Leaderboard("2", "1", "c-top");
    ASSERT_EQ(page2["rank_list"].size(), 1u);
    EXPECT_EQ(page2["rank_list"][0]["username"], "b-mid");
    EXPECT_EQ(page2["page_info"]["user_rank"], "1");
    // A page past the end is an empty list, not an error.
    EXPECT_EQ(Leaderboard("9", "20", "nobody")["rank_list"], json::array());
    EXPECT_EQ(Leaderboard("abc", "-5", "nobody")["rank_list"].size(), 3u);  // defaults 1 / 20
}

TEST_F(MemberServerTest, ValuesBeyondWhatTheAppReadsAreRefusedAndSumsNeverOverflow) {
    Account a = Member("kim01", "pw");
    // Leaves room for 1000 more, so the accepted upload of 2147483647 below takes the sum past 64
    // bits.
    a.experience = std::numeric_limits<long long>::max() - 1000;
    a.bestScores = {{"VO-MoleMemory", 3000000000LL}};  // kept from before the check
    ASSERT_TRUE(server_->AddAccount(a));
    ASSERT_TRUE(server_->AddAccount(Member("lee02", "pw")));
    const std::string session = LoginSession("kim01", "pw");
    // The limit is that of a signed 32-bit integer: 2147483647 is accepted for both values, while
    // larger ones are refused, as is -3000000000. The value of twenty nines does not even fit 64
    // bits and must be refused, not wrapped.
    const struct {
        const char* score;
        const char* gameScore;
        const char* errorCode;
    } uploads[] = {
        {"2,200,000,000.00", "40", "400"},
        {"1,000,000,000,000,000.00", "40", "400"},
        {"1.00", "3000000000", "400"},
        {"1.00", "-3000000000", "400"},
        {"1.00", "99999999999999999999", "400"},
        {"2,147,483,647.00", "2147483647", "0"},
        {"10.00", "x", "0"},  // no number: stored, no best score
    };
    for (const auto& u : uploads) {
        SCOPED_TRACE(std::string(u.score) + " / " + u.gameScore);
        const json reply =
            PostJson(MemberServer::kUploadPath, UploadForm("kim01", session, u.score, u.gameScore));
        EXPECT_EQ(reply["error_code"], u.errorCode) << reply.dump();
    }
    // Only the last two rows were accepted; a refused upload leaves nothing behind.
    EXPECT_EQ(server_->Results().size(), 2u);

    // The sum passes 64 bits: the leaderboard still answers, with the largest sum the app reads.
    const json board = Leaderboard("1", "20", "kim01");
    ASSERT_EQ(board["rank_list"].size(), 2u) << board.dump();
    // The sum stops at the largest 64-bit value. Had it wrapped to a negative number, this account
    // would have dropped below the other's 0.
    EXPECT_EQ(board["rank_list"][0]["exp_sum"], std::to_string(std::numeric_limits<long long>::max()));
    EXPECT_EQ(board["rank_list"][1]["exp_sum"], "0");
    EXPECT_EQ(board["page_info"]["user_rank"], "1");

    // Every login reply stays readable by the app: best scores within its integers.
    const json login = PostJson(MemberServer::kLoginPath, LoginForm("kim01", "pw"));
    EXPECT_EQ(login["code"], "200");
    EXPECT_EQ(login["app_data"]["game_score"]["VO-MoleClassic"], 2147483647);
    // The stored 3000000000 is cut to 2147483647 in the reply, so a value already in the database
    // cannot break the login either.
    EXPECT_EQ(login["app_data"]["game_score"]["VO-MoleMemory"], 2147483647);
}

TEST_F(MemberServerTest, DatabaseFileIsReadableByItsOwnerOnly) {
    ASSERT_TRUE(server_->AddAccount(Member("kim01", "pw")));
    LoginSession("kim01", "pw");
    // Only the group and other bits are tested; the owner's may be whatever the server needs.
    const auto others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(dir_ / "member.db").permissions() & others, fs::perms::none);

    // A file left readable by an older run is closed to others when it is opened.
    server_->Stop();
    // Destroys the first server, so that the permissions below are changed while it no longer has
    // the file.
    server_.reset();
    fs::permissions(dir_ / "member.db", fs::perms::owner_read | fs::perms::owner_write |
                                            fs::perms::group_read | fs::perms::others_read);
    // Constructing and using the server is enough to close the file to others; it is never started
    // here.
    MemberServer reopened(Options());
    EXPECT_TRUE(reopened.FindAccount("kim01").has_value());
    EXPECT_EQ(fs::status(dir_ / "member.db").permissions() & others, fs::perms::none);
}

TEST(MemberServerFormDecoder, ReadsScoresInTheUsualDeviceFormats) {
    // Covers comma, point and no-break space as grouping signs, and either point or comma as the
    // decimal sign. Text that is no number from start to end, such as "1.2x", gives no value
    // instead of the part that could be read.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"1,234.56", 1234.56}, {"1.234,56", 1234.56}, {"1\u00a0234,50", 1234.5},
                 {"12", 12.0},          {"0.05", 0.05},        {"-3.00", -3.0},
                 {"", std::nullopt},    {"abc", std::nullopt}, {"1.2x", std::nullopt}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const auto got = member::FormDecoder::ParseGroupedNumber(c.text);
        // Stops at a mismatch, so c.value is known to hold a number wherever `got` does.
        ASSERT_EQ(got.has_value(), c.value.has_value());
        if (got) {
            EXPECT_DOUBLE_EQ(*got, *c.value);
        }
    }
}

TEST_F(MemberServerTest, LevelUpdateStoresValidProtocolAndLevelOnly) {
    ASSERT_TRUE(server_->AddAccount(Member("kim01", "pw")));
    // Returns just the reply's code. Protocol and level are text so that a value such as "x" can
    // be sent.
    auto update = [&](const char* id, const char* protocol, const char* level) {
        HttpForm form = HttpForm::Multipart();
        form.AddField("userid", id).AddField("protocol", protocol).AddField("level", level)
            .AddField("lang", "23");
        return PostJson(MemberServer::kLevelUpdatePath, form).value("code", "");
    };
    EXPECT_EQ(update("kim01", "8", "4"), "200");
    // One past the protocol 8 accepted above.
    EXPECT_EQ(update("kim01", "9", "1"), "400");
    EXPECT_EQ(update("kim01", "2", "x"), "400");
    EXPECT_EQ(update("nobody", "2", "1"), "400");
    const auto stored = server_->FindAccount("kim01");
    ASSERT_TRUE(stored.has_value());
    // The values are still those of the first call. The refused one with level "x" carried a valid
    // protocol 2, so this also shows that nothing is stored by halves.
    EXPECT_EQ(stored->account.protocol, 8);
    EXPECT_EQ(stored->account.level, 4);
    EXPECT_EQ(stored->lang, 23);
}

TEST_F(MemberServerTest, ScriptedRepliesReplaceTheAnswerOnceOrAlwaysWithoutSideEffects) {
    ASSERT_TRUE(server_->AddAccount(Member("kim01", "pw")));
    const std::string session = LoginSession("kim01", "pw");
    const char* login = MemberServer::kLoginPath;

    // Scripts for a path queue up, and each answers one request, in the order they were added.
    server_->Script(login, ScriptedReply::Json(R"({"code":"400","lang":"zh"})"));
    server_->Script(login, ScriptedReply::Malformed());
    EXPECT_EQ(Post(*server_, login, LoginForm("kim01", "pw")).body, R"({"code":"400","lang":"zh"})");
    const HttpResponse malformed = Post(*server_, login, LoginForm("kim01", "pw"));
    EXPECT_TRUE(malformed.Succeeded());
    // A discarded parse result means that the body is no JSON, although the HTTP status was a
    // success.
    EXPECT_TRUE(json::parse(malformed.body, nullptr, false).is_discarded());
    EXPECT_EQ(PostJson(login, LoginForm("kim01", "pw"))["code"], "200");  // scripts used up

    // Always() keeps the reply in place for every further request until ClearScripts.
    server_->Script(MemberServer::kUploadPath, ScriptedReply::Json("busy", 503).Always());
    for (int i = 0; i < 2; ++i) {
        const HttpResponse r = Post(*server_, MemberServer::kUploadPath, UploadForm("kim01", session));
        EXPECT_EQ(r.status, 503);
        EXPECT_EQ(r.body, "busy");
    }
    server_->Script(MemberServer::kLeaderboardPath, ScriptedReply::Drop());
    // A dropped connection gives no HTTP response at all, so Completed() is false and there is no
    // status to check.
    EXPECT_FALSE(Post(*server_, MemberServer::kLeaderboardPath, HttpForm()).Completed());
    EXPECT_TRUE(server_->Results().empty()) << "a scripted reply stored the upload";

    server_->ClearScripts();
    // Unlike the other scripts, a delay only postpones the real answer, so this upload is stored.
    server_->Script(MemberServer::kUploadPath, ScriptedReply::Delay(5ms));
    // The session is read anew because the real login after the scripted ones replaced `session`,
    // which would now be stale.
    EXPECT_EQ(PostJson(MemberServer::kUploadPath, UploadForm("kim01", server_->FindAccount("kim01")->sessIdx))
                  ["error_code"], "0");
    EXPECT_EQ(server_->Results().size(), 1u);
    // Every request was recorded, scripted or not.
    EXPECT_EQ(server_->Requests(MemberServer::kUploadPath).size(), 3u);
    // Four logins (the first, two scripted, one after them), three uploads and one leaderboard
    // request.
    EXPECT_EQ(server_->Requests().size(), 8u);
}

TEST_F(MemberServerTest, DemoSeedSignsInAndFillsTheLeaderboardOnce) {
    ASSERT_TRUE(server_->SeedDemoAccount());
    // The second call must succeed without adding anything; the board below still has 4 entries.
    ASSERT_TRUE(server_->SeedDemoAccount());
    const Account demo = MemberServer::DemoAccount();
    const json reply = PostJson(MemberServer::kLoginPath, LoginForm(demo.userid, demo.password));
    EXPECT_EQ(reply["code"], "200");
    EXPECT_EQ(reply["app_data"]["tra_order"], demo.serverSet);
    const json board = Leaderboard("1", "20", demo.userid);
    EXPECT_EQ(board["rank_list"].size(), 4u);
    EXPECT_NE(board["page_info"]["user_rank"], "0");
}

TEST_F(MemberServerTest, StartFailsCleanlyOnUnusableSettings) {
    // The temporary stream is destroyed at the end of this statement, so the text is written out
    // before a server reads the file.
    std::ofstream(dir_ / "bad.pem") << "not a certificate";
    MemberServer::Options badCert = Options();
    badCert.tlsCertFile = (dir_ / "bad.pem").string();
    badCert.tlsKeyFile = (dir_ / "bad.pem").string();
    MemberServer::Options certOnly = Options();
    certOnly.tlsCertFile = (dir_ / "bad.pem").string();
    MemberServer::Options badDb = Options();
    // The server is not expected to create a missing folder.
    badDb.dbPath = (dir_ / "missing-dir" / "member.db").string();
    MemberServer::Options busyPort = Options();
    // The fixture's server is still listening on this port.
    busyPort.port = server_->Port();
    const std::pair<const char*, MemberServer::Options> cases[] = {
        {"unreadable certificate", badCert}, {"certificate without key", certOnly},
        {"database folder missing", badDb}, {"port in use", busyPort}};
    for (const auto& [label, options] : cases) {
        SCOPED_TRACE(label);
        MemberServer server(options);
        // Construction must get through with each of these settings; the failure shows in Start,
        // which leaves the server not running and without a port.
        EXPECT_FALSE(server.Start());
        EXPECT_FALSE(server.Running());
        EXPECT_EQ(server.Port(), 0);
    }
    // Without a usable database an account cannot be added, and the call says so instead of
    // throwing.
    EXPECT_FALSE(MemberServer(badDb).AddAccount(Member("x", "y")));
}

}  // namespace
