#include "core/NumberFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <cmath>
#include <limits>
#include <string>

namespace {
// Built on first use, so it is ready even for a call made during static initialisation.
NumberFormat::Device& device() {
    static NumberFormat::Device d;
    return d;
}

__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kPow10[] = {1ULL,
                                    10ULL,
                                    100ULL,
                                    1000ULL,
                                    10000ULL,
                                    100000ULL,
                                    1000000ULL,
                                    10000000ULL,
                                    100000000ULL,
                                    1000000000ULL,
                                    10000000000ULL,
                                    100000000000ULL,
                                    1000000000000ULL,
                                    10000000000000ULL,
                                    100000000000000ULL,
                                    1000000000000000ULL};

// "00" to "99".
constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The magnitudes below which |value| * 10^decimals stays under 2^62.
constexpr auto kLimit = [] {
    std::array<double, 16> limits{};
    for (std::size_t d = 0; d < limits.size(); ++d) limits[d] = 0x1p62 / static_cast<double>(kPow10[d]);
    return limits;
}();

// |value| * 10^decimals rounded half away from zero, computed exactly in integers when the
// result fits in 62 bits: a finite double is m * 2^e with a 53-bit m, so m * 10^decimals (at
// most 103 bits) shifted by -e, plus half of the shift's unit, is the exact rounded value.
inline bool RoundedUnits(double a, int decimals, std::uint64_t& units) {
    if (a == 0) {
        units = 0;
        return true;
    }
    if (!(a < kLimit[decimals])) return false;
    // a = mant * 2^-shift exactly (a subnormal has no hidden bit and the least exponent).
    const auto bits = std::bit_cast<std::uint64_t>(a);
    const int biased = static_cast<int>(bits >> 52);
    std::uint64_t mant = bits & ((1ULL << 52) - 1);
    if (biased != 0) mant |= 1ULL << 52;
    const int shift = 1075 - (biased != 0 ? biased : 1);
    const Wide x = static_cast<Wide>(mant) * kPow10[decimals];
    if (shift <= 0) {
        units = static_cast<std::uint64_t>(x << -shift);
    } else if (shift > 120) {
        units = 0;  // x < 2^103: below half a unit
    } else {
        units = static_cast<std::uint64_t>((x + (static_cast<Wide>(1) << (shift - 1))) >> shift);
    }
    return true;
}

// Digits of |value| with `decimals` decimals from the exact decimal expansion of the double
// (for magnitudes beyond the integer path): 80 exact decimals settle every tie.
void RoundByExpansion(double a, int decimals, std::string& intPart, std::string& frac) {
    char buf[512];
    auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 80);
    std::string s(buf, res.ptr);
    auto dot = s.find('.');
    std::string ip = s.substr(0, dot);
    std::string fp = dot == std::string::npos ? std::string() : s.substr(dot + 1);
    fp.resize(80, '0');
    std::string keep = ip + fp.substr(0, static_cast<std::size_t>(decimals));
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
        if (i < 0) keep.insert(keep.begin(), '1');
    }
    std::size_t intLen = keep.size() - static_cast<std::size_t>(decimals);
    intPart = keep.substr(0, intLen);
    frac = keep.substr(intLen);
    auto nz = intPart.find_first_not_of('0');
    intPart = nz == std::string::npos ? "0" : intPart.substr(nz);
}

// Digits of |value| with `decimals` decimals (0..15), rounded half away from zero on the exact
// binary value; `negative` is false for a result of zero.
void Round(double value, int decimals, std::string& intPart, std::string& frac, bool& negative) {
    negative = std::signbit(value);
    const double a = std::fabs(value);
    std::uint64_t units = 0;
    if (RoundedUnits(a, decimals, units)) {
        const std::uint64_t scale = kPow10[decimals];
        intPart = std::to_string(units / scale);
        frac.clear();
        if (decimals > 0) {
            frac = std::to_string(units % scale);
            frac.insert(0, static_cast<std::size_t>(decimals) - frac.size(), '0');
        }
        if (units == 0) negative = false;
        return;
    }
    RoundByExpansion(a, decimals, intPart, frac);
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

std::string NumberFormat::F5(double value) {
    std::string out;
    AppendF5(out, value);
    return out;
}

char* NumberFormat::WriteF5(char* at, double value) {
    const double a = std::fabs(value);
    std::uint64_t units = 0;
    if (a < 0x1p31 / 1e5) {
        // Below about 21,475 (every filtered sample) the product a * 10^5 is off by at most
        // 2^-22: its rounding is plain unless its fraction is within 10^-6 of a half.
        const double t = a * 1e5;
        const auto whole = static_cast<std::uint64_t>(t);
        const double fraction = t - static_cast<double>(whole);
        units = whole + static_cast<std::uint64_t>(fraction > 0.5);  // no branch on random data
        if (std::fabs(fraction - 0.5) <= 1e-6) RoundedUnits(a, 5, units);  // near a tie: exactly
    } else if (!std::isfinite(value) || !RoundedUnits(a, 5, units)) {
        return nullptr;
    }
    // Signs and digit counts vary from sample to sample: written without branching on them.
    *at = '-';
    at += static_cast<int>(units != 0 && std::signbit(value));
    const std::uint64_t whole = units / 100000;
    const auto frac = static_cast<unsigned>(units % 100000);
    if (whole < 100) {
        // "d" or "dd": the pair's last character alone, or both (the character after a lone
        // digit is overwritten by the point).
        const auto two = static_cast<std::size_t>(whole >= 10);
        std::memcpy(at, kPairs + 2 * whole + (1 - two), 2);
        at += 1 + two;
    } else {
        at = std::to_chars(at, at + 20, whole).ptr;  // below 2^62 / 10^5: at most 14 digits
    }
    const unsigned low = frac % 10000;
    at[0] = '.';
    at[1] = static_cast<char>('0' + frac / 10000);
    std::memcpy(at + 2, kPairs + 2 * (low / 100), 2);
    std::memcpy(at + 4, kPairs + 2 * (low % 100), 2);
    return at + 6;
}

namespace {

// The joined F5 texts of the EEG record, two values at a time where a value's text is short:
// the vectors below are plain SSE2 or NEON registers of two doubles. The rounding below needs
// IEEE arithmetic as written (no reassociation), and the texts are stored first character
// lowest.
#ifdef __FAST_MATH__
#error "the F5 texts need IEEE arithmetic: build without -ffast-math"
#endif
static_assert(std::endian::native == std::endian::little, "the F5 tables hold their texts first character lowest");
typedef double Two __attribute__((vector_size(16)));
typedef std::int64_t TwoBits __attribute__((vector_size(16)));
typedef std::uint64_t TwoWords __attribute__((vector_size(16)));

// The whole numbers nearest to x, |x| < 2^51 (a half goes to the even one): x + 1.5 * 2^52 lies
// between 2^52 and 2^53, where doubles have no bits for a fraction, and the default rounding
// rounds to the nearest.
inline Two Nearest(Two x) { return (x + 0x1.8p52) - 0x1.8p52; }

// The text before the last four decimals: sign, a whole part of one or two digits, the point
// and the first decimal, indexed by 1000 * negative + 10 * whole + first decimal. The text is
// in the low bytes (first character lowest), its length in the top byte.
constexpr auto kHeads = [] {
    std::array<std::uint64_t, 2000> heads{};
    for (int negative = 0; negative < 2; ++negative)
        for (int whole = 0; whole < 100; ++whole)
            for (int first = 0; first < 10; ++first) {
                char text[8] = {};
                int n = 0;
                if (negative) text[n++] = '-';
                if (whole >= 10) text[n++] = static_cast<char>('0' + whole / 10);
                text[n++] = static_cast<char>('0' + whole % 10);
                text[n++] = '.';
                text[n++] = static_cast<char>('0' + first);
                std::uint64_t entry = static_cast<std::uint64_t>(n) << 56;
                for (int k = 0; k < n; ++k) entry |= static_cast<std::uint64_t>(text[k]) << (8 * k);
                heads[static_cast<std::size_t>(1000 * negative + 10 * whole + first)] = entry;
            }
    return heads;
}();

// "0000" to "9999", first character lowest.
constexpr auto kQuads = [] {
    std::array<std::uint32_t, 10000> quads{};
    for (std::uint32_t v = 0; v < 10000; ++v)
        for (std::uint32_t k = 0, x = v; k < 4; ++k, x /= 10) quads[v] |= ('0' + x % 10) << (8 * (3 - k));
    return quads;
}();

constexpr std::size_t kBatch = 256;

// Head index and last four decimals of each value of a batch, two values at a time. A value
// whose text is not short (|value| of 99.99999 or more, not finite) or whose rounding comes
// within 2e-6 of a tie gets a head index of 3000 or more and is written by WriteF5, which
// decides ties exactly.
//
// Why the short path is exact: for |value| < 100, t = |value| * 10^5 < 2^24 is off the exact
// product by at most 2^-29, so the whole number nearest to t is the correctly rounded one unless
// the exact fraction lies within 2e-6 of one half (|t - units| > 0.5 - 2e-6), and those go to
// WriteF5. The rounded units u < 10^7 split into u / 10^4 (whole part and first decimal: the
// head) and the last four decimals on exact integers in doubles: u / 10^4 has a fraction of
// 0, 0.0001, ..., 0.9999, so u * 10^-4 - 0.499999 (off by far less than 10^-6) lies within
// 0.499999 of the head and its nearest whole number is the head. A value off the exact path
// rounds to a non-zero result exactly when |value| > 5e-6 (the tie between lies on the exact
// path), so "negative" is value < -5e-6.
//
// Masks become numbers through their top bit (a mask ANDed with a constant would become a
// per-lane select, which SSE2 does not have): a whole number k < 2^52 is the double whose bits
// are those of 2^52 with k ORed in, minus 2^52.
constexpr TwoWords kTwo52Bits = {0x4330000000000000ULL, 0x4330000000000000ULL};
constexpr std::int64_t kAbsMask = 0x7FFFFFFFFFFFFFFFLL;

// `heads` and `lasts` have room for n rounded up to even.
void SplitBatch(const double* values, std::size_t n, double* heads, double* lasts) {
    const Two limit = {99.99999, 99.99999};
    for (std::size_t i = 0; i < n; i += 2) {
        Two x;
        if (i + 2 <= n) [[likely]] {
            std::memcpy(&x, values + i, sizeof x);
        } else {
            x = Two{values[i], 0.0};
        }
        const TwoBits magnitudeBits = std::bit_cast<TwoBits>(x) & kAbsMask;
        const TwoBits shortText = std::bit_cast<Two>(magnitudeBits) < limit;
        const TwoBits kept = magnitudeBits & shortText;  // 0 where the text is long (or NaN)
        const Two t = std::bit_cast<Two>(kept) * 1e5;
        const Two units = Nearest(t);
        const Two off = std::bit_cast<Two>(std::bit_cast<TwoBits>(t - units) & kAbsMask);
        const TwoBits exact = ~shortText | (off > 0.5 - 2e-6);
        const TwoBits negative = x < -5e-6;
        const Two head = Nearest(units * 1e-4 - (0.5 - 1e-6));
        const Two last = units - head * 1e4;
        // negative + 3 * exact, as a double: 0 or 1 for a short text, 3 or 4 for an exact one.
        const TwoWords kind = (std::bit_cast<TwoWords>(negative) >> 63) + (std::bit_cast<TwoWords>(exact) >> 62);
        const Two index = head + (std::bit_cast<Two>(kind | kTwo52Bits) - 0x1p52) * 1000;
        std::memcpy(heads + i, &index, sizeof index);
        std::memcpy(lasts + i, &last, sizeof last);
    }
}

}  // namespace

void NumberFormat::AppendF5Joined(std::string& out, std::span<const double> values, char separator) {
    // Each batch is written in a scratch buffer with room for the longest short text of each
    // value and its separator (and 8 bytes for the last 8-byte store), then appended at once; a
    // value whose text is longer is appended on its own.
    constexpr std::size_t kEach = kF5Max + 1;
    char scratch[kBatch * kEach + 8];
    alignas(16) double heads[kBatch];
    alignas(16) double lasts[kBatch];
    const std::uint64_t separatorBits = static_cast<std::uint64_t>(static_cast<unsigned char>(separator)) << 32;
    for (std::size_t first = 0; first < values.size(); first += kBatch) {
        const std::size_t count = std::min(values.size() - first, kBatch);
        SplitBatch(values.data() + first, count, heads, lasts);
        char* at = scratch;
        for (std::size_t i = 0; i < count; ++i) {
            const auto head = static_cast<unsigned>(static_cast<int>(heads[i]));
            const auto last = static_cast<unsigned>(static_cast<int>(lasts[i]));
            // Exact values have head indexes beyond the table; no index beyond either table is
            // ever read.
            if (head >= kHeads.size() || last >= kQuads.size()) [[unlikely]] {
                if (char* end = WriteF5(at, values[first + i])) {
                    at = end;
                } else {
                    out.append(scratch, static_cast<std::size_t>(at - scratch));
                    at = scratch;
                    out += Compose(values[first + i], 5, "", ".");
                }
                *at++ = separator;
                continue;
            }
            const std::uint64_t text = kHeads[head];
            std::memcpy(at, &text, 8);
            at += text >> 56;
            const std::uint64_t tail = kQuads[last] | separatorBits;
            std::memcpy(at, &tail, 8);
            at += 5;
        }
        // No separator after the last value.
        if (first + count == values.size()) --at;
        out.append(scratch, static_cast<std::size_t>(at - scratch));
    }
}

void NumberFormat::AppendF5(std::string& out, double value) {
    char buf[kF5Max];
    if (char* end = WriteF5(buf, value)) {
        out.append(buf, static_cast<std::size_t>(end - buf));
        return;
    }
    out += Compose(value, 5, "", ".");
}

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
