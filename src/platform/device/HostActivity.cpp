/*
 * Keeps one activity for the whole process in a function-local static; a reference from Current()
 * lasts only while someone owns that activity, so fetch it again after SetCurrent().
 */
#include "platform/device/HostActivity.h"

#include "platform/device/DesktopHostActivity.h"

namespace platform {
namespace {

std::shared_ptr<HostActivity>& current() {
    static std::shared_ptr<HostActivity> activity;
    return activity;
}

}  // namespace

HostActivity& HostActivity::Current() {
    auto& activity = current();
    if (!activity) activity = std::make_shared<DesktopHostActivity>();
    return *activity;
}

void HostActivity::SetCurrent(std::shared_ptr<HostActivity> activity) {
    current() = std::move(activity);
}

}  // namespace platform
