#pragma once
// A loopback HTTP(S) server that speaks the maker's member-server protocol: member login and
// XV-edition login ("/_device/login_check.php"), result upload ("/_device/training.php"),
// protocol and level update ("/_device/training_level_update.php") and leaderboard
// ("/_device/zolva_leaderboard.php"). Its state lives in its own SQLite file (MemberStore).
// It binds to 127.0.0.1 only. It records the requests of these four paths with their fields in
// wire order (a bounded record: long values are cut, the oldest requests forgotten; requests of
// any other path are answered 404 unread and not kept), and each of the four paths can be
// scripted to answer with any reply, late, or not at all. Every byte it receives may be hostile:
// bodies are limited in size (with a length or chunked), requests in time (read and whole-request
// time-outs), connections in number, and values it stores in range; text from the network
// reaches its log with control characters made visible.
//
// Replies:
//   login ok      {"code":"200"|"299","protocol":P,"level":L,"userid":..,"app_data":{"sess_idx":..,
//                  "version_up":N,"game_score":{5 best scores},"tra_order":..,"smrlb":".."},
//                  "login_msg":[len,type,num,text,link],"apk_list":[..]}  (XV: also "protocol_xv")
//   login failed  {"code":"400"} wrong id/password/centre code, {"code":"601"} wrong device token
//   upload        {"error_code":"0","error_msg":"OK","multi_login":0|1,"game_score":best,
//                  "alert_msg":[popup,type,link,text]}; failures carry another error_code
//   level update  {"code":"200","msg":"OK"} or {"code":"400","msg":..}
//   leaderboard   {"rank_list":[{"exp_sum":"..","username":..,"center_name":..}],
//                  "page_info":{"user_rank":"..","page":"..","scale":"..","total":".."}}
#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "member-server/Account.h"
#include "member-server/ConnectionLimits.h"
#include "member-server/RecordedRequest.h"
#include "member-server/ScriptedReply.h"
#include "member-server/StoredResult.h"

namespace member {

class MemberServer {
public:
    static constexpr const char* kLoginPath = "/_device/login_check.php";
    static constexpr const char* kUploadPath = "/_device/training.php";
    static constexpr const char* kLevelUpdatePath = "/_device/training_level_update.php";
    static constexpr const char* kLeaderboardPath = "/_device/zolva_leaderboard.php";
    static constexpr const char* kDefaultDeviceToken = "mrxephsvpmfhef";
    // The best-score keys the login reply carries, in order.
    static const std::vector<std::string>& BestScoreKeys();

    struct Options {
        std::string dbPath;  // SQLite file; empty = in memory
        std::string deviceToken = kDefaultDeviceToken;
        // Both set: the server speaks HTTPS with this PEM certificate and key.
        std::string tlsCertFile;
        std::string tlsKeyFile;
        int port = 0;  // 0 = any free port
        // A request's body, whether sent with a length or chunked; a longer one is answered 413.
        std::size_t maxRequestBytes = 64u * 1024u * 1024u;
        // The record of received requests: the oldest are forgotten beyond either count; a
        // request's values are cut in the record (not in its handling) beyond its share.
        std::size_t maxRecordedRequests = 1000;
        std::size_t maxRecordedRequestBytes = 4u * 1024u * 1024u;
        std::size_t maxRecordedBytes = 64u * 1024u * 1024u;
        // Read, whole-request and write time-outs and the connection cap.
        ConnectionLimits connections;
    };

    MemberServer();
    explicit MemberServer(Options options);
    ~MemberServer();  // Stop()
    MemberServer(const MemberServer&) = delete;
    MemberServer& operator=(const MemberServer&) = delete;

    // Binds 127.0.0.1 and serves on a thread of its own. False (and an error logged) when the
    // database, the certificate or key, or the port cannot be used.
    bool Start();
    // Ends scripted waits, stops serving and joins the thread. Safe to call more than once.
    void Stop();
    bool Running() const;
    int Port() const;            // the bound port, 0 when not running
    std::string BaseUrl() const; // "http://127.0.0.1:PORT" or "https://..."
    bool Tls() const;

    // Accounts: inserted, or replaced by user id (the session survives a replace).
    bool AddAccount(const Account& account);
    std::optional<StoredAccount> FindAccount(const std::string& userid) const;
    // The demo member ("demo" / "demo1234") with a server set, and three leaderboard peers.
    static Account DemoAccount();
    bool SeedDemoAccount();

    // What the server received on its four paths, oldest first (as far as the record keeps it).
    std::vector<RecordedRequest> Requests() const;
    std::vector<RecordedRequest> Requests(const std::string& path) const;
    void ClearRequests();
    // Blocks until the server has received at least `count` requests on the path (counting
    // from the last ClearRequests), or the time is up; true when they are there.
    bool WaitForRequests(const std::string& path, std::size_t count,
                         std::chrono::milliseconds timeout = std::chrono::seconds(5)) const;
    // Every stored result with all its fields, in arrival order.
    std::vector<StoredResult> Results() const;

    // Scripted replies of one of the four paths are used in the order given; a once script is
    // used up by one request, an always script stays until ClearScripts.
    void Script(const std::string& path, ScriptedReply reply);
    void ClearScripts();
    // Lets the held answer of every request received so far go out (held requests that arrive
    // later wait for the next call).
    void ReleaseHeld();
    // Requests whose answer is being held back right now.
    std::size_t HeldCount() const;
    // Connections being served right now.
    std::size_t OpenConnections() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace member
