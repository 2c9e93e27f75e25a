/*
 * Runs the login form: it fills in the remembered login, sends the typed one to the server client,
 * counts down while waiting, and turns the answer into a popup, a blocking box or the next scene.
 * Awake picks the fields and the language that Start and the later steps use. SubmitInfo raises
 * bLoginResponseWaiting and starts WaitServerLogin; LoginResponse acts only while that flag is up
 * and reads the details of the answer from ServerConnectManager. Trouble with storing the login is
 * kept in storageNotice_ until a later message can carry it.
 */
#include "server/LoginSceneManager.h"

#include <optional>
#include <utility>

#include "core/DataManager.h"
#include "core/LocalizationManager.h"
#include "core/TrainInfo.h"
#include "platform/device/AppInfo.h"
#include "platform/device/CredentialStore.h"
#include "platform/device/DesktopHostActivity.h"
#include "platform/device/HostActivity.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/json/JsonReader.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "server/ServerConnectManager.h"
#include "server/ServerSettings.h"
#include "server/TabInputController.h"

using platform::GameObject;
using platform::Log;

namespace {

// Language numbers as compared with iTmpLangNum. The number 1 has no constant here and gets the
// English text through the default case of Texts::For.
constexpr int kKor = 0;
constexpr int kChn = 2;
constexpr int kJpn = 3;
constexpr int kRus = 4;

// One text per language: Korean, Chinese, Japanese, Russian, and English for any other number.
struct Texts {
    // The tables below are filled by position, so the order of these five members must match the
    // order of the strings in each table.
    const char* kor;
    const char* chn;
    const char* jpn;
    const char* rus;
    const char* other;

    std::string For(int lang) const {
        switch (lang) {
            case kKor: return kor;
            case kChn: return chn;
            case kJpn: return jpn;
            case kRus: return rus;
            default: return other;
        }
    }
};

const Texts kNotRemembered{"이 기기에서는 비밀번호가 저장되지 않습니다.", "此设备不会保存密码。",
                           "この端末ではパスワードは保存されません。", "Пароль на этом устройстве не сохраняется.",
                           "The password is not remembered on this device."};
const Texts kNoConnection{"서버 연결 안됨.", "无法连接服务器", "サーバーに接続できない",
                          "Нет соединения с сервером", "Server Not Connected"};
const Texts kWrongCredentials{"아이디, 비번 확인에 실패했습니다.", "用户名密码错误",
                              "ID、Password 情報が間違っています", "Не удалось проверить логин и пароль.",
                              "ID or Password Not Correct"};
// Stands in for kWrongCredentials in the XV edition, where the form sends a centre code instead of
// a password.
const Texts kWrongPatient{"기관코드, 환자번호 확인에 실패했습니다.", "机构代码，患者号码确认失败",
                          "患者情報が違います。", "Не удалось проверить данные пациента.",
                          "Patient Information Not Correct"};
const Texts kNotRegistered{"기기가 등록되지 않았거나 센터의 회원이 아닙니다.", "设备未注册或不是中心成员。",
                           "デバイスが登録されていないか、センターのメンバーではありません。",
                           "Устройство не зарегистрировано или не является членом Центра.",
                           "The device is not registered or is not a member of the center."};
const Texts kUnknownError{"알 수 없는 오류가 발생하여 로그인할 수 없습니다.", "发生了未知的错误，无法登录。",
                          "不明なエラーが発生したため、ログインできません。",
                          "Невозможно войти из-за неизвестной ошибки.",
                          "An unknown error occurred and the login was not possible."};
const Texts kProtocolFirst{"프로토콜 설정 후 다시 로그인해 주세요.", "设定训练模式后 请重新登录",
                           "プロトコル設定後、再度ログインしてください.",
                           "Пожалуйста, войдите снова после настройки протокола.", "Set up Protocol first."};

// The early return for text without a visible character keeps npos out of substr, which throws
// when the start lies beyond the end.
std::string Trim(const std::string& text) {
    constexpr const char* blanks = " \t\r\n\v\f";
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(blanks);
    return text.substr(first, last - first + 1);
}

// An unset field reads as empty text. Blanks around the typed text are dropped, in the password as
// well.
std::string TextOf(const platform::Ref<platform::InputField>& field) {
    platform::InputField* f = field.get();
    return f ? Trim(f->text()) : std::string();
}

// Changes ASCII letters only, so the bytes of other UTF-8 characters stay as they are and the
// locale has no influence.
std::string ToLower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Case matters: a name with "CN" counts and one with "cn" does not, so this has to look at the
// product name itself and not at a lowered copy.
bool ProductIsChinese() { return platform::AppInfo::ProductName().find("CN") != std::string::npos; }

std::string Encode(const std::string& value) { return platform::DesktopHostActivity::PercentEncode(value); }

// Without a TrainInfo the text is empty, and the links built below then carry a sessid parameter
// with no value.
std::string SessIdx() {
    TrainInfo* info = TrainInfo::instance.get();
    return info ? info->sessIdx : std::string();
}

// Gives null for a null parent or an index out of range, so calls can be nested:
// ChildAt(ChildAt(box, 1), 0) is null when either step finds nothing.
GameObject* ChildAt(GameObject* go, int index) {
    if (!go || index < 0 || index >= go->childCount()) return nullptr;
    return go->GetChild(index);
}

}  // namespace

// The names tie calls made by text to the members. SubmitInfo and StopWait use "WaitServerLogin",
// so that string has to stay the same there and here.
LoginSceneManager::LoginSceneManager() {
    RegisterRoutine("WaitServerLogin", &LoginSceneManager::WaitServerLogin);
    RegisterMethod("LoginButtonClicked", &LoginSceneManager::LoginButtonClicked);
    RegisterMethod("OpenDownloadPage", &LoginSceneManager::OpenDownloadPage);
    RegisterMethod("ProtocolPopupOkButtonClicked", &LoginSceneManager::ProtocolPopupOkButtonClicked);
    RegisterMethod("SubmitInfo", &LoginSceneManager::SubmitInfo);
    RegisterMethod("GotoNext", &LoginSceneManager::GotoNext);
}

// ---------------------------------------------------------------------------------------------
// texts

std::string LoginSceneManager::NoConnectionText(int lang) { return kNoConnection.For(lang); }

// Only Chinese has a text of its own. WaitServerLogin appends the seconds left.
std::string LoginSceneManager::ConnectingText(int lang) { return lang == kChn ? "连接中..." : "Connecting..."; }

// Picks the message for a refused login. An empty code, which LoginReply::CodeText gives for a
// reply without one, ends at the unknown error like any code other than 400 and 601.
std::string LoginSceneManager::CodeText(const std::string& code, int lang, bool xv) {
    if (code == "400") return (xv ? kWrongPatient : kWrongCredentials).For(lang);
    if (code == "601") return kNotRegistered.For(lang);
    return kUnknownError.For(lang);
}

std::string LoginSceneManager::ProtocolFirstText(int lang) { return kProtocolFirst.For(lang); }

std::string LoginSceneManager::NotRememberedText(int lang) { return kNotRemembered.For(lang); }

// ---------------------------------------------------------------------------------------------
// set-up

void LoginSceneManager::Awake() {
    InitSetting();
    BasicSceneManager::Awake();

    if (GameObject* xv = xvCanvas.get()) xv->SetActive(!bQrvVersion);
    if (GameObject* qrv = qrvCanvas.get()) qrv->SetActive(bQrvVersion);

    // The other methods read the login through idField and pwdField, so both are set before
    // RefillRememberedLogin writes into them.
    idField = qrvIDField;
    pwdField = qrvPWField;

    DataManager* data = DataManager::instance.get();
    if (!data) Log::Error("Login scene: no settings store; the remembered login and language are not read");
    // Without a settings store the toggle still starts switched on, but there is nothing to refill
    // the fields from.
    const bool remember = data ? data->IsSaveInfo() : true;
    if (platform::Toggle* toggle = rememberIdPwdToggle.get()) toggle->SetIsOn(remember);
    if (remember && data) RefillRememberedLogin();

    // -1 stands for no stored language. The product name then decides: Chinese for a name with
    // "CN", Korean for any other.
    iTmpLangNum = data ? data->GetIntVal(DataManager::KEY_DEFAULT_LOGIN_LANG, -1) : -1;
    if (iTmpLangNum == -1) iTmpLangNum = ProductIsChinese() ? iChn : iKor;

    if (GameObject* popup = loginErrorPopup.get()) popup->SetActive(false);
}

// Called from Awake, and again by ProtocolPopupOkButtonClicked. It replaces whatever the two
// fields hold at that moment.
void LoginSceneManager::RefillRememberedLogin() {
    DataManager* data = DataManager::instance.get();
    if (!data) return;
    const std::string id = data->GetSavedId();
    if (platform::InputField* field = idField.get()) field->SetText(id);
    // A password is filled in only with the id it belongs to (the id may be gone with a damaged
    // or unreadable settings file while the protected store still holds the password).
    if (platform::InputField* pwd = pwdField.get()) pwd->SetText(id.empty() ? std::string() : data->GetSavedPwd());
}

// Ties a button's action to the life of this manager. The actions capture this, so running one
// after the manager is gone would touch a dead object; the handler therefore keeps a weak
// reference to the life token and does nothing once the token has expired or is no longer alive. A
// null button is skipped, which lets Start pass references that are not set.
void LoginSceneManager::WireLoginButton(platform::Button* button, std::function<void()> action) {
    if (!button) return;
    std::weak_ptr<platform::LifeToken> life = Token();
    button->onClick.Subscribe([life, action = std::move(action)] {
        auto alive = life.lock();
        if (alive && alive->alive) action();
    });
}

void LoginSceneManager::Start() {
    BaseInit();
    // Headless: there is no screen to keep awake; the frame rate is the engine's frame length.
    platform::Engine::Get().SetFrameLength(1.0 / 60.0);
    // This path enters at SubmitInfo and not at LoginButtonClicked, so it neither writes the
    // remember setting nor changes the login button.
    if (auto* tab = gameObject()->GetComponent<TabInputController>()) tab->_delegate = [this] { SubmitInfo(); };
    localizationManager = LocalizationManager::Instance();

    // In the XV edition the messages and the countdown go to a text found by its object name; in
    // the others they go to the text of the login popup. ShowLoginError and WaitServerLogin both
    // write through connectionText, so it has to be set before either runs.
    if (bXvVersion) {
        GameObject* go = GameObject::Find("ConnectionText");
        connectionText = go ? go->GetComponent<platform::Text>() : nullptr;
    } else {
        connectionText = loginErrorPopupText;
    }
    if (!connectionText) Log::Warning("Login scene: no text for the login's messages");

    // The OK button is found by position, as the first child of the popup's first child, so a
    // change in the popup's child order would leave it without its action.
    if (GameObject* ok = ChildAt(ChildAt(loginErrorPopup.get(), 0), 0)) {
        WireLoginButton(ok->GetComponent<platform::Button>(), [this] {
            if (GameObject* popup = loginErrorPopup.get()) popup->SetActive(false);
            // Takes and clears the flag in one step, so that OK on a later message does not leave
            // the scene because of an old one. LoginResponse sets it when a login with code 200
            // has a storage notice to show first.
            if (std::exchange(bGotoNextAfterNotice_, false)) {
                GotoNext();
                return;
            }
            ServerConnectManager* server = ServerConnectManager::instance.get();
            // Without the flag, OK goes on to the next scene only for a type 0 message that came
            // with code 299; otherwise it just closes the popup.
            if (server && server->msgType == 0 && server->loginCode == "299") GotoNext();
        });
    }
    WireLoginButton(homeButton.get(), [this] { OpenURLPage(ServerSettings::WebSite() + "/"); });
    WireLoginButton(manualButton.get(), [this] { OpenURLPage(ServerSettings::RankingServer() + "/"); });
    WireLoginButton(memberButton.get(), [this] { OpenURLPage(ServerSettings::MemberServer() + kMemberPagePath); });
    WireLoginButton(managementButton.get(), [this] { OpenURLPage(ServerSettings::MemberServer() + "/"); });
    WireLoginButton(powerButton.get(), [this] { CloseApp(); });
    // The quit button is the second child of the box's second child; its neighbour at index 0 is
    // the label that ShowDeviceCheckFail fills.
    if (GameObject* quit = ChildAt(ChildAt(deviceCheckFailBox.get(), 1), 1))
        WireLoginButton(quit->GetComponent<platform::Button>(), [this] { CloseApp(); });

    if (!bQrvVersion) {
        WriteVersionStr();
        ChangeUI();
    }
    if (platform::InputField* pwd = pwdField.get()) {
        // LoginButtonClicked switches the login button off, and a change in the password field
        // switches it on again. As in WireLoginButton, the weak token makes the handler do nothing
        // once the manager is gone.
        std::weak_ptr<platform::LifeToken> life = Token();
        pwd->onValueChanged.Subscribe([this, life](const std::string&) {
            auto alive = life.lock();
            if (!alive || !alive->alive) return;
            if (platform::Button* button = LoginButton.get()) button->interactable = true;
        });
    }
    LocalizationText();
    // Where no protected store keeps secrets the password is never remembered: the form says so.
    if (platform::Text* notice = rememberNoticeText.get()) {
        const bool kept = platform::CredentialStore::Current().Available();
        notice->gameObject()->SetActive(!kept);
        if (!kept) notice->SetText(NotRememberedText(iTmpLangNum));
    }
    CheckDeviceReady();
    // Comes after connectionText has been set above, because ShowLoginError writes the notice
    // through it.
    DataManager* data = DataManager::instance.get();
    if (data && data->TakeSettingsResetNotice()) ShowLoginError(kSettingsReset);
}

// Pairs the labels in kLoginBoxLabels with table entries by position, so the fourth label gets
// entry 11. A missing label is logged and skipped while the others are still set.
void LoginSceneManager::LocalizationText() {
    LocalizationManager* table = localizationManager.get();
    GameObject* box = LoginBox.get();
    if (!table || !box) {
        Log::Warning("Login scene: no text table or login box; labels left as they are");
        return;
    }
    static constexpr int entries[4] = {0, 1, 2, 11};
    for (int i = 0; i < 4; ++i) {
        GameObject* go = getChildObject(box, kLoginBoxLabels[i]);
        platform::Text* label = go ? go->GetComponent<platform::Text>() : nullptr;
        if (!label) {
            Log::Warning(std::string("Login scene: no label ") + kLoginBoxLabels[i]);
            continue;
        }
        label->SetText(table->GetLocalizedValue(entries[i]));
    }
}

// One of the two being off is enough to open the popup; with both on nothing happens.
void LoginSceneManager::CheckDeviceReady() {
    platform::HostActivity& host = platform::HostActivity::Current();
    if (host.isLocationEnabled() && host.isBluetoothEnabled()) return;
    OpenPopup(DeviceNotReadyPopup.get(), true);
}

// ---------------------------------------------------------------------------------------------
// the login

void LoginSceneManager::LoginButtonClicked() {
    DataManager* data = DataManager::instance.get();
    platform::Toggle* toggle = rememberIdPwdToggle.get();
    if (data) {
        // Only a toggle that is visible and off counts as a wish to forget. A missing or hidden
        // toggle falls to the other branch, which stores the setting as on.
        if (toggle && toggle->gameObject()->activeInHierarchy() && !toggle->isOn()) {
            // The stored id and password are emptied first and the result is kept, so the setting
            // is switched off even when emptying failed. A failure of either step leaves the
            // notice.
            const bool forgotten = data->SaveIdPwd("", "");
            if (!data->SetIsSaveInfo(false) || !forgotten) storageNotice_ = kLoginNotForgotten;
        } else if (!data->SetIsSaveInfo(true)) {
            storageNotice_ = kLoginNotRemembered;
        }
    }
    if (platform::Button* button = LoginButton.get()) button->interactable = false;
    SubmitInfo();
}

// Sends the id with the centre code in the XV edition and with the password in the others. When
// there is no server client, or it reports that nothing was sent, the no-connection text appears
// at once and no countdown is started.
void LoginSceneManager::SubmitInfo() {
    ServerConnectManager* server = ServerConnectManager::instance.get();
    bool sent = false;
    if (!server) {
        Log::Error("Login scene: no server client");
    } else {
        const std::string id = TextOf(idField);
        const std::string version = platform::AppInfo::Version();
        sent = bXvVersion ? server->XVLogin(id, TextOf(centerCodeField), version)
                          : server->ServerLogin(id, TextOf(pwdField), version);
    }
    if (!sent) {
        ShowLoginError(NoConnectionText(iTmpLangNum));
        return;
    }
    bLoginResponseWaiting = true;
    // A second login (Return pressed twice) starts the 20 s over instead of running two counts.
    StopCoroutine("WaitServerLogin");
    StartCoroutine("WaitServerLogin");
}

// Shows the seconds left, one step a second: with a wait of 20 it goes from "Connecting...20" to
// "Connecting...1" and then reports no connection. Lowering the flag at the end is what makes
// LoginResponse ignore an answer that comes later.
platform::Routine LoginSceneManager::WaitServerLogin() {
    for (int n = kLoginWaitSeconds; n >= 1; --n) {
        if (platform::Text* text = connectionText.get()) text->SetText(ConnectingText(iTmpLangNum) + std::to_string(n));
        co_await platform::WaitForSeconds(1);
    }
    bLoginResponseWaiting = false;
    ShowLoginError(NoConnectionText(iTmpLangNum));
}

// Ends the countdown before it can write over a message or report a missing connection. It leaves
// bLoginResponseWaiting as it is.
void LoginSceneManager::StopWait() { StopCoroutine("WaitServerLogin"); }

// Takes the pending notice and clears it, so that it is shown once. An empty text gives the notice
// alone; text "A" with notice "B" gives A, a line break and B.
std::string LoginSceneManager::WithStorageNotice(const std::string& text) {
    const std::string notice = std::exchange(storageNotice_, std::string());
    if (notice.empty()) return text;
    return text.empty() ? notice : text + "\n" + notice;
}

// The two steps do not depend on each other: without a text the popup still opens, and without a
// popup the text is still written.
void LoginSceneManager::ShowLoginError(const std::string& text) {
    if (platform::Text* t = connectionText.get()) t->SetText(text);
    if (GameObject* popup = loginErrorPopup.get())
        popup->SetActive(true);
    else
        Log::Warning("Login scene: no login message popup");
}

void LoginSceneManager::ShowDeviceCheckFail(const std::string& text) {
    GameObject* box = deviceCheckFailBox.get();
    if (!box) {
        Log::Warning("Login scene: no blocking box");
        return;
    }
    if (GameObject* label = ChildAt(ChildAt(box, 1), 0))
        if (auto* t = label->GetComponent<platform::Text>()) t->SetText(text);
    // Over the whole screen: its quit button is the only way on.
    OpenPopup(box, false);
}

// Expects the server client's fields (versionUp, serverSetTrainStr, msgType, loginMsg) to hold
// this answer already, since only the outcome and the code are passed in. On success the message
// type is looked at before the code, so a type 0 message is shown even when the code is 200.
void LoginSceneManager::LoginResponse(bool bLoginSuccess, std::string code) {
    if (!bLoginResponseWaiting) {
        Log::Info("Login scene: an answer after the wait ran out is ignored");
        return;
    }
    ServerConnectManager* server = ServerConnectManager::instance.get();
    if (!server) return;

    if (bLoginSuccess) {
        platform::Toggle* toggle = rememberIdPwdToggle.get();
        // The typed login is saved only here, after the server has accepted it, so a mistyped
        // password does not replace a stored one that works.
        if (toggle && toggle->isOn()) {
            DataManager* data = DataManager::instance.get();
            if (data && !data->SaveIdPwd(TextOf(idField), TextOf(pwdField))) storageNotice_ = kLoginNotRemembered;
        }
        if (server->versionUp == 1) {
            OpenPopup(VersionupPopup.get(), true);
            return;
        }
        // Split before any branch below can call GotoNext, so that the training order is in place
        // when the scene changes.
        if (!server->serverSetTrainStr.empty()) SplitServerSet(server->serverSetTrainStr);
        if (server->msgType == 0) {
            StopWait();
            ShowLoginError(WithStorageNotice(server->loginMsg));
        } else if (server->msgType == -1) {
            StopWait();
            ShowDeviceCheckFail(server->loginMsg);
        } else if (code == "200") {
            if (storageNotice_.empty()) {
                GotoNext();
                return;
            }
            // The trainee reads what the store could not keep; OK goes on to the band scene.
            StopWait();
            bGotoNextAfterNotice_ = true;
            ShowLoginError(WithStorageNotice(std::string()));
        } else if (code == "299") {
            // Code 299 does not leave the scene from here; only a pending storage notice, if there
            // is one, is shown.
            StopWait();
            if (!storageNotice_.empty()) ShowLoginError(WithStorageNotice(std::string()));
        }
        return;
    }

    // For a refused login the server's own message goes before the text chosen from the code. Type
    // 0 shows it in the popup and type -1 in the blocking box; with any other type CodeText
    // supplies the words.
    StopWait();
    if (server->msgType == 0)
        ShowLoginError(WithStorageNotice(server->loginMsg));
    else if (server->msgType == -1)
        ShowDeviceCheckFail(server->loginMsg);
    else
        ShowLoginError(WithStorageNotice(CodeText(code, iTmpLangNum, bXvVersion)));
}

// Fills trainingOrder and trainingTime from a server-set text. If 3 and 7 are training numbers,
// "3-5-2|7-1" gives training 3 with minutes index 2 at slot 0, training 7 with index 1 at slot 1,
// and a count of 2. When a part is not a number the reading stops, but the entries already taken
// stay counted.
void LoginSceneManager::SplitServerSet(const std::string& text) {
    iServerSetTrainCount = 0;
    std::size_t start = 0;
    std::size_t read = 0;
    // read counts the entries looked at, left-out ones included, while iServerSetTrainCount counts
    // only those kept. The slot index is thus below read and stays inside trainingOrder.
    while (start <= text.size() && read < trainingOrder.size()) {
        ++read;
        std::size_t bar = text.find('|', start);
        if (bar == std::string::npos) bar = text.size();
        const std::string entry = text.substr(start, bar - start);
        start = bar + 1;
        // The first number goes to training and each later one overwrites minutes, so in "3-5-2"
        // the 5 is dropped and 2 remains.
        std::optional<int> training, minutes;
        std::size_t from = 0;
        // Runs at least once, even for an empty entry, so by the time training is dereferenced
        // below it has a value or the function has returned.
        while (from <= entry.size()) {
            std::size_t dash = entry.find('-', from);
            if (dash == std::string::npos) dash = entry.size();
            const auto number = platform::JsonReader::ParseInt(std::string_view(entry).substr(from, dash - from));
            if (!number) {
                // The server client lets only whole numbers through; anything else ends the set.
                Log::Warning("Login scene: the server set holds something other than numbers; it ends here");
                return;
            }
            (training ? minutes : training) = *number;
            from = dash + 1;
        }
        // An entry that names no training would open the login scene in the middle of the set.
        if (!IsTrainNumber(*training)) {
            Log::Warning("Login scene: server-set entry " + std::to_string(read) + " names no training (" +
                         std::to_string(*training) + "); it is left out");
            continue;
        }
        // Kept entries close up over left-out ones: if the second of three is left out, the third
        // takes slot 1. Order and time share the index, so they stay paired.
        const auto index = static_cast<std::size_t>(iServerSetTrainCount);
        trainingOrder[index] = *training;
        // An entry with a single number leaves the time already in the slot unchanged.
        if (minutes) trainingTime[index] = *minutes;
        ++iServerSetTrainCount;
    }
}

void LoginSceneManager::GotoNext() { GotoScene(SCENE_NUM_BLUETOOTH); }

// ---------------------------------------------------------------------------------------------
// pages and the protocol app

void LoginSceneManager::OpenDownloadPage() {
    const std::string product = ToLower(platform::AppInfo::ProductName());
    std::string base;
    // The first match wins: the XV edition goes before QRV, and the product name counts only when
    // neither is set.
    if (bXvVersion)
        base = ServerSettings::XvServer();
    else if (bQrvVersion)
        base = ServerSettings::RankingServer();
    else if (ProductIsChinese())
        base = ServerSettings::MemberServer();
    else
        base = ServerSettings::WebSite();
    // Values are percent-encoded so that a character such as & in one of them cannot start a new
    // parameter. The centre code is added for the XV edition only.
    std::string link = base + kDownloadPath + "?device=" + Encode(product) + "&userid=" + Encode(userId);
    if (bXvVersion) link += "&center_code=" + Encode(TextOf(centerCodeField));
    link += "&sessid=" + Encode(SessIdx());
    OpenURLPage(link);
    // Without this the countdown would run on behind the opened page and end in the no-connection
    // message.
    StopWait();
    ClosePopup();
}

void LoginSceneManager::ProtocolPopupOkButtonClicked() {
    using Kind = ServerSettings::ProtocolAppKind;
    // Each branch sets both kind and base, so the app and the server its link points to are always
    // chosen together. bQrvVersion matters only outside the XV edition.
    Kind kind;
    std::string base;
    if (bXvVersion) {
        kind = Kind::Xv;
        base = ServerSettings::XvServer();
    } else if (ProductIsChinese()) {
        kind = bQrvVersion ? Kind::QrvChina : Kind::China;
        base = bQrvVersion ? ServerSettings::RankingServer() : ServerSettings::MemberServer();
    } else {
        kind = bQrvVersion ? Kind::Qrv : Kind::Plain;
        base = bQrvVersion ? ServerSettings::RankingServer() : ServerSettings::MemberServer();
    }
    // The link carries the app's downloadId as the device, where OpenDownloadPage sends the
    // lowered product name; the package name is passed beside the link.
    const ServerSettings::ProtocolApp& app = ServerSettings::ProtocolAppOf(kind);
    std::string link = base + kDownloadPath + "?device=" + Encode(app.downloadId) + "&userid=" + Encode(userId);
    if (bXvVersion) link += "&center_code=" + Encode(TextOf(centerCodeField));
    link += "&sessid=" + Encode(SessIdx());
    platform::HostActivity::Current().OpenEditionApp(link, app.packageName);

    // Outside the XV edition the remembered id and password replace what was typed, ready for the
    // next login.
    if (!bXvVersion) RefillRememberedLogin();
    StopWait();
    // Written after StopWait, because a countdown still running would replace this text at its
    // next step.
    if (platform::Text* text = connectionText.get()) text->SetText(ProtocolFirstText(iTmpLangNum));
    ClosePopup();
}
