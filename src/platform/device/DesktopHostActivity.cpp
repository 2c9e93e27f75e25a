/*
 * Stands in for the phone's host activity: it answers device questions from settings and sends
 * links to an optional launcher. Web pages go through Open(), which refuses a bad address before
 * anything is recorded as opened or launched. Each host call also adds an entry to calls_ with its
 * arguments and outcome, refused ones included, while separate lists hold the pages opened, apps
 * started and apps stopped. Starting or stopping an app is only recorded; the one real process
 * started here is the browser helper from XdgOpenLauncher().
 */
#include "platform/device/DesktopHostActivity.h"

#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include <thread>

#include "platform/engine/Log.h"

extern char** environ;

namespace platform {
namespace {

constexpr std::size_t kMaxUrlLength = 8192;
constexpr std::size_t kMaxPackageNameLength = 255;

// Explicit ranges keep the test independent of the locale, and bytes above 0x7F never match.
bool IsAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        char c = text[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

std::string MachineModel() {
    struct utsname name {};
    if (::uname(&name) != 0) return "Desktop";
    return std::string(name.sysname) + " " + name.machine;
}

}  // namespace

DesktopHostActivity::DesktopHostActivity()
    : manufacturer_("Desktop"), brand_("Desktop"), model_(MachineModel()) {}

// Accepts an http or https address that names a host and holds no blanks, control characters or
// backslashes. It does not check the host's spelling or the port.
bool DesktopHostActivity::IsWebUrl(std::string_view url) {
    if (url.size() > kMaxUrlLength) return false;
    std::size_t rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        rest = 7;
    } else {
        return false;
    }
    for (char c : url) {
        // Where char is signed, UTF-8 bytes would be negative and fall under 0x20; the cast lets
        // them pass.
        auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7F || c == '\\') return false;
    }
    std::string_view authority = url.substr(rest);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    // A host is needed; "user@" alone names none.
    std::size_t atSign = authority.rfind('@');
    std::string_view host =
        atSign == std::string_view::npos ? authority : authority.substr(atSign + 1);
    return !host.empty() && host.front() != ':';
}

// Wants at least two dot-separated segments, each starting with a letter: "a.b1" passes, while
// "a", "a." and "a.1b" fail.
bool DesktopHostActivity::IsPackageName(std::string_view name) {
    if (name.empty() || name.size() > kMaxPackageNameLength) return false;
    int segments = 0;
    std::size_t at = 0;
    while (true) {
        if (at >= name.size() || !IsAsciiLetter(name[at])) return false;
        ++at;
        while (at < name.size() && (IsAsciiLetter(name[at]) || IsAsciiDigit(name[at]) ||
                                    name[at] == '_')) {
            ++at;
        }
        ++segments;
        if (at == name.size()) break;
        if (name[at] != '.') return false;
        // Past the dot the loop demands a letter again, which rejects a trailing or doubled dot.
        ++at;
    }
    return segments >= 2;
}

// Works byte by byte, so a UTF-8 character becomes several escapes: a space gives "%20" and the
// bytes C3 A9 give "%C3%A9".
std::string DesktopHostActivity::PercentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : text) {
        auto u = static_cast<unsigned char>(c);
        if (IsAsciiLetter(c) || IsAsciiDigit(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[u >> 4]);
            out.push_back(kHex[u & 0x0F]);
        }
    }
    return out;
}

// True means the address was accepted and recorded, not that a browser showed it. Without a
// launcher nothing more happens.
bool DesktopHostActivity::Open(const std::string& url) {
    if (!IsWebUrl(url)) {
        Log::Warning("Refused to open a link that is not a plain http or https address");
        return false;
    }
    opened_.push_back(url);
    Log::Info("Opening a web page in the browser");
    if (launcher_) launcher_(url);
    return true;
}

void DesktopHostActivity::OpenURL(const std::string& url) {
    bool ok = Open(url);
    calls_.push_back({"OpenURL", {url}, ok});
}

std::string DesktopHostActivity::getManufacturer() {
    calls_.push_back({"getManufacturer", {}, true});
    return manufacturer_;
}

std::string DesktopHostActivity::getDeviceBrand() {
    calls_.push_back({"getDeviceBrand", {}, true});
    return brand_;
}

std::string DesktopHostActivity::getDeviceModel() {
    calls_.push_back({"getDeviceModel", {}, true});
    return model_;
}

void DesktopHostActivity::KillOtherApp(const std::string& packageName) {
    bool ok = IsPackageName(packageName);
    if (ok) {
        // No other app runs beside us on a desktop: stopping one is only recorded.
        killed_.push_back(packageName);
    } else {
        Log::Warning("Refused to stop an app whose name is not a package name");
    }
    calls_.push_back({"KillOtherApp", {packageName}, ok});
}

bool DesktopHostActivity::isLocationEnabled() {
    calls_.push_back({"isLocationEnabled", {}, true});
    return locationEnabled_;
}

bool DesktopHostActivity::isBluetoothEnabled() {
    calls_.push_back({"isBluetoothEnabled", {}, true});
    return bluetoothEnabled_;
}

void DesktopHostActivity::OpenServerReport(const std::string& userId) {
    bool ok = false;
    if (reportPage_.empty()) {
        Log::Warning("No server report page is configured");
    } else {
        // Encoding keeps the id from adding path or query parts: "a/b&c" becomes "a%2Fb%26c". The
        // joined address still has to pass Open().
        ok = Open(reportPage_ + PercentEncode(userId));
    }
    calls_.push_back({"OpenServerReport", {userId}, ok});
}

void DesktopHostActivity::OpenEditionApp(const std::string& downloadUrl,
                                         const std::string& packageName) {
    bool ok;
    // An installed app wins over the download page. A malformed or unknown package name falls
    // through to the page.
    if (IsPackageName(packageName) && installed_.count(packageName) > 0) {
        launched_.push_back(packageName);
        Log::Info("Starting the installed app " + packageName);
        ok = true;
    } else {
        ok = Open(downloadUrl);
    }
    calls_.push_back({"OpenEditionApp", {downloadUrl, packageName}, ok});
}

void DesktopHostActivity::SetDeviceNames(std::string manufacturer, std::string brand,
                                         std::string model) {
    manufacturer_ = std::move(manufacturer);
    brand_ = std::move(brand);
    model_ = std::move(model);
}

std::vector<DesktopHostActivity::Call> DesktopHostActivity::CallsTo(std::string_view method) const {
    std::vector<Call> out;
    for (const Call& call : calls_) {
        if (call.method == method) out.push_back(call);
    }
    return out;
}

// Empties the records only; the settings, such as device names and installed apps, stay.
void DesktopHostActivity::ClearRecords() {
    calls_.clear();
    opened_.clear();
    killed_.clear();
    launched_.clear();
}

DesktopHostActivity::BrowserLauncher DesktopHostActivity::XdgOpenLauncher() {
    return [](const std::string& url) {
        // The returned launcher can be called without going through Open(), so it checks the
        // address itself.
        if (!IsWebUrl(url)) return;
        std::string program = "xdg-open";
        // The address is passed as one argument with no shell in between, so characters such as &
        // or ; have no special meaning. The list must end with a null pointer.
        std::vector<char*> argv = {program.data(), const_cast<char*>(url.c_str()), nullptr};
        pid_t pid = 0;
        // posix_spawnp returns the error number directly, and zero means the child was started.
        if (::posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
            Log::Warning("Could not start xdg-open to show a web page");
            return;
        }
        // Reap the helper when it ends, without holding up the caller.
        std::thread([pid] {
            // An ended child stays a zombie until it is waited for. The lambda copies pid because
            // the thread outlives this call; the exit status is not used.
            int status = 0;
            ::waitpid(pid, &status, 0);
        }).detach();
    };
}

}  // namespace platform
