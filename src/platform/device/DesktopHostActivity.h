#pragma once
// The host activity on a desktop: records every call with its arguments (tests read them),
// opens only http and https links, and accepts only package names as apps to stop. Nothing
// is run through a shell; a link is handed to a settable browser launcher (none by default,
// so links are only recorded).
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/device/HostActivity.h"

namespace platform {

class DesktopHostActivity : public HostActivity {
public:
    struct Call {
        std::string method;
        std::vector<std::string> args;
        bool accepted = true;  // false when the call was refused (bad link, bad package name)
    };
    using BrowserLauncher = std::function<void(const std::string& url)>;

    DesktopHostActivity();

    void OpenURL(const std::string& url) override;
    std::string getManufacturer() override;
    std::string getDeviceBrand() override;
    std::string getDeviceModel() override;
    void KillOtherApp(const std::string& packageName) override;
    bool isLocationEnabled() override;
    bool isBluetoothEnabled() override;
    void OpenServerReport(const std::string& userId) override;
    void OpenEditionApp(const std::string& downloadUrl, const std::string& packageName) override;

    // Settings.
    void SetDeviceNames(std::string manufacturer, std::string brand, std::string model);
    void SetLocationEnabled(bool on) { locationEnabled_ = on; }
    void SetBluetoothEnabled(bool on) { bluetoothEnabled_ = on; }
    // The report page: the user id, percent-encoded, is appended to this link. Empty (the
    // default): no report page, the call is refused and logged.
    void SetServerReportPage(std::string pagePrefix) { reportPage_ = std::move(pagePrefix); }
    // Apps that count as installed for OpenEditionApp.
    void SetInstalledApps(std::set<std::string> packageNames) { installed_ = std::move(packageNames); }
    void SetBrowserLauncher(BrowserLauncher launcher) { launcher_ = std::move(launcher); }
    // A launcher that starts "xdg-open <url>" directly (no shell) and does not wait for it.
    static BrowserLauncher XdgOpenLauncher();

    // What happened.
    const std::vector<Call>& Calls() const { return calls_; }
    std::vector<Call> CallsTo(std::string_view method) const;
    // Links actually opened (accepted OpenURL, report pages, download pages).
    const std::vector<std::string>& OpenedUrls() const { return opened_; }
    // Apps recorded as stopped or launched.
    const std::vector<std::string>& KilledApps() const { return killed_; }
    const std::vector<std::string>& LaunchedApps() const { return launched_; }
    void ClearRecords();

    // Checks shared with the app code.
    static bool IsWebUrl(std::string_view url);
    static bool IsPackageName(std::string_view name);
    static std::string PercentEncode(std::string_view text);

private:
    bool Open(const std::string& url);

    std::string manufacturer_;
    std::string brand_;
    std::string model_;
    bool locationEnabled_ = true;
    bool bluetoothEnabled_ = true;
    std::string reportPage_;
    std::set<std::string> installed_;
    BrowserLauncher launcher_;

    std::vector<Call> calls_;
    std::vector<std::string> opened_;
    std::vector<std::string> killed_;
    std::vector<std::string> launched_;
};

}  // namespace platform
