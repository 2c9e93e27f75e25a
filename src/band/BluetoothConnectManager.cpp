/*
 * Runs the band connection scene: it walks the user through the Bluetooth permissions, then takes
 * a button press through to a subscribed band and the menu scene. A press stores in curAfterInit
 * what to do with the bands found, and Initialise brings the central up or, if it is already up,
 * goes straight to BTInited, which starts the scan. AddPeripheral reads that mode for each report
 * and either connects through TryConnect or adds a row to the list. After the link opens,
 * BTConnected and StartBTSubscribe space out the MTU request and the subscription with timed
 * calls. A watchdog runs beside the attempt and falls back to the device list unless TrainInfo
 * says the band is connected. The permission chain is separate and is advanced by Update.
 */
#include "band/BluetoothConnectManager.h"

#include <functional>
#include <initializer_list>
#include <memory>

#include "band/BandController.h"
#include "band/ScannedDeviceUnit.h"
#include "core/DataManager.h"
#include "core/TrainInfo.h"
#include "platform/device/AndroidServices.h"
#include "platform/device/PreferenceStore.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "session/ServerLink.h"

using platform::AndroidServices;
using platform::GameObject;
using platform::Log;

namespace {

// An unset reference is skipped, so callers need no check for widgets that a scene leaves out.
void SetActive(const platform::Ref<GameObject>& go, bool on) {
    if (GameObject* g = go.get()) g->SetActive(on);
}

// A missing object counts as inactive.
bool ActiveSelf(const platform::Ref<GameObject>& go) {
    GameObject* g = go.get();
    return g && g->activeSelf();
}

// The object at a path of child indices under `root`, or null.
GameObject* ChildAt(GameObject* root, std::initializer_list<int> path) {
    // The null test sits inside the loop, so a null root or a missing step ends the walk at the
    // next index. Path {1, 3} means child 1 of the root, then child 3 of that child.
    GameObject* go = root;
    for (int index : path) {
        if (!go || index >= go->childCount()) return nullptr;
        go = go->GetChild(index);
    }
    return go;
}

using Texts = std::array<const char*, 5>;  // Korean, English, Chinese, Japanese, Russian

// Each table is indexed by the language number, so the order of the five entries must match the
// Texts comment. The tables are static because the function returns a reference to them.
const Texts& TextsOf(BluetoothConnectManager::ConnectMoment moment) {
    using M = BluetoothConnectManager::ConnectMoment;
    static const Texts initialising = {"블루투스 초기화 중..", "Initializing Bluetooth..", "蓝牙初始化中..",
                                       "Bluetooth初期化中..", "Инициализация Bluetooth.."};
    static const Texts ready = {"초기화 완료", "Initializing Completed", "初始化完成", "初期化完了", "Сканирование"};
    static const Texts scan = {"스캔 중..", "Scanning..", "扫描中..", "スキャン中..", "Сканирование.."};
    static const Texts connecting = {"연결 중..", "Connecting..", "连接中..", "連結中..", "Подключение.."};
    static const Texts connected = {"연결 완료", "Connection Completed", "连接完成", "連結完了",
                                    "Подключение завершено"};
    static const Texts transfer = {"데이터 전송 시작", "Starting Transfering Data", "开始上传数据", "データ転送開始",
                                   "Начать передачу данных"};
    switch (moment) {
        case M::Initialising: return initialising;
        case M::CentralReady: return ready;
        case M::ScanStarted: return scan;
        case M::Connecting: return connecting;
        case M::Connected: return connected;
        case M::TransferStarting: return transfer;
    }
    // Reached only by a value outside the enumeration, which the switch does not stop.
    return initialising;
}

}  // namespace

// Language 2 at Connected gives "连接完成"; language 7 at Connected falls back to "Connection
// Completed"; language 7 at CentralReady gives null, and ShowConnectText then leaves the label
// untouched.
const char* BluetoothConnectManager::ConnectTextFor(ConnectMoment moment, int lang) {
    const Texts& texts = TextsOf(moment);
    if (lang >= 0 && lang <= 4) return texts[static_cast<std::size_t>(lang)];
    // Outside the five languages: English, except the central-ready text, which stays as it is.
    return moment == ConnectMoment::CentralReady ? nullptr : texts[1];
}

// The strings here must stay equal to the ones passed to Invoke and StopCoroutine further down;
// the compiler does not check them against each other.
BluetoothConnectManager::BluetoothConnectManager() {
    RegisterMethod("ConnectButtonClicked", &BluetoothConnectManager::ConnectButtonClicked);
    RegisterMethod("ScanButtonClicked", &BluetoothConnectManager::ScanButtonClicked);
    RegisterMethod("ScanCancelButtonClicked", &BluetoothConnectManager::ScanCancelButtonClicked);
    RegisterMethod("ShowDeviceList", &BluetoothConnectManager::ShowDeviceList);
    RegisterMethod("StartTest", &BluetoothConnectManager::StartTest);
    RegisterMethod("CallStartMTU", &BluetoothConnectManager::CallStartMTU);
    RegisterMethod("CallStartSubscribe", &BluetoothConnectManager::CallStartSubscribe);
    RegisterRoutine("_cScanTimer", &BluetoothConnectManager::_cScanTimer);
}

// Null when the run has no band or when the band is another kind of BandLink, so each caller tests
// the result before using it.
BandController* BluetoothConnectManager::Controller() {
    BandController* controller = dynamic_cast<BandController*>(Band());
    if (!controller) Log::Warning("BluetoothConnectManager: no band controller in this run");
    return controller;
}

void BluetoothConnectManager::ShowConnectText(ConnectMoment moment) {
    const char* text = ConnectTextFor(moment, langNum);
    if (!text) return;
    if (platform::Text* t = connectText.get()) t->SetText(text);
}

// ---------------------------------------------------------------------------------------------
// scene start

void BluetoothConnectManager::Start() {
    BaseInit();
    if (bDeviceSelectable) {
        if (DataManager* store = DataManager::instance.get())
            savedBTAddress = store->GetStrVal(DataManager::KEY_BLUETOOTH_ADDRESS, "");
        else
            Log::Warning("BluetoothConnectManager: no settings store; no saved band");
    } else {
        // Without device selection savedBTAddress is not loaded, and ConnectButtonClicked takes
        // the first band reported.
        SetActive(rescanButton, false);
    }
    // The controller reports its progress to this pointer, so it is set before a button can start
    // the central.
    if (BandController* controller = Controller()) controller->sceneManager = this;
    WriteVersionStr();
    // This hides the banner and the box, so it has to come before CheckPermissions, which may show
    // one of them again.
    SetUpPermissionWidgets();
    ChangeUI();
    CheckPermissions();
}

// ---------------------------------------------------------------------------------------------
// permissions

GameObject* BluetoothConnectManager::Banner() const {
    platform::RectTransform* rect = _permission_Chackbanner_rect.get();
    return rect ? rect->gameObject() : nullptr;
}

GameObject* BluetoothConnectManager::Box() const {
    platform::RectTransform* rect = _permission_Box_rect.get();
    return rect ? rect->gameObject() : nullptr;
}

void BluetoothConnectManager::SetUpPermissionWidgets() {
    // The button handlers capture `this` but may outlive the scene object. Each one is wrapped to
    // hold the life token weakly and does nothing once the token is gone or marked dead.
    std::weak_ptr<platform::LifeToken> life = Token();
    auto guarded = [life](std::function<void()> action) {
        return [life, action = std::move(action)] {
            auto alive = life.lock();
            if (alive && alive->alive) action();
        };
    };
    if (GameObject* banner = Banner()) {
        banner->SetActive(false);
        GameObject* go = ChildAt(banner, {1, 3});
        if (auto* button = go ? go->GetComponent<platform::Button>() : nullptr) {
            button->onClick.Subscribe(guarded([this] {
                if (GameObject* box = Box()) box->SetActive(true);
                if (GameObject* b = Banner()) b->SetActive(false);
            }));
        } else {
            Log::Warning("BluetoothConnectManager: the permission banner has no button");
        }
    } else {
        Log::Warning("BluetoothConnectManager: no permission banner in the scene");
    }
    if (GameObject* box = Box()) {
        box->SetActive(false);
        GameObject* go = ChildAt(box, {1, 2, 3});
        if (auto* button = go ? go->GetComponent<platform::Button>() : nullptr)
            button->onClick.Subscribe(guarded([this] { PermissionConfirmClicked(); }));
        else
            Log::Warning("BluetoothConnectManager: the permission box has no confirm button");
    } else {
        Log::Warning("BluetoothConnectManager: no permission box in the scene");
    }
}

void BluetoothConnectManager::CheckPermissions() {
    // SDK levels above 30 use the separate scan and connect permissions, while 30 and below use
    // the older Bluetooth pair. The order of the array matters: StartPermissionRequests and Update
    // work through it by index.
    if (AndroidServices::Current().SdkLevel() > 30) {
        permissions[0] = AndroidServices::kBluetoothScan;
        permissions[1] = AndroidServices::kBluetoothConnect;
        Log::Debug("isAndroid12");
    } else {
        permissions[0] = AndroidServices::kBluetooth;
        permissions[1] = AndroidServices::kBluetoothAdmin;
        Log::Debug("isAndroid11");
    }
    permissions[2] = AndroidServices::kAccessFineLocation;

    platform::PreferenceStore& prefs = platform::PreferenceStore::Current();
    // The first run shows the explanation box without looking at the grants. The key is saved at
    // once, so later starts go on to the grant check and show the banner only if something is
    // missing.
    if (!prefs.HasKey(kFirstRunKey)) {
        prefs.SetInt(kFirstRunKey, 1);
        prefs.Save();
        if (GameObject* box = Box()) box->SetActive(true);
        return;
    }
    if (!AllGranted()) {
        if (GameObject* banner = Banner()) banner->SetActive(true);
    }
}

// The first confirm ever starts the system dialogs; every later one opens the app's settings page.
// The key is kept in the preferences, so this choice outlasts a restart.
void BluetoothConnectManager::PermissionConfirmClicked() {
    platform::PreferenceStore& prefs = platform::PreferenceStore::Current();
    if (!prefs.HasKey(kFirstPermissionKey)) {
        prefs.SetInt(kFirstPermissionKey, 1);
        prefs.Save();
        StartPermissionRequests();
    } else {
        AndroidServices::Current().OpenAppSettings();
    }
}

void BluetoothConnectManager::StartPermissionRequests() {
    // Lets Update start polling, which carries the chain on after the first dialog.
    _Clickpermission_Btn = true;
    for (int i = 0; i < static_cast<int>(permissions.size()); ++i) {
        if (Granted(i)) continue;
        Log::Debug(permissions[static_cast<std::size_t>(i)]);
        RequestPermission(i);
        // Only the first missing permission is asked for here; Update asks for the following ones
        // as the grants arrive. With index 0 granted and 1 and 2 missing, only 1 is requested.
        break;
    }
}

// The index is 0 to 2, and the answer has meaning only after CheckPermissions has filled the
// array.
bool BluetoothConnectManager::Granted(int index) {
    return AndroidServices::Current().HasUserAuthorizedPermission(permissions[static_cast<std::size_t>(index)]);
}

bool BluetoothConnectManager::AllGranted() { return Granted(0) && Granted(1) && Granted(2); }

void BluetoothConnectManager::RequestPermission(int index) {
    // A copy, because the callback runs later and needs the same key to clear the pending entry.
    const std::string permission = permissions[static_cast<std::size_t>(index)];
    // The system shows one dialog per request: a permission still waiting for its answer is
    // not asked for a second time.
    if (!pendingPermissions_.insert(permission).second) return;
    std::weak_ptr<platform::LifeToken> life = Token();
    AndroidServices::Current().RequestUserPermission(permission, [this, life, permission](platform::PermissionResult r) {
        auto alive = life.lock();
        if (!alive || !alive->alive) return;
        // Clearing the entry on any answer, refusals included, lets the same permission be
        // requested again. A grant is not acted on here, since Update sees it by polling.
        pendingPermissions_.erase(permission);
        if (r != platform::PermissionResult::Granted) Log::Info("permission refused: " + permission);
    });
}

void BluetoothConnectManager::HidePermissionWidgets() {
    if (GameObject* banner = Banner()) banner->SetActive(false);
    if (GameObject* box = Box()) box->SetActive(false);
}

// Takes at most one step per frame, and the Permission_ flags make each step run once. If all
// three are already granted, the first frame sets Permission_0, the second sets Permission_1, and
// the third stops the polling and hides the widgets.
void BluetoothConnectManager::Update() {
    if (!_Clickpermission_Btn) return;
    if (!Permission_0 && Granted(0)) {
        Permission_0 = true;
        if (!Granted(1)) RequestPermission(1);
    } else if (!Permission_1 && Granted(1)) {
        Permission_1 = true;
        if (!Granted(2)) RequestPermission(2);
    } else if (AllGranted()) {
        _Clickpermission_Btn = false;
        HidePermissionWidgets();
    }
    // Otherwise a refused permission holds the chain until the user presses confirm again.
}

// ---------------------------------------------------------------------------------------------
// buttons

void BluetoothConnectManager::ConnectButtonClicked() {
    SetActive(connectButton, false);
    SetActive(loadingImage, true);
    // A scene without the toggle counts as having the band on.
    const bool bandOn = bandToggle ? bandToggle->isOn() : true;
    // Leaves before the watchdog starts, since no connection is attempted.
    if (!bandOn) {
        OpenPopup(NoBandPopup.get(), true);
        return;
    }
    // With no saved address there is nothing to match reports against, so the press opens the
    // device list instead.
    if (bDeviceSelectable && savedBTAddress.empty()) {
        ScanButtonClicked();
    } else if (bDeviceSelectable) {
        // The mode is set before Initialise because AddPeripheral reads it as soon as reports come
        // in.
        curAfterInit = AFTER_INIT_SAVED_CONNECT;
        Initialise();
    } else {
        ShowConnectText(ConnectMoment::Initialising);
        curAfterInit = AFTER_INIT_RANDOM_CONNECT;
        Initialise();
    }
    StartScanWatchdog();
}

void BluetoothConnectManager::StartScanWatchdog() {
    // One watchdog at a time: a new press or connect starts the 15 seconds over.
    StopCoroutine("_cScanTimer");
    StartCoroutine(_cScanTimer(), "_cScanTimer");
}

void BluetoothConnectManager::ScanButtonClicked() {
    const bool bandOn = bandToggle ? bandToggle->isOn() : true;
    if (!bandOn) {
        // This cannot loop: with the toggle off, ConnectButtonClicked shows the no-band popup and
        // returns before it could call back here.
        ConnectButtonClicked();
        return;
    }
    curAfterInit = AFTER_INIT_SCAN;
    SetActive(rescanButton, false);
    SetActive(connectButton, false);
    Initialise();
    OpenPopup(scanPopup.get(), false);
}

void BluetoothConnectManager::ScanCancelButtonClicked() {
    ClosePopup();
    // The user gave the attempt up: the watchdog must not bring the list back by itself.
    StopCoroutine("_cScanTimer");
    if (BandController* controller = Controller()) controller->StopScan();
    SetActive(rescanButton, true);
    SetActive(connectButton, true);
    SetActive(loadingImage, false);
    if (platform::Text* t = connectText.get()) t->SetText("");
}

void BluetoothConnectManager::ShowDeviceList() {
    SetActive(deviceScrollView, true);
    if (platform::Text* t = connectText.get()) {
        t->SetText("");
        t->gameObject()->SetActive(false);
    }
}

void BluetoothConnectManager::StartTest() {
    bTesting = true;
    GotoScene(SCENE_NUM_MENU);
}

// Once the central has come up, later attempts skip its initialisation and only repeat the delayed
// scan start. Stopping the earlier routine first keeps a second press from leaving two scan starts
// waiting.
void BluetoothConnectManager::Initialise() {
    if (bBTInited) {
        StopCoroutine("BTInited");
        StartCoroutine(BTInited(), "BTInited");
        return;
    }
    if (ServerLink* server = ServerLink::instance.get())
        server->KillOtherPackages();
    else
        Log::Warning("BluetoothConnectManager: no server client; the maker's other apps are left running");
    if (BandController* controller = Controller()) controller->InitBluetooth();
}

// ---------------------------------------------------------------------------------------------
// band hooks

platform::Routine BluetoothConnectManager::BTInited() {
    // Set before the wait, so that a press during the delay restarts this routine rather than
    // initialising the central again.
    bBTInited = true;
    ShowConnectText(ConnectMoment::CentralReady);
    co_await platform::WaitForSeconds(kScanDelaySeconds);
    ShowConnectText(ConnectMoment::ScanStarted);
    if (BandController* controller = Controller()) controller->StartScan();
}

void BluetoothConnectManager::AddPeripheral(std::string name, std::string address, int rssi) {
    // No address is compared in this mode: any reported band is taken.
    if (curAfterInit == AFTER_INIT_RANDOM_CONNECT) {
        TryConnect(name, address);
        return;
    }
    if (curAfterInit == AFTER_INIT_SAVED_CONNECT) {
        // Reports from other bands are dropped, and the scan goes on until the saved one appears
        // or the watchdog ends it.
        if (address == savedBTAddress) TryConnect(name, address);
        return;
    }
    // List mode.
    if (!ActiveSelf(deviceScrollView)) ShowDeviceList();
    // One row per address: repeated reports stop here, and their name and rssi are not passed to
    // the existing row.
    if (_peripheralList.count(address)) return;
    GameObject* tmpl = deviceUnitTemplate.get();
    GameObject* parent = contentContainer.get();
    if (!tmpl || !parent) {
        Log::Warning("BluetoothConnectManager: no row template or list in the scene; " + address + " not listed");
        return;
    }
    GameObject* row = GameObject::Instantiate(*tmpl, parent, false);
    row->transform().localScale = {1, 1, 1};
    row->SetActive(true);
    auto* unit = row->GetComponent<ScannedDeviceUnit>();
    if (!unit) {
        Log::Warning("BluetoothConnectManager: the row template has no ScannedDeviceUnit");
        GameObject::Destroy(row);
        return;
    }
    unit->SetInfo(name, address, savedBTAddress, rssi, this);
    // Recorded only once the row is complete, so an address whose row could not be built is tried
    // again at its next report.
    _peripheralList[address] = unit;
}

void BluetoothConnectManager::TryConnect(const std::string& bandName, const std::string& address) {
    ClosePopup();
    SetActive(deviceScrollView, false);
    SetActive(loadingImage, true);
    // ShowDeviceList deactivates the label's object, so it must be switched on again or the
    // connecting text would stay hidden.
    if (platform::Text* t = connectText.get()) t->gameObject()->SetActive(true);
    ShowConnectText(ConnectMoment::Connecting);
    if (BandController* controller = Controller()) controller->TryConnect(bandName, address);
    // Every connect is watched, whichever list or mode it came from: one that does not complete
    // brings the list back.
    StartScanWatchdog();
}

void BluetoothConnectManager::BTConnected(std::string bandName, std::string address) {
    // Start reads this address back on a later visit to the scene, which lets ConnectButtonClicked
    // look for the same band without showing the list.
    if (DataManager* store = DataManager::instance.get()) {
        store->SetVal(DataManager::KEY_BLUETOOTH_NAME, bandName);
        store->SetVal(DataManager::KEY_BLUETOOTH_ADDRESS, address);
    } else {
        Log::Warning("BluetoothConnectManager: no settings store; the band is not remembered");
    }
    if (ServerLink* server = ServerLink::instance.get())
        server->bandId = bandName;
    else
        Log::Warning("BluetoothConnectManager: no server client to hand the band's name to");
    ShowConnectText(ConnectMoment::Connected);
    // The wait separates the MTU request from the connection; the method is found by its
    // registered name.
    Invoke("CallStartMTU", kMtuDelaySeconds);
}

void BluetoothConnectManager::StartBTSubscribe() {
    ShowConnectText(ConnectMoment::TransferStarting);
    if (TrainInfo* info = TrainInfo::instance.get())
        info->bBandConnected = true;
    else
        Log::Warning("BluetoothConnectManager: no training record to mark the band connected in");
    Invoke("CallStartSubscribe", kSubscribeDelaySeconds);
}

void BluetoothConnectManager::CallStartMTU() {
    if (BandController* controller = Controller()) controller->StartRequestMTU();
}

void BluetoothConnectManager::CallStartSubscribe() {
    if (BandController* controller = Controller()) controller->StartSubscribe();
    // The scene changes right after the subscription is requested, without waiting for a first
    // frame.
    GotoScene(SCENE_NUM_MENU);
}

platform::Routine BluetoothConnectManager::_cScanTimer() {
    Log::Debug("_________________cScanTimer");
    co_await platform::WaitForSecondsRealtime(kScanWatchdogSeconds);
    // With no TrainInfo the band counts as not connected, and the fallback below runs.
    if (TrainInfo* info = TrainInfo::instance.get(); info && info->bBandConnected) co_return;
    if (BandController* controller = Controller()) controller->StopScan();
    SetActive(loadingImage, false);
    // Switches the mode to the list, so the next reports become rows instead of starting another
    // automatic connect. With the band toggle off, it ends in the no-band popup instead.
    ScanButtonClicked();
}
