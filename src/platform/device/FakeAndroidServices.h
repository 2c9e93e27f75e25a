#pragma once
// A scriptable stand-in for the phone services in tests: the test says which permissions are
// granted, what the user answers when asked, the SDK level, the reachability, the device id
// and the package name; every call is recorded. Permission requests wait until the test
// answers them (AnswerNext / AnswerAll), as a user would on the system dialog.
#include <deque>
#include <map>
#include <set>
#include <vector>

#include "platform/device/AndroidServices.h"

namespace platform {

class FakeAndroidServices : public AndroidServices {
public:
    struct Call {
        std::string method;
        std::string argument;  // the permission, when the call names one
    };

    bool HasUserAuthorizedPermission(std::string_view permission) override;
    void RequestUserPermission(std::string_view permission, PermissionCallback done) override;
    bool ShouldShowRequestPermissionRationale(std::string_view permission) override;
    int SdkLevel() override;
    void OpenAppSettings() override;
    std::string DeviceUniqueIdentifier() override;
    NetworkReachability InternetReachability() override;
    std::string PackageName() override;

    // Script.
    void SetGranted(std::string_view permission, bool granted = true);
    // What the user answers when asked for the permission (default: Granted).
    void SetAnswer(std::string_view permission, PermissionResult answer);
    void SetRationale(std::string_view permission, bool show);
    void SetSdkLevel(int level) { sdkLevel_ = level; }
    void SetReachable(bool reachable);
    void SetReachability(NetworkReachability reachability) { reachability_ = reachability; }
    void SetDeviceId(std::string id) { deviceId_ = std::move(id); }
    void SetPackageName(std::string name) { packageName_ = std::move(name); }

    // Pending requests, oldest first.
    std::vector<std::string> PendingRequests() const;
    // Answers the oldest pending request with its scripted answer (a grant also grants the
    // permission) and runs its callback. False when none is pending.
    bool AnswerNext();
    // Answers the requests pending now (not ones their callbacks make). Returns the count.
    int AnswerAll();

    // Record.
    const std::vector<Call>& Calls() const { return calls_; }
    int CountOf(std::string_view method) const;
    // Permissions asked for, in order (repeats kept).
    std::vector<std::string> RequestedPermissions() const;
    int AppSettingsOpened() const { return CountOf("OpenAppSettings"); }

private:
    struct Pending {
        std::string permission;
        PermissionCallback done;
    };

    std::set<std::string, std::less<>> granted_;
    std::map<std::string, PermissionResult, std::less<>> answers_;
    std::set<std::string, std::less<>> rationale_;
    int sdkLevel_ = 33;
    NetworkReachability reachability_ = NetworkReachability::ReachableViaLocalAreaNetwork;
    std::string deviceId_ = "00000000-0000-4000-8000-000000000000";
    std::string packageName_ = "com.Tervalon.NeuroTrain";
    std::deque<Pending> pending_;
    std::vector<Call> calls_;
};

}  // namespace platform
