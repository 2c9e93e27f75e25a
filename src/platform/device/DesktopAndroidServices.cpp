/*
 * Answers the phone-service questions on a desktop, mostly from fixed replies. The one lasting
 * piece of state is the device identifier: it is looked up in memory, then in the data folder's
 * file, and is made anew and written back only when both fail. A caller therefore sees one value
 * for the object's life, and later runs see it too while the file stays readable.
 */
#include "platform/device/DesktopAndroidServices.h"

#include <openssl/rand.h>

#include <array>
#include <random>

#include "platform/crypto/Bytes.h"
#include "platform/device/AppInfo.h"
#include "platform/device/AppPaths.h"
#include "platform/device/AtomicFile.h"
#include "platform/engine/Log.h"
#include "platform/time/MainThreadQueue.h"

namespace platform {

DesktopAndroidServices::DesktopAndroidServices(std::filesystem::path dataFolder,
                                               MainThreadQueue* queue)
    : dataFolder_(std::move(dataFolder)), queue_(queue) {}

bool DesktopAndroidServices::HasUserAuthorizedPermission(std::string_view) { return true; }

void DesktopAndroidServices::RequestUserPermission(std::string_view, PermissionCallback done) {
    if (!done) return;
    // A null queue is resolved at each request, so constructing the object does not touch the main
    // queue.
    MainThreadQueue& queue = queue_ ? *queue_ : MainThreadQueue::Main();
    queue.Post([done = std::move(done)] { done(PermissionResult::Granted); });
}

bool DesktopAndroidServices::ShouldShowRequestPermissionRationale(std::string_view) {
    return false;
}

void DesktopAndroidServices::OpenAppSettings() {
    ++appSettingsOpened_;
    Log::Info(std::string("App settings page requested (") + kApplicationDetailsSettings +
              ", package:" + PackageName() + "); a desktop has none");
}

std::string DesktopAndroidServices::PackageName() { return AppInfo::PackageName(); }

std::string DesktopAndroidServices::NewDeviceId() {
    std::array<std::uint8_t, 16> raw{};
    if (RAND_bytes(raw.data(), static_cast<int>(raw.size())) != 1) {
        // OpenSSL's generator failed to seed: fall back to the system's random device.
        std::random_device device;
        for (auto& b : raw) b = static_cast<std::uint8_t>(device());
    }
    // The high half of byte 6 becomes 4 and the low half stays random: 0xAB turns into 0x4B.
    raw[6] = static_cast<std::uint8_t>((raw[6] & 0x0F) | 0x40);  // version 4
    // The top two bits become 10, so the fourth group starts with 8, 9, a or b: 0xFF turns into
    // 0xBF.
    raw[8] = static_cast<std::uint8_t>((raw[8] & 0x3F) | 0x80);  // RFC 4122 variant
    std::string hex = ToHex(raw);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" +
           hex.substr(16, 4) + "-" + hex.substr(20, 12);
}

// Checks the shape only, not the version or variant bits. Upper-case digits are refused, so the
// output of ToHex must be lower case for a stored id to be accepted again.
bool DesktopAndroidServices::IsDeviceId(std::string_view text) {
    if (text.size() != 36) return false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (c != '-') return false;
        } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
            return false;
        }
    }
    return true;
}

std::string DesktopAndroidServices::DeviceUniqueIdentifier() {
    if (!deviceId_.empty()) return deviceId_;
    std::filesystem::path folder = dataFolder_.empty() ? AppPaths::DataFolder() : dataFolder_;
    std::filesystem::path file = folder / kDeviceIdFileName;

    if (!folder.empty()) {
        if (std::optional<std::string> stored = AtomicFile::Read(file)) {
            // The file ends with a newline, while IsDeviceId wants exactly 36 characters, so line
            // ends come off first. The view points into `stored`, hence the copy into deviceId_.
            std::string_view id(*stored);
            while (!id.empty() && (id.back() == '\n' || id.back() == '\r')) id.remove_suffix(1);
            if (IsDeviceId(id)) {
                deviceId_ = std::string(id);
                return deviceId_;
            }
            Log::Warning("The stored device id is damaged; a new one is made");
        }
    }
    // Set before the write, so a failed write still leaves one stable id for this object.
    deviceId_ = NewDeviceId();
    if (folder.empty() || !AtomicFile::Write(file, deviceId_ + "\n")) {
        Log::Warning("The device id could not be kept; it lasts for this run only");
    }
    return deviceId_;
}

}  // namespace platform
