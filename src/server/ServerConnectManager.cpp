#include "server/ServerConnectManager.h"

#include <utility>

#include "core/DataManager.h"
#include "core/LocalizationManager.h"
#include "core/PlayerInfo.h"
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
#include "server/LoginReply.h"
#include "server/ServerSettings.h"
#include "session/BasicSceneManager.h"

using platform::GameObject;
using platform::HttpClient;
using platform::HttpForm;
using platform::HttpResponse;
using platform::Log;

namespace {

constexpr const char* kSendMarker = "____ServerSend_____ ";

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
    if (instance && instance.get() != this) {
        GameObject::Destroy(gameObject());
    } else {
        instance = this;
        ServerLink::instance = this;
    }
    versionUp = 0;
    msgLength = -1;
    msgType = -2;
    GameObject::DontDestroyOnLoad(gameObject());
}

void ServerConnectManager::OnDestroy() {
    if (instance.get() == this) {
        instance.reset();
        if (ServerLink::instance.get() == this) ServerLink::instance.reset();
    }
}

HttpClient& ServerConnectManager::Http() {
    if (!http_) {
        HttpClient::Options options;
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

void ServerConnectManager::Post(const std::string& url, HttpForm form, bool xv) {
    Log::Info(kSendMarker + HttpClient::LoggableUrl(url));
    HttpClient& http = Http();
    http.SetCaFile(ServerSettings::CaFile());
    platform::Ref<ServerConnectManager> self(this);
    http.Post(url, std::move(form), [self, xv](const HttpResponse& response) {
        if (ServerConnectManager* client = self.get())
            client->OnLoginReply(response, xv);
        else
            Log::Info("login reply after the server client was gone: ignored");
    });
}

bool ServerConnectManager::ServerLogin(const std::string& id, const std::string& pw,
                                       const std::string& ver) {
    if (!NetworkReachable()) {
        Log::Warning("ServerLogin: no network, nothing sent");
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
    if (!response.Completed()) {
        Log::Warning("login reply: none (" + response.error + ")");
        return;
    }
    if (!response.Succeeded()) {
        Log::Warning("login reply: HTTP status " + std::to_string(response.status) + ", not read");
        return;
    }
    std::string problem;
    const auto reply = LoginReply::Read(response.body, xv || bXvVersion, &problem);
    if (!reply) {
        Log::Warning("login reply not readable (" + problem + "): nothing taken over");
        return;
    }
    ApplyLoginReply(*reply);
}

void ServerConnectManager::ApplyLoginReply(const LoginReply& reply) {
    const std::string code = reply.CodeText();
    Log::Info("login reply: code \"" + code + "\"");
    if (reply.code) loginCode = *reply.code;
    if (code != "400" && reply.hasLang) {
        langNum = iChn;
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
        if (TrainInfo* info = TrainInfo::instance.get())
            info->sessIdx = reply.sessIdx;
        else
            Log::Warning("Login: no training record for the session index");
        versionUp = reply.versionUp;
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
            if (msgType >= -1) {
                msgLength = reply.notice->length;
                msgNum = reply.notice->number;
                loginMsg = reply.notice->text;
                linkURL = reply.notice->link.value_or(std::string());
            }
        }
        const std::string ownName = platform::AppInfo::ProductName();
        for (const std::string& name : reply.apkList) {
            if (name == ownName) continue;
            if (!platform::DesktopHostActivity::IsPackageName(kPackagePrefix + name)) {
                Log::Warning("Login: an app to stop is no package name: skipped");
                continue;
            }
            pkgNames.push_back(name);
        }
        if (BasicSceneManager* scene = currentSceneManager.get())
            scene->LoginResponse(true, code);
        else
            Log::Warning("Login: no scene manager to hand the outcome to");
        return;
    }

    if (reply.notice) {
        msgType = reply.notice->type;
        if (msgType >= -1) {
            msgLength = reply.notice->length;
            msgNum = reply.notice->number;
            loginMsg = reply.notice->text;
        }
    }
    if (BasicSceneManager* scene = currentSceneManager.get())
        scene->LoginResponse(false, code);
    else
        Log::Warning("Login: no scene manager to hand the outcome to");
}

void ServerConnectManager::ReloadTextTable() {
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
        if (!platform::DesktopHostActivity::IsPackageName(package)) {
            Log::Warning("KillOtherPackages: no package name: skipped");
            continue;
        }
        host.KillOtherApp(package);
    }
}

// ---------------------------------------------------------------------------------------------
// result upload and protocol report

bool ServerConnectManager::SendResult(int sendOrder, const std::string& yn_game) {
    (void)sendOrder;
    (void)yn_game;
    Log::Info("-----SendResult------");
    if (!NetworkReachable()) return false;
    Log::Warning("SendResult: the result upload is not part of this build; nothing sent");
    return false;
}

int ServerConnectManager::ServerLanguageCode(int lang) {
    switch (lang) {
        case 0: return 23;  // Korean
        case 2: return 40;  // Chinese
        case 3: return 22;  // Japanese
        case 4: return 30;  // Russian
        default: return 10;  // English, or none yet
    }
}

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
    http.Post(url, std::move(form), [](const HttpResponse& response) {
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
