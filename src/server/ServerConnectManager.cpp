/*
 * Sends the logins, the training result, the protocol report and the leaderboard request as form
 * posts through one shared HttpClient, and turns the replies into state that the scenes read. A
 * send function returns before its reply is handled; the completion holds a Ref to this client and
 * drops the reply if the client is gone. Login, upload and leaderboard replies must be completed,
 * have a good HTTP status and be readable before anything is taken over. A successful login comes
 * first in a run, because it sets the user id, protocol and level that the later reports send.
 */
#include "server/ServerConnectManager.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "core/DataManager.h"
#include "core/LocalizationManager.h"
#include "core/PlayerInfo.h"
#include "core/Rankinfo.h"
#include "core/SafeFileName.h"
#include "core/TrainInfo.h"
#include "platform/crypto/Md5.h"
#include "platform/device/AndroidServices.h"
#include "platform/device/AppInfo.h"
#include "platform/device/DesktopHostActivity.h"
#include "platform/device/HostActivity.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonReader.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpForm.h"
#include "platform/net/HttpResponse.h"
#include "server/LeaderboardReply.h"
#include "server/LoginReply.h"
#include "server/ServerSettings.h"
#include "server/UploadReply.h"
#include "session/BasicSceneManager.h"
#include "session/TrainSceneManager.h"

using platform::GameObject;
using platform::HttpClient;
using platform::HttpForm;
using platform::HttpResponse;
using platform::Log;

namespace {

constexpr const char* kSendMarker = "____ServerSend_____ ";

// Changes only the ASCII letters A to Z, whatever the locale; the bytes of other characters pass
// through as they are.
std::string ToLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

}  // namespace

ServerConnectManager::ServerConnectManager() = default;

ServerConnectManager::~ServerConnectManager() {
    // Requests still running are abandoned; their completions never run.
    if (http_) http_->Shutdown();
}

// ---------------------------------------------------------------------------------------------
// set-up

void ServerConnectManager::Awake() {
    // The first client stays the shared one; a later one removes its own game object and leaves
    // the instance references alone.
    if (instance && instance.get() != this) {
        GameObject::Destroy(gameObject());
    } else {
        instance = this;
        ServerLink::instance = this;
    }
    versionUp = 0;
    msgLength = -1;
    msgType = kNoNotice;
    // The login state, the queue of apps to stop and running requests have to survive scene
    // changes.
    GameObject::DontDestroyOnLoad(gameObject());
}

void ServerConnectManager::OnDestroy() {
    // A duplicate that is being destroyed must not clear the reference to the client that stays,
    // so only the registered one resets it. ServerLink's reference is tested separately, since it
    // may point elsewhere.
    if (instance.get() == this) {
        instance.reset();
        if (ServerLink::instance.get() == this) ServerLink::instance.reset();
    }
}

HttpClient& ServerConnectManager::Http() {
    if (!http_) {
        HttpClient::Options options;
        // Read only when the client is made; the send functions therefore set the CA file again
        // before each post, so that a changed setting reaches the existing client.
        options.caFile = ServerSettings::CaFile();
        http_ = std::make_unique<HttpClient>(std::move(options));
    }
    return *http_;
}

void ServerConnectManager::SetCurrentSceneManager(BasicSceneManager* manager) {
    currentSceneManager = manager;
}

BasicSceneManager* ServerConnectManager::GetCurrentSceneManager() { return currentSceneManager.get(); }

// ---------------------------------------------------------------------------------------------
// requests

std::string ServerConnectManager::Md5Sum(const std::string& text) { return platform::Md5::Hex(text); }

bool ServerConnectManager::NetworkReachable() {
    // Tells only what the platform reports about the network. A server that does not answer shows
    // up later, as a response that is not Completed.
    return platform::AndroidServices::Current().InternetReachability() !=
           platform::NetworkReachability::NotReachable;
}

void ServerConnectManager::AddDeviceIdentity(HttpForm& form) {
    platform::HostActivity& host = platform::HostActivity::Current();
    form.AddField("android_id", platform::AndroidServices::Current().DeviceUniqueIdentifier());
    form.AddField("manufacturer", host.getManufacturer());
    form.AddField("brandName", host.getDeviceBrand());
    form.AddField("modelName", host.getDeviceModel());
}

// Shared by both logins. `xv` travels with the completion because it decides how the reply is
// read.
void ServerConnectManager::Post(const std::string& url, HttpForm form, bool xv) {
    Log::Info(kSendMarker + HttpClient::LoggableUrl(url));
    HttpClient& http = Http();
    http.SetCaFile(ServerSettings::CaFile());
    platform::Ref<ServerConnectManager> self(this);
    // Numbers the logins so that only the newest one is answered: if login 1 is still running when
    // login 2 is sent, the reply to 1 finds the counter at 2 and is ignored, whichever reply
    // arrives first. Both kinds of login share the counter.
    const std::uint64_t attempt = ++loginAttempt_;
    http.Post(url, std::move(form), [self, xv, attempt](const HttpResponse& response) {
        ServerConnectManager* client = self.get();
        // The client has to be tested before its counter is read in the next branch.
        if (!client)
            Log::Info("login reply after the server client was gone: ignored");
        else if (attempt != client->loginAttempt_)
            Log::Info("login reply to an earlier login: ignored, a later login was sent since");
        else
            client->OnLoginReply(response, xv);
    });
}

// True means the request was handed over, not that the login was accepted; the outcome reaches the
// current scene through LoginResponse.
bool ServerConnectManager::ServerLogin(const std::string& id, const std::string& pw,
                                       const std::string& ver) {
    if (!NetworkReachable()) {
        Log::Warning("ServerLogin: no network, nothing sent");
        // Leaves before the counter in Post grows, so the reply to a login that is already running
        // still counts.
        return false;
    }
    HttpForm form;
    form.AddField("device", ServerSettings::DeviceToken());
    form.AddField("h_userpass", Md5Sum(pw));
    form.AddField("version", ver);
    form.AddField("userid", id);
    AddDeviceIdentity(form);
    form.AddField("yn_game", "y");
    form.AddField("center_idx", center_idx);
    Post(ServerSettings::MemberServer() + kLoginPath, std::move(form), false);
    return true;
}

bool ServerConnectManager::XVLogin(const std::string& id, const std::string& centerCode,
                                   const std::string& ver) {
    if (!NetworkReachable()) {
        Log::Warning("XVLogin: no network, nothing sent");
        return false;
    }
    // Kept beyond this request: ResultUploadForm sends it as center_code when bXvVersion is set.
    centerCodeStr = centerCode;
    HttpForm form;
    form.AddField("userid", id);
    form.AddField("center_code", centerCode);
    form.AddField("device", ToLower(platform::AppInfo::ProductName()));
    form.AddField("version", ver);
    form.AddField("band", "k8");
    AddDeviceIdentity(form);
    Post(ServerSettings::XvServer() + kLoginPath, std::move(form), true);
    return true;
}

// ---------------------------------------------------------------------------------------------
// the login reply

void ServerConnectManager::OnLoginReply(const HttpResponse& response, bool xv) {
    // These early returns do not tell the scene anything; the login screen learns of them through
    // its own time limit. State from an earlier login stays as it was.
    if (!response.Completed()) {
        Log::Warning("login reply: none (" + response.error + ")");
        return;
    }
    if (!response.Succeeded()) {
        Log::Warning("login reply: HTTP status " + std::to_string(response.status) + ", not read");
        return;
    }
    std::string problem;
    // The XV form of the reply is read if either this request was an XV login or the whole app
    // runs as that version.
    const auto reply = LoginReply::Read(response.body, xv || bXvVersion, &problem);
    if (!reply) {
        Log::Warning("login reply not readable (" + problem + "): nothing taken over");
        return;
    }
    ApplyLoginReply(*reply);
}

// Takes the reply over in a fixed order: language first, then the fields, and the call into the
// scene last, because the scene may read any of these fields while it handles the outcome.
void ServerConnectManager::ApplyLoginReply(const LoginReply& reply) {
    const std::string code = reply.CodeText();
    Log::Info("login reply: code \"" + code + "\"");
    // A reply without a code leaves loginCode at its earlier value, while the scene still gets the
    // text from CodeText().
    if (reply.code) loginCode = *reply.code;
    if (code != "400" && reply.hasLang) {
        langNum = iChn;
        // Reloaded before the scene is called, so that texts it looks up for the outcome come from
        // the new table.
        ReloadTextTable();
    }

    if (reply.Success()) {
        trainingProtocol = reply.protocol;
        trainingLevel = reply.level;
        if (PlayerInfo* player = PlayerInfo::Instance()) player->Player_trainingProtocol_Data = trainingProtocol;
        // Stored for the user signed in until now (no user at the first login of a run): the
        // row the login screen reads at the next start.
        if (DataManager* data = DataManager::instance.get())
            data->SetVal(DataManager::KEY_DEFAULT_LOGIN_LANG, std::to_string(langNum));
        else
            Log::Warning("Login: no settings store, the screen language is not kept");
        userId = reply.userid;
        if (PlayerInfo* player = PlayerInfo::Instance()) player->Userid = userId;
        // The session index is kept in the training record because ResultUploadForm reads it from
        // there as sess_idx.
        if (TrainInfo* info = TrainInfo::instance.get())
            info->sessIdx = reply.sessIdx;
        else
            Log::Warning("Login: no training record for the session index");
        versionUp = reply.versionUp;
        // Best scores, server set and smrlb are optional: when the reply lacks one, the value held
        // so far stays. versionUp above is overwritten by each successful login.
        if (reply.bestScores) bestScores = *reply.bestScores;
        if (reply.serverSet) {
            serverSetTrainStr = *reply.serverSet;
            Log::Info("serverSetTrainStr : " + serverSetTrainStr);
        }
        if (reply.smrlb) {
            smrlb = *reply.smrlb;
            Log::Info("ADD_0120_Smrlb : " + std::to_string(smrlb));
        }
        if (reply.notice) {
            msgType = reply.notice->type;
            // A type below -1 is recorded, but its text, length and number are not: type -2 sets
            // msgType to -2 and leaves loginMsg alone.
            if (msgType >= -1) {
                msgLength = reply.notice->length;
                msgNum = reply.notice->number;
                loginMsg = reply.notice->text;
                // A notice without a link clears the link, so that one from an earlier notice is
                // not opened with this text.
                linkURL = reply.notice->link.value_or(std::string());
            }
        } else {
            msgType = kNoNotice;
        }
        const std::string ownName = platform::AppInfo::ProductName();
        std::size_t notKept = 0;
        for (const std::string& name : reply.apkList) {
            // The reply's list may name this app too; it must not stop itself.
            if (name == ownName) continue;
            // Tested with the prefix in front, since that full name is what KillOtherPackages
            // passes to the host.
            if (!platform::DesktopHostActivity::IsPackageName(kPackagePrefix + name)) {
                Log::Warning("Login: an app to stop is no package name: skipped");
                continue;
            }
            // The limit covers the whole run, because names from earlier logins stay in pkgNames.
            // With room for two and five valid names in the reply, two are kept and notKept ends
            // at 3, which gives one warning instead of three.
            if (pkgNames.size() >= kMaxAppsToStop) {
                ++notKept;
                continue;
            }
            pkgNames.push_back(name);
        }
        if (notKept > 0)
            Log::Warning("Login: " + std::to_string(notKept) + " apps to stop not kept: the run already lists " +
                         std::to_string(kMaxAppsToStop));
        // The scene can be gone by the time the reply arrives. The state above is kept even then;
        // only the notification is lost.
        if (BasicSceneManager* scene = currentSceneManager.get())
            scene->LoginResponse(true, code);
        else
            Log::Warning("Login: no scene manager to hand the outcome to");
        return;
    }

    // A refused login can carry a notice as well. User id, protocol, level and session index keep
    // their earlier values on this path.
    if (reply.notice) {
        msgType = reply.notice->type;
        if (msgType >= -1) {
            msgLength = reply.notice->length;
            msgNum = reply.notice->number;
            loginMsg = reply.notice->text;
        }
    } else {
        msgType = kNoNotice;
    }
    if (BasicSceneManager* scene = currentSceneManager.get())
        scene->LoginResponse(false, code);
    else
        Log::Warning("Login: no scene manager to hand the outcome to");
}

void ServerConnectManager::ReloadTextTable() {
    // An assigned table is preferred and the shared one is the fallback; with neither, the
    // language number changes but no texts are loaded.
    LocalizationManager* table = localizationManager.get();
    if (!table) table = LocalizationManager::Instance();
    if (table) table->LoadLocalizedText(LocalizationManager::FromLanguageNumber(langNum));
}

// ---------------------------------------------------------------------------------------------
// the maker's other apps

void ServerConnectManager::KillOtherPackages() {
    platform::HostActivity& host = platform::HostActivity::Current();
    for (const std::string& name : pkgNames) {
        const std::string package = kPackagePrefix + name;
        // Tested again right before use, so an entry that did not come through the login reply is
        // held to the same rule.
        if (!platform::DesktopHostActivity::IsPackageName(package)) {
            Log::Warning("KillOtherPackages: no package name: skipped");
            continue;
        }
        host.KillOtherApp(package);
    }
}

// ---------------------------------------------------------------------------------------------
// result upload and protocol report

std::optional<HttpForm> ServerConnectManager::ResultUploadForm(int sendOrder, const std::string& yn_game) {
    TrainInfo* info = TrainInfo::instance.get();
    if (!info) return std::nullopt;
    // Multipart lets the record file travel beside the text fields.
    HttpForm form = HttpForm::Multipart();
    if (bXvVersion) form.AddField("center_code", centerCodeStr);
    form.AddField("yn_game", yn_game);
    form.AddField("userid", userId);
    form.AddField("tra_seq", info->traSeq);
    form.AddField("sdate", info->startDate);
    form.AddField("edate", info->endDate);
    form.AddField("mode", info->trainName + "_EEG");
    form.AddField("tra_type", "2");
    form.AddField("protocol", std::to_string(trainingProtocol));
    form.AddField("score", info->sumScoreStr);
    form.AddField("rank_score", info->perScoreStr);
    form.AddField("game_score", info->gameScoreStr);
    form.AddField("sess_idx", info->sessIdx);
    form.AddField("band", "r41");
    form.AddField("band_id", bandId);
    form.AddField("level", std::to_string(trainingLevel));
    form.AddField("prog_level_update", "N");
    form.AddField("prog_level", info->curProgLevelStr);
    // The field is sent in either case, empty when mental state is not in use.
    form.AddField("mental", bUseMentalState ? info->mentalBuilder : std::string());
    std::string items;
    // Joins the counts as number-count pairs, numbered from 1: counts 3, 0, 5 become
    // "1-3,2-0,3-5". Zero counts stay in, so the numbering has no gaps; no counts give an empty
    // text.
    for (std::size_t i = 0; i < info->itemCnt.size(); ++i) {
        if (i > 0) items += ",";
        items += std::to_string(i + 1) + "-" + std::to_string(info->itemCnt[i]);
    }
    form.AddField("item", items);
    form.AddField("delta_roc_L", info->delta_roc_L);
    form.AddField("delta_roc_R", info->delta_roc_R);
    form.AddField("theta_roc_L", info->theta_roc_L);
    form.AddField("theta_roc_R", info->theta_roc_R);
    form.AddField("alpha_roc_L", info->alpha_roc_L);
    form.AddField("alpha_roc_R", info->alpha_roc_R);
    form.AddField("SMR_roc_L", info->SMR_roc_L);
    form.AddField("SMR_roc_R", info->SMR_roc_R);
    form.AddField("LoBeta_roc_L", info->LoBeta_roc_L);
    form.AddField("LoBeta_roc_R", info->LoBeta_roc_R);
    form.AddField("HiBeta_roc_L", info->HiBeta_roc_L);
    form.AddField("HiBeta_roc_R", info->HiBeta_roc_R);
    form.AddField("nf_level_1", std::to_string(info->nf_level_1));
    form.AddField("nf_level_2", std::to_string(info->nf_level_2));
    form.AddField("nf_level_3", std::to_string(info->nf_level_3));
    form.AddField("nf_level_4", std::to_string(info->nf_level_4));
    form.AddField("nf_level_5", std::to_string(info->nf_level_5));
    form.AddField("yn_zolva_rank", "y");
    // The file goes only with the first send of a result, and only when file upload is switched
    // on. Later sends carry the fields alone.
    if (sendOrder == 1 && bEegFileUpload) {
        if (auto bytes = ReadRecordFile(*info))
            form.AddFile("t_file", info->fileName, std::move(*bytes), "application/octet-stream");
    }
    return form;
}

// Returns false when nothing was sent, for lack of a network or a training record. True says only
// that the upload was handed over; its outcome comes through UploadMsgReceived.
bool ServerConnectManager::SendResult(int sendOrder, const std::string& yn_game) {
    Log::Info("-----SendResult------");
    if (!NetworkReachable()) {
        Log::Warning("SendResult: no network, nothing sent");
        return false;
    }
    std::optional<HttpForm> form = ResultUploadForm(sendOrder, yn_game);
    if (!form) {
        Log::Warning("SendResult: no training record, nothing sent");
        return false;
    }
    const std::string url = ServerSettings::MemberServer() + kUploadPath;
    Log::Info(kSendMarker + HttpClient::LoggableUrl(url));
    HttpClient& http = Http();
    http.SetCaFile(ServerSettings::CaFile());
    platform::Ref<ServerConnectManager> self(this);
    // The reply belongs to the training scene that is current now.
    platform::Ref<TrainSceneManager> sender = currentTrainSceneManager;
    http.Post(url, std::move(*form), [self, sender](const HttpResponse& response) {
        if (ServerConnectManager* client = self.get())
            client->OnSendResultResponse(response, sender);
        else
            Log::Info("upload reply after the server client was gone: ignored");
    });
    return true;
}

void ServerConnectManager::OnSendResultResponse(const HttpResponse& response,
                                                const platform::Ref<TrainSceneManager>& sender) {
    if (!response.Completed()) {
        Log::Warning("upload reply: none (" + response.error + ")");
        return;
    }
    // Logged before the status test, so the body of an HTTP error reply can be read in the log
    // too.
    Log::Info("------OnSendResultResponse--------" + response.body);
    if (!response.Succeeded()) {
        Log::Warning("upload reply: HTTP status " + std::to_string(response.status) + ", not read");
        return;
    }
    std::string problem;
    const std::optional<UploadReply> reply = UploadReply::Read(response.body, &problem);
    if (!reply) {
        Log::Warning("upload reply not readable (" + problem + "): it reaches no scene");
        return;
    }
    // Only the training scene that sent the upload takes the reply, and only while it is the
    // current one: after a scene change the reply belongs to no screen (nor its best score).
    TrainSceneManager* scene = currentTrainSceneManager.get();
    // The null test is needed beside the comparison: when both the current scene and the sender
    // are gone, null equals null and the call below would have no scene.
    if (!scene || scene != sender.get()) {
        Log::Info("upload reply: the training scene that sent the upload is gone; dropped");
        return;
    }
    // The score is kept whether or not the upload counts as a success. Its slot is the distance
    // from the dart scene: that scene uses slot 0, and an index two higher uses slot 2. Scenes
    // outside the range have no slot.
    if (reply->gameScore) {
        const int index = GetCurrentSceneIndex();
        if (index >= SCENE_NUM_DART && index <= SCENE_NUM_MEMORYMOLE)
            bestScores[static_cast<std::size_t>(index - SCENE_NUM_DART)] = *reply->gameScore;
    } else if (!reply->gameScoreProblem.empty()) {
        Log::Warning("upload reply: " + reply->gameScoreProblem + "; not kept");
    }
    // The scene is told in each of the three cases, and multiLogin goes along each time. A success
    // without an alert passes popup 1 and type 0 with empty texts; a failure passes zeros.
    if (reply->Success()) {
        if (reply->alert) {
            const UploadReply::Alert& a = *reply->alert;
            scene->UploadMsgReceived(true, a.popup, a.type, a.link, a.text, reply->multiLogin);
        } else {
            scene->UploadMsgReceived(true, 1, 0, std::string(), std::string(), reply->multiLogin);
        }
    } else {
        scene->UploadMsgReceived(false, 0, 0, std::string(), std::string(), reply->multiLogin);
    }
}

std::optional<std::string> ServerConnectManager::ReadRecordFile(const TrainInfo& info) {
    // Only the record file of this training, in the record folder, is ever attached.
    namespace fs = std::filesystem;
    const fs::path path(info.filePath);
    // All three conditions must hold: the name is one that SafeFileName leaves unchanged, the path
    // ends in that name, and its folder is the record folder. Paths are compared by their parts
    // without asking the disk, so filePath has to spell the folder as RecordFolder() does; an
    // equivalent route through ".." does not match.
    if (info.fileName.empty() || SafeFileName(info.fileName) != info.fileName ||
        path.filename() != fs::path(info.fileName) ||
        path.parent_path() != fs::path(TrainInfo::RecordFolder())) {
        Log::Warning("SendResult: the record file is not in the record folder; not attached");
        return std::nullopt;
    }
    // Binary mode keeps the bytes as recorded, with no line-end conversion.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::Warning("SendResult: no record file to attach");
        return std::nullopt;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // Only a real read error counts. An empty file sets the fail bit on `bytes`, not the bad bit
    // on `in`, and is returned as an empty text.
    if (in.bad()) {
        Log::Warning("SendResult: the record file cannot be read; not attached");
        return std::nullopt;
    }
    return bytes.str();
}

int ServerConnectManager::ServerLanguageCode(int lang) {
    // Translates the app's language numbers into those of the server, so the two must not be
    // mixed: langNum 3 is reported as 22, and 1 or a negative number as 10.
    switch (lang) {
        case 0: return 23;  // Korean
        case 2: return 40;  // Chinese
        case 3: return 22;  // Japanese
        case 4: return 30;  // Russian
        default: return 10;  // English, or none yet
    }
}

// Reports the protocol and level held since the login. The reply is only logged: it changes no
// state and reaches no scene, so a caller can tell from the result only whether the report was
// sent off.
bool ServerConnectManager::SendProtocolResult() {
    Log::Info("-----SendProtocolResult------");
    if (!NetworkReachable()) return false;
    HttpForm form = HttpForm::Multipart();
    form.AddField("userid", userId);
    form.AddField("protocol", std::to_string(trainingProtocol));
    form.AddField("level", std::to_string(trainingLevel));
    form.AddField("lang", std::to_string(ServerLanguageCode(langNum)));
    const std::string url = ServerSettings::MemberServer() + kLevelUpdatePath;
    Log::Info(kSendMarker + HttpClient::LoggableUrl(url));
    HttpClient& http = Http();
    http.SetCaFile(ServerSettings::CaFile());
    platform::Ref<ServerConnectManager> self(this);
    http.Post(url, std::move(form), [self](const HttpResponse& response) {
        if (!self) {
            Log::Info("protocol report reply after the server client was gone: ignored");
            return;
        }
        if (!response.Completed()) {
            Log::Warning("protocol report: no reply (" + response.error + ")");
            return;
        }
        if (!platform::JsonReader::Parse(response.body))
            Log::Warning("protocol report: the reply is not JSON");
        Log::Info("------OnSendProtocolResultResponse--------" + response.body);
    });
    return true;
}

// ---------------------------------------------------------------------------------------------
// leaderboard

void ServerConnectManager::LeaderBoard_PostRequest(const std::string& _page, const std::string& _scale,
                                                   const std::string& _userid) {
    // Makes no reachability test, unlike the other requests. Without a network the request ends as
    // a response that is not Completed, and the event is not raised.
    Log::Info(_page + " _ " + _scale + " _ " + _userid);
    HttpForm form;
    form.AddField("page", _page);
    form.AddField("scale", _scale);
    form.AddField("userid", _userid);
    form.AddField("sort", "score||DESC");
    const std::string url = ServerSettings::RankingServer() + kLeaderboardPath;
    Log::Info(kSendMarker + HttpClient::LoggableUrl(url));
    HttpClient& http = Http();
    http.SetCaFile(ServerSettings::CaFile());
    platform::Ref<ServerConnectManager> self(this);
    http.Post(url, std::move(form), [self](const HttpResponse& response) {
        if (ServerConnectManager* client = self.get())
            client->OnLeaderBoardResponse(response);
        else
            Log::Info("leaderboard reply after the server client was gone: ignored");
    });
}

void ServerConnectManager::OnLeaderBoardResponse(const HttpResponse& response) {
    // This and the failures below return before the event, so subscribers run only when PlayerInfo
    // holds a newly read list.
    if (!response.Completed()) {
        Log::Warning("leaderboard reply: none (" + response.error + ")");
        return;
    }
    if (!response.Succeeded()) {
        Log::Warning("leaderboard reply: HTTP status " + std::to_string(response.status) + ", not read");
        return;
    }
    std::string problem;
    std::optional<LeaderboardReply> reply = LeaderboardReply::Read(response.body, &problem);
    if (!reply) {
        Log::Warning("leaderboard reply not readable (" + problem + "): nothing changed");
        return;
    }
    PlayerInfo* player = PlayerInfo::Instance();
    if (!player) {
        Log::Warning("leaderboard reply: no player record");
        return;
    }
    // A new vector replaces the old one instead of being written into it, so code that still holds
    // the earlier pointer keeps a complete list.
    player->RankList = std::make_shared<std::vector<Rankinfo>>(std::move(reply->rows));
    player->MyRank = std::move(reply->myRank);
    Log::Info("leaderboard reply: " + std::to_string(player->RankList->size()) + " rows, own rank " + player->MyRank);
    // Raised last, because subscribers get no arguments and read the rows and the own rank from
    // PlayerInfo.
    _LeaderBoard_Response_evt.Invoke();
}
