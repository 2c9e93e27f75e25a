/*
 * Joins name and version from AppInfo into one label text; a missing label is logged and left
 * alone.
 */
#include "core/VersionText.h"

#include "platform/device/AppInfo.h"
#include "platform/engine/Log.h"

void VersionText::Awake() {
    if (!_Version_txt) {
        platform::Log::Warning("VersionText: no label set");
        return;
    }
    _Version_txt->SetText(platform::AppInfo::ProductName() + "     |       Ver." +
                          platform::AppInfo::Version());
}
