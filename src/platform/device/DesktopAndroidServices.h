#pragma once
// The phone services on a desktop: every permission is granted (a request's answer is posted
// to the main-thread queue), the SDK level and the reachability are settings, and the device
// identifier is a random UUID made once and kept in the data folder (never a machine id).
#include <filesystem>

#include "platform/device/AndroidServices.h"

namespace platform {

class MainThreadQueue;

class DesktopAndroidServices : public AndroidServices {
public:
    static constexpr const char* kDeviceIdFileName = "device-id";
    static constexpr int kDefaultSdkLevel = 33;

    // The device-id file lives in dataFolder (empty: AppPaths::DataFolder() at first use).
    // Permission answers go to the queue (nullptr: MainThreadQueue::Main()).
    explicit DesktopAndroidServices(std::filesystem::path dataFolder = {},
                                    MainThreadQueue* queue = nullptr);

    bool HasUserAuthorizedPermission(std::string_view permission) override;
    void RequestUserPermission(std::string_view permission, PermissionCallback done) override;
    bool ShouldShowRequestPermissionRationale(std::string_view permission) override;
    int SdkLevel() override { return sdkLevel_; }
    void OpenAppSettings() override;
    std::string DeviceUniqueIdentifier() override;
    NetworkReachability InternetReachability() override { return reachability_; }
    std::string PackageName() override;

    void SetSdkLevel(int level) { sdkLevel_ = level; }
    void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }
    int AppSettingsOpened() const { return appSettingsOpened_; }

    // A fresh random identifier in the 8-4-4-4-12 hexadecimal form (version 4 UUID).
    static std::string NewDeviceId();
    static bool IsDeviceId(std::string_view text);

private:
    std::filesystem::path dataFolder_;
    MainThreadQueue* queue_;
    int sdkLevel_ = kDefaultSdkLevel;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    int appSettingsOpened_ = 0;
    std::string deviceId_;
};

}  // namespace platform
