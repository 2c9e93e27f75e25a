/*
 * Keeps three build texts in one process-wide record, created with the default values on first
 * use. Each getter and setter holds the record's mutex for its whole body, so calls from several
 * threads do not overlap.
 */
#include "platform/device/AppInfo.h"

#include <mutex>

namespace platform {
namespace {

struct Info {
    std::mutex mutex;
    std::string product = AppInfo::kDefaultProductName;
    std::string version = AppInfo::kDefaultVersion;
    std::string package = AppInfo::kDefaultPackageName;
};

Info& info() {
    static Info i;
    return i;
}

}  // namespace

std::string AppInfo::ProductName() {
    std::lock_guard<std::mutex> lock(info().mutex);
    // The return value is copied while the lock is still held, so a later setter cannot change the
    // text a caller already has.
    return info().product;
}

std::string AppInfo::Version() {
    std::lock_guard<std::mutex> lock(info().mutex);
    return info().version;
}

std::string AppInfo::PackageName() {
    std::lock_guard<std::mutex> lock(info().mutex);
    return info().package;
}

void AppInfo::SetProductName(std::string name) {
    std::lock_guard<std::mutex> lock(info().mutex);
    info().product = std::move(name);
}

void AppInfo::SetVersion(std::string version) {
    std::lock_guard<std::mutex> lock(info().mutex);
    info().version = std::move(version);
}

void AppInfo::SetPackageName(std::string name) {
    std::lock_guard<std::mutex> lock(info().mutex);
    info().package = std::move(name);
}

void AppInfo::Reset() {
    // One lock covers all three assignments, so no setter can slip in between them.
    std::lock_guard<std::mutex> lock(info().mutex);
    info().product = kDefaultProductName;
    info().version = kDefaultVersion;
    info().package = kDefaultPackageName;
}

}  // namespace platform
