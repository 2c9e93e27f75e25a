#pragma once
// The app's own host activity: the few methods the app calls on it by name. Calls are
// synchronous and run on the main thread. Every value passed is a text.
#include <memory>
#include <string>

namespace platform {

class HostActivity {
public:
    virtual ~HostActivity() = default;

    // Opens the page in the device's browser; the app keeps running.
    virtual void OpenURL(const std::string& url) = 0;
    virtual std::string getManufacturer() = 0;
    virtual std::string getDeviceBrand() = 0;
    virtual std::string getDeviceModel() = 0;
    // Stops the named app when it runs; an app not installed or not running is ignored.
    virtual void KillOtherApp(const std::string& packageName) = 0;
    virtual bool isLocationEnabled() = 0;
    virtual bool isBluetoothEnabled() = 0;
    // Opens the user's report page on the server.
    virtual void OpenServerReport(const std::string& userId) = 0;
    // Opens the edition's own app by package name when installed, else the download page.
    virtual void OpenEditionApp(const std::string& downloadUrl, const std::string& packageName) = 0;

    // The activity the app talks to: the one set, else a DesktopHostActivity made on first use.
    static HostActivity& Current();
    // nullptr drops the set activity (the next Current() makes a fresh desktop one).
    static void SetCurrent(std::shared_ptr<HostActivity> activity);
};

}  // namespace platform
