#pragma once
// Number texts of the app. "N2" follows the device's number format (a setting, default en-US:
// "1,234.50"); "F5" and plain texts never depend on the locale. Rounding works on the exact
// decimal value of the double, ties away from zero; a result of zero never carries a minus sign.
#include <span>
#include <string>

class NumberFormat {
public:
    struct Device {
        std::string groupSeparator = ",";
        std::string decimalSeparator = ".";
    };
    static void SetDevice(Device d);
    static const Device& GetDevice();

    // Two decimals with group separators, in the device format.
    static std::string N2(double value);
    // Five decimals, a point, no groups.
    static std::string F5(double value);
    // F5's text appended to `out`.
    static void AppendF5(std::string& out, double value);
    // The values' F5 texts appended with `separator` between them (the EEG record's blocks are
    // built this way).
    static void AppendF5Joined(std::string& out, std::span<const double> values, char separator);
    // Fixed decimals, a point, no groups.
    static std::string Fixed(double value, int decimals);
    // Shortest text that reads back as the same number ("30", "12.5").
    static std::string Plain(double value);

private:
    // F5's text written at `at` (room for kF5Max characters), returning its end; for a value
    // whose text is longer (magnitudes from about 4.6e13, not finite) nothing is written and
    // nullptr is returned.
    static constexpr int kF5Max = 24;
    static char* WriteF5(char* at, double value);
};
