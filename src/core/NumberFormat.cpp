/*
 * Turns doubles into text in two ways. N2, F5 and Fixed go through Compose, which has Round
 * produce the digits and then adds sign, groups and point; Plain takes the shortest form that
 * reads back and only adjusts its exponent. The device format is one shared object that N2 alone
 * reads, so SetDevice affects later N2 texts and no others.
 */
#include "core/NumberFormat.h"

#include <charconv>
#include <cmath>
#include <string>

namespace {
// Built on first use, so it is ready even for a call made during static initialisation.
NumberFormat::Device& device() {
    static NumberFormat::Device d;
    return d;
}

// Digits of |value| with `decimals` decimals: integer part and fraction, rounded half away
// from zero on the exact binary value.
void Round(double value, int decimals, std::string& intPart, std::string& frac, bool& negative) {
    negative = std::signbit(value);
    double a = std::fabs(value);
    // The largest double has 309 integer digits; with the point and 80 decimals that makes 390
    // characters.
    char buf[512];
    // 80 exact decimals settle every tie a double can make at up to 5 decimals.
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 80);
    std::string s(buf, res.ptr);
    auto dot = s.find('.');
    std::string ip = s.substr(0, dot);
    std::string fp = dot == std::string::npos ? std::string() : s.substr(dot + 1);
    fp.resize(80, '0');
    std::string keep = ip + fp.substr(0, static_cast<std::size_t>(decimals));
    // One digit decides, as the digits are those of the stored value. At two decimals 0.125, an
    // exact tie, gives 0.13, but 2.675 is stored slightly below that and gives 2.67.
    bool up = fp[static_cast<std::size_t>(decimals)] >= '5';
    if (up) {
        int i = static_cast<int>(keep.size()) - 1;
        for (; i >= 0; --i) {
            if (keep[static_cast<std::size_t>(i)] == '9') {
                keep[static_cast<std::size_t>(i)] = '0';
            } else {
                ++keep[static_cast<std::size_t>(i)];
                break;
            }
        }
        // The carry ran past the first digit: 9.999 at two decimals goes from "999" to "000" and
        // then "1000", read as 10.00.
        if (i < 0) keep.insert(keep.begin(), '1');
    }
    // Counted from the right end, since a carry may have added a digit in front.
    std::size_t intLen = keep.size() - static_cast<std::size_t>(decimals);
    intPart = keep.substr(0, intLen);
    frac = keep.substr(intLen);
    auto nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
    // Drops the sign of -0.0 and of values that round to zero, such as -0.001 at two decimals.
    if (intPart == "0" && frac.find_first_not_of('0') == std::string::npos) negative = false;
}

std::string Compose(double value, int decimals, const std::string& group, const std::string& point) {
    // NaN and infinity have no digits for Round to work on, so they leave here.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    std::string ip, fp;
    bool neg;
    Round(value, decimals, ip, fp, neg);
    std::string grouped;
    if (!group.empty()) {
        int n = static_cast<int>(ip.size());
        for (int i = 0; i < n; ++i) {
            grouped += ip[static_cast<std::size_t>(i)];
            // Digits still to come; a separator goes in wherever a multiple of three remains. In
            // 1234567 that is after the 1 (six left) and after the 4 (three left).
            int left = n - 1 - i;
            if (left > 0 && left % 3 == 0) grouped += group;
        }
    } else {
        grouped = ip;
    }
    std::string out = neg ? "-" : "";
    out += grouped;
    if (decimals > 0) out += point + fp;
    return out;
}
}  // namespace

void NumberFormat::SetDevice(Device d) { device() = std::move(d); }
const NumberFormat::Device& NumberFormat::GetDevice() { return device(); }

std::string NumberFormat::N2(double value) {
    return Compose(value, 2, device().groupSeparator, device().decimalSeparator);
}

std::string NumberFormat::F5(double value) { return Compose(value, 5, "", "."); }

std::string NumberFormat::Fixed(double value, int decimals) {
    // Round uses `decimals` as an index into its 80 digits, so a negative count must not reach it.
    if (decimals < 0) decimals = 0;
    if (decimals > 15) decimals = 15;
    return Compose(value, decimals, "", ".");
}

std::string NumberFormat::Plain(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // Catches -0.0 too, which would otherwise come out as "-0".
    if (value == 0) return "0";
    char buf[64];
    // Without a format argument to_chars takes the shorter of the fixed and exponent forms, fixed
    // on a tie: 10000 stays "10000", while 100000 gives "1e+05".
    auto res = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, res.ptr);
    // Exponent forms read like "1E+21".
    auto e = s.find('e');
    if (e != std::string::npos) {
        std::string mant = s.substr(0, e), exp = s.substr(e + 1);
        char sign = '+';
        if (!exp.empty() && (exp[0] == '-' || exp[0] == '+')) {
            sign = exp[0];
            exp = exp.substr(1);
        }
        while (exp.size() > 2 && exp[0] == '0') exp.erase(0, 1);
        s = mant + "E" + sign + exp;
    }
    return s;
}
