#pragma once
// Text from the network made safe for the member server's log: every control character (C0,
// DEL, C1), bidirectional-override character and byte that is not UTF-8 shows as an escape
// (\x1b, \u009b, \u202e), a backslash as \\, so that no received byte can move a terminal's
// cursor, set its title or clear it. Long texts are cut, with their full size noted.
#include <cstddef>
#include <string>
#include <string_view>

namespace member {

class LogText {
public:
    static constexpr std::size_t kDefaultMaxBytes = 256;

    static std::string Visible(std::string_view text, std::size_t maxBytes = kDefaultMaxBytes);
};

}  // namespace member
