#pragma once
// Reading of received form bodies and their values, keeping the fields in wire order.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "member-server/FormField.h"

namespace member {

class FormDecoder {
public:
    // "a=1&b=x+y%21" -> [(a, "1"), (b, "x y!")]; a malformed escape stays as it was.
    static std::vector<FormField> ParseUrlEncoded(std::string_view body);
    static std::string PercentDecode(std::string_view text);

    // A whole decimal number (optional sign, digits only) that fits in a long long.
    static std::optional<long long> ParseInteger(std::string_view text);
    // A number as the app formats it with two decimals and group separators, in any of the
    // usual device formats ("1,234.50", "1.234,50", "1 234,50", "12"); nullopt if unreadable.
    static std::optional<double> ParseGroupedNumber(std::string_view text);
};

}  // namespace member
