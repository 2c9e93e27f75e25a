#pragma once
// The band connection scene (build index 1): asks for the Android permissions that Bluetooth LE
// needs, connects the band in one of three ways (the band saved at the last connection, the
// first band found, or a band the user picks from the scan list), follows the link's progress
// with texts in the user's language, and opens the menu once the band's data subscription is
// requested. With the band switch off the user enters band-less mode instead (StartTest).
//
// The band controller (the kept scene object "BandController") does the link; it reports back
// through the scene-base hooks overridden here. A 15-second real-time watchdog started by the
// connect button falls back to the scan list when no band got connected.
//
// Permission flow: on the first start of the app the permission box shows; later, the banner
// shows when a permission is missing. The box's confirm button asks for the permissions one
// after the other the first time it is used; afterwards it opens the app's page in the system
// settings. Main thread only.
#include <array>
#include <map>
#include <set>
#include <string>

#include "platform/engine/Object.h"
#include "platform/time/Routine.h"
#include "session/BasicSceneManager.h"

namespace platform {
class GameObject;
class RectTransform;
class Text;
class Toggle;
}  // namespace platform

class BandController;
class ScannedDeviceUnit;

class BluetoothConnectManager : public BasicSceneManager {
public:
    static constexpr double kScanWatchdogSeconds = 15.0;
    static constexpr double kScanDelaySeconds = 0.2;
    static constexpr double kMtuDelaySeconds = 0.5;
    static constexpr double kSubscribeDelaySeconds = 1.0;
    // Preference keys of the engine's preference store (int 1, saved at once when set).
    static constexpr const char* kFirstRunKey = "FirstRun";
    static constexpr const char* kFirstPermissionKey = "FirstPermission";

    // The moments of the progress text.
    enum class ConnectMoment { Initialising, CentralReady, ScanStarted, Connecting, Connected, TransferStarting };
    // The progress text of a moment in a language (0 Korean, 1 English, 2 Chinese, 3 Japanese,
    // 4 Russian; any other number English), or null where the text is left as it is (the
    // central-ready text in a language outside 0..4).
    static const char* ConnectTextFor(ConnectMoment moment, int lang);

    BluetoothConnectManager();
    // One per scene: not copied with its object.
    BluetoothConnectManager(const BluetoothConnectManager&) = delete;

    // ---- given with the scene ----
    platform::Ref<platform::Text> connectText;
    platform::Ref<platform::GameObject> connectButton;
    platform::Ref<platform::GameObject> deviceScrollView;
    // Template of one list row (a hidden object with a ScannedDeviceUnit).
    platform::Ref<platform::GameObject> deviceUnitTemplate;
    platform::Ref<platform::GameObject> NoBandPopup;
    // Parent of the list rows.
    platform::Ref<platform::GameObject> contentContainer;
    // On: connect a band; off: band-less mode.
    platform::Ref<platform::Toggle> bandToggle;
    platform::Ref<platform::GameObject> scanPopup;
    platform::Ref<platform::GameObject> rescanButton;
    platform::Ref<platform::GameObject> loadingImage;
    // The banner: its button is child 3 of its child 1.
    platform::Ref<platform::RectTransform> _permission_Chackbanner_rect;
    // The box: its confirm button is child 3 of child 2 of its child 1.
    platform::Ref<platform::RectTransform> _permission_Box_rect;

    // ---- state ----
    const int AFTER_INIT_SCAN = 0;
    const int AFTER_INIT_SAVED_CONNECT = 1;
    const int AFTER_INIT_RANDOM_CONNECT = 2;
    int curAfterInit = -1;
    bool bBTInited = false;
    std::string savedBTAddress;
    // List rows by band address (each address once while the scene is open).
    std::map<std::string, platform::Ref<ScannedDeviceUnit>> _peripheralList;
    std::array<std::string, 3> permissions{"android.permission.BLUETOOTH_SCAN", "android.permission.BLUETOOTH_CONNECT",
                                           "android.permission.ACCESS_FINE_LOCATION"};
    bool _Clickpermission_Btn = false;
    bool Permission_0 = false;
    bool Permission_1 = false;

    // ---- lifecycle ----
    void Start() override;
    // Steps the permission request chain while it runs.
    void Update() override;

    // ---- scene-bound operations ----
    void ConnectButtonClicked();
    // Also called by the connect button and the watchdog.
    void ScanButtonClicked();
    void ScanCancelButtonClicked();
    void ShowDeviceList();
    // Band-less mode for the rest of the run, then the menu.
    void StartTest();
    // Called by a list row and by AddPeripheral.
    void TryConnect(const std::string& bandName, const std::string& address);

    // ---- band hooks ----
    platform::Routine BTInited() override;
    void AddPeripheral(std::string name, std::string address, int rssi) override;
    void RemovePeripheral() override {}
    void BTConnected(std::string bandName, std::string address) override;
    void StartBTSubscribe() override;

    // ---- delayed calls (by method name) and the watchdog ----
    void CallStartMTU();
    void CallStartSubscribe();
    platform::Routine _cScanTimer();

private:
    BandController* Controller();
    void Initialise();
    // The watchdog "_cScanTimer" from now: started by the connect button and by every connect.
    void StartScanWatchdog();
    void ShowConnectText(ConnectMoment moment);
    void SetUpPermissionWidgets();
    void CheckPermissions();
    void PermissionConfirmClicked();
    void StartPermissionRequests();
    bool Granted(int index);
    bool AllGranted();
    void RequestPermission(int index);
    void HidePermissionWidgets();
    platform::GameObject* Banner() const;
    platform::GameObject* Box() const;

    // Permissions asked for whose answer has not come yet: not asked again meanwhile.
    std::set<std::string> pendingPermissions_;
};
