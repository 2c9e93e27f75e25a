/*
 * Holds the one services object in a function-local static that SetCurrent replaces and Current
 * fills on demand.
 */
#include "platform/device/AndroidServices.h"

#include "platform/device/DesktopAndroidServices.h"

namespace platform {
namespace {

std::shared_ptr<AndroidServices>& current() {
    static std::shared_ptr<AndroidServices> services;
    return services;
}

}  // namespace

AndroidServices& AndroidServices::Current() {
    auto& services = current();
    // The check runs on every call, so Current never dereferences null after a reset.
    if (!services) services = std::make_shared<DesktopAndroidServices>();
    return *services;
}

void AndroidServices::SetCurrent(std::shared_ptr<AndroidServices> services) {
    current() = std::move(services);
}

}  // namespace platform
