#pragma once
// The app's one client of the maker's servers: the member login and the XV edition's login with
// a centre code, the handling of the login reply, the stopping of the maker's other apps that
// the reply lists, the result upload, the protocol report and the leaderboard query. Requests
// are sent and not awaited; each reply is handled later on the main thread: a login reply
// reaches the screen through the current scene manager's LoginResponse hook, an upload reply
// the training scene that sent the upload (UploadMsgReceived), a leaderboard reply the player
// record and _LeaderBoard_Response_evt. The client never times a request: the waiting screen
// does.
//
// Replies are read as a whole first (LoginReply, UploadReply): a reply that cannot be read, or
// lacks a key its outcome needs, changes nothing and reaches no screen.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Event.h"
#include "platform/engine/Object.h"
#include "platform/net/HttpForm.h"
#include "server/ServerReply.h"
#include "session/ServerLink.h"

namespace platform {
class HttpClient;
struct HttpResponse;
}  // namespace platform

class BasicSceneManager;
class TrainInfo;
class TrainSceneManager;
struct LoginReply;

class ServerConnectManager : public ServerLink {
public:
    static constexpr const char* kLoginPath = "/_device/login_check.php";
    static constexpr const char* kLevelUpdatePath = "/_device/training_level_update.php";
    static constexpr const char* kUploadPath = "/_device/training.php";
    static constexpr const char* kLeaderboardPath = "/_device/zolva_leaderboard.php";
    // Prefix of the maker's apps stopped by KillOtherPackages.
    static constexpr const char* kPackagePrefix = "com.Tervalon.";

    static inline platform::Ref<ServerConnectManager> instance;

    ServerConnectManager();
    ~ServerConnectManager() override;

    // ---- the state the last login leaves (fields in declaration order) ----
    // Names of `apk_list` of every successful login of the run other than the app's own product
    // name; never cleared, repeats kept. Only names that make a valid package name are kept, and
    // no more than kMaxAppsToStop in all (later ones are logged and dropped).
    static constexpr std::size_t kMaxAppsToStop = ServerReply::kMaxListEntries;
    std::vector<std::string> pkgNames;
    int msgLength = -1;
    // Type of the notice of the last login reply: -1 blocking box, 0 error popup, above 0 a
    // confirmable notice; kNoNotice: that reply carried none (or no reply yet). A notice
    // belongs to its own reply: an earlier one is never shown again for a later login.
    static constexpr int kNoNotice = -2;
    int msgType = kNoNotice;
    int msgNum = 0;
    int versionUp = 0;
    std::string loginMsg;
    std::string linkURL;
    std::string centerCodeStr;
    std::string serverSetTrainStr;
    // (bandId and smrlb are fields of ServerLink.)
    // Centre index sent with every member login.
    std::string center_idx;
    // `code` of the last login reply that carried one.
    std::string loginCode;
    // Raised after each leaderboard reply that was read whole (PlayerInfo holds the rows).
    static inline platform::Event<> _LeaderBoard_Response_evt;

    // ---- set-up ----
    // The first client registers as `instance` (and as ServerLink::instance); a later one
    // destroys its own object. Both survive scene loads.
    void Awake() override;
    void OnDestroy() override;

    // ---- requests ----
    // Member login with the trimmed id and password of the form and the app's version text.
    // False without sending when the device reports no network.
    bool ServerLogin(const std::string& id, const std::string& pw, const std::string& ver);
    // XV-edition login with user id and centre code (no password), to the XV-edition server.
    bool XVLogin(const std::string& id, const std::string& centerCode, const std::string& ver);
    // The password form of the member login: MD5 of the UTF-8 bytes, 32 lowercase hex digits.
    static std::string Md5Sum(const std::string& text);

    // Asks the host activity to stop each app of pkgNames ("com.Tervalon." + name), in order.
    void KillOtherPackages() override;

    // Uploads the training record's result to the member server as a multipart form; the EEG
    // record file goes with it only for sendOrder 1 with bEegFileUpload on. False without
    // sending when the device reports no network (or there is no training record). The reply
    // goes to the training scene that is current now, and only while it still is.
    bool SendResult(int sendOrder, const std::string& yn_game) override;
    // Reports trainingProtocol and trainingLevel with the language code; the reply is only
    // logged. False without sending when the device reports no network.
    bool SendProtocolResult() override;
    // The language code of the protocol report for a language number.
    static int ServerLanguageCode(int lang);
    // Asks the ranking server for a page of the leaderboard (sent without a network test); the
    // reply fills PlayerInfo's RankList and MyRank and raises _LeaderBoard_Response_evt.
    void LeaderBoard_PostRequest(const std::string& _page, const std::string& _scale,
                                 const std::string& _userid);

    void SetCurrentSceneManager(BasicSceneManager* manager);
    BasicSceneManager* GetCurrentSceneManager();

    // The HTTP client the requests go through (made on first use with the trusted certificates
    // of ServerSettings).
    platform::HttpClient& Http();

protected:
    // Takes over a read login reply and hands the outcome to the current scene manager.
    void ApplyLoginReply(const LoginReply& reply);
    // The reply handlers of the requests, as the HTTP client's completions call them (a harness
    // may hand replies straight in).
    void OnLoginReply(const platform::HttpResponse& response, bool xv);
    void OnSendResultResponse(const platform::HttpResponse& response,
                              const platform::Ref<TrainSceneManager>& sender);
    void OnLeaderBoardResponse(const platform::HttpResponse& response);

private:
    static bool NetworkReachable();
    // Reloads the text table in the language now in force.
    void ReloadTextTable();
    void AddDeviceIdentity(platform::HttpForm& form);
    void Post(const std::string& url, platform::HttpForm form, bool xv);
    // The upload form of the training record, in wire order; no value without a record.
    std::optional<platform::HttpForm> ResultUploadForm(int sendOrder, const std::string& yn_game);
    // The EEG record file of the training, read only from the record folder.
    static std::optional<std::string> ReadRecordFile(const TrainInfo& info);

    std::unique_ptr<platform::HttpClient> http_;
    // Logins sent so far: only the answer to the latest one is taken, since a late answer to an
    // earlier one would bring back a session the server has since replaced.
    std::uint64_t loginAttempt_ = 0;
};
