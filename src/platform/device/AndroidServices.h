#pragma once
// The phone services the app uses beside its host activity: run-time permissions, the SDK
// level, the app's page in the system settings, the device identifier, network reachability
// and the package name. Main thread only; permission answers arrive later on the main thread.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace platform {

// The answer to a permission request.
enum class PermissionResult {
    Granted,
    Denied,              // refused; a later request may ask again
    DeniedDontAskAgain,  // refused with "don't ask again": only the settings page can grant it
};

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class AndroidServices {
public:
    using PermissionCallback = std::function<void(PermissionResult)>;

    static constexpr const char* kBluetoothScan = "android.permission.BLUETOOTH_SCAN";
    static constexpr const char* kBluetoothConnect = "android.permission.BLUETOOTH_CONNECT";
    static constexpr const char* kBluetooth = "android.permission.BLUETOOTH";
    static constexpr const char* kBluetoothAdmin = "android.permission.BLUETOOTH_ADMIN";
    static constexpr const char* kAccessFineLocation = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr const char* kApplicationDetailsSettings =
        "android.settings.APPLICATION_DETAILS_SETTINGS";

    virtual ~AndroidServices() = default;

    virtual bool HasUserAuthorizedPermission(std::string_view permission) = 0;
    // Asks the user; the answer comes later through the callback, on the main thread.
    virtual void RequestUserPermission(std::string_view permission, PermissionCallback done) = 0;
    // True when the system would show the rationale before asking again.
    virtual bool ShouldShowRequestPermissionRationale(std::string_view permission) = 0;
    // Build.VERSION.SDK_INT.
    virtual int SdkLevel() = 0;
    // Opens the app's page in the system settings ("package:" + package name).
    virtual void OpenAppSettings() = 0;
    virtual std::string DeviceUniqueIdentifier() = 0;
    virtual NetworkReachability InternetReachability() = 0;
    virtual std::string PackageName() = 0;

    // The services the app uses: the ones set, else DesktopAndroidServices made on first use.
    static AndroidServices& Current();
    // nullptr drops the set services (the next Current() makes fresh desktop ones).
    static void SetCurrent(std::shared_ptr<AndroidServices> services);
};

}  // namespace platform
