/*
 * Brings Bluetooth ids to one comparable form and holds the central in use. The slot is a
 * function-local static without a lock, filled with a simulator when it is found empty.
 */
#include "platform/device/BleCentral.h"

#include <cctype>
#include <cstdio>

#include "platform/device/BleCentralSimulator.h"

namespace platform {

namespace {
constexpr const char* kBaseSuffix = "-0000-1000-8000-00805F9B34FB";

std::string Upper(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// True for an empty text as well, so callers check the length first.
bool AllHex(std::string_view s) {
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::shared_ptr<BleCentral>& Slot() {
    static std::shared_ptr<BleCentral> central;
    return central;
}
}  // namespace

std::string BleCentral::FullUuid(std::string_view id) {
    // For example "fff0" becomes "0000FFF0-0000-1000-8000-00805F9B34FB", equal to the full form in
    // either case.
    if (id.size() == 4 && AllHex(id)) return "0000" + Upper(id) + kBaseSuffix;
    if (id.size() == 8 && AllHex(id)) return Upper(id) + kBaseSuffix;
    return Upper(id);
}

std::string BleCentral::UuidOf16(std::uint16_t id) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "0000%04x-0000-1000-8000-00805f9b34fb", static_cast<unsigned>(id));
    return buf;
}

// The returned pointer keeps the central alive even if SetCurrent replaces it meanwhile; the
// reference from Current does not.
std::shared_ptr<BleCentral> BleCentral::CurrentShared() {
    auto& slot = Slot();
    if (!slot) slot = std::make_shared<BleCentralSimulator>();
    return slot;
}

BleCentral& BleCentral::Current() { return *CurrentShared(); }

void BleCentral::SetCurrent(std::shared_ptr<BleCentral> central) { Slot() = std::move(central); }

}  // namespace platform
