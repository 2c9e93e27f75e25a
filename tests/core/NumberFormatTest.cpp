// The fixed-decimal formats against an independent exact formatter: the double's exact value
// m * 2^e written out in decimal by big-integer arithmetic (m * 5^-e for a fraction), then
// rounded half away from zero on those digits.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core/NumberFormat.h"

namespace {

// A non-negative big integer in base 10^9, least significant limb first.
class Big {
public:
    explicit Big(std::uint64_t v) {
        do {
            limbs_.push_back(static_cast<std::uint32_t>(v % kBase));
            v /= kBase;
        } while (v);
    }
    void Mul(std::uint32_t k) {
        std::uint64_t carry = 0;
        for (auto& l : limbs_) {
            std::uint64_t x = static_cast<std::uint64_t>(l) * k + carry;
            l = static_cast<std::uint32_t>(x % kBase);
            carry = x / kBase;
        }
        while (carry) {
            limbs_.push_back(static_cast<std::uint32_t>(carry % kBase));
            carry /= kBase;
        }
    }
    std::string Digits() const {
        std::string s = std::to_string(limbs_.back());
        for (auto it = limbs_.rbegin() + 1; it != limbs_.rend(); ++it) {
            std::string part = std::to_string(*it);
            s += std::string(9 - part.size(), '0') + part;
        }
        return s;
    }

private:
    static constexpr std::uint64_t kBase = 1000000000;
    std::vector<std::uint32_t> limbs_;
};

// `value` with `decimals` decimals, a point, no groups; "-" only on a non-zero result.
std::string ExactFixed(double value, int decimals) {
    int exp = 0;
    double f = std::frexp(std::fabs(value), &exp);
    auto mant = static_cast<std::uint64_t>(std::ldexp(f, 53));
    int e = exp - 53;  // |value| = mant * 2^e
    Big n(mant);
    int point = 0;  // digits right of the decimal point
    if (e >= 0) {
        for (int i = 0; i < e; ++i) n.Mul(2);
    } else {
        for (int i = 0; i < -e; ++i) n.Mul(5);  // mant * 2^e = mant * 5^-e / 10^-e
        point = -e;
    }
    std::string digits = n.Digits();
    if (static_cast<int>(digits.size()) <= point) digits.insert(0, point + 1 - digits.size(), '0');
    digits.append(decimals + 1, '0');  // room for the kept decimals and the deciding digit
    std::size_t keep = digits.size() - (decimals + 1) - point + decimals;
    bool up = digits[keep] >= '5';  // the rest only matters when it is 5: then it is a tie or more
    std::string kept = digits.substr(0, keep);
    if (up) {
        int i = static_cast<int>(kept.size()) - 1;
        for (; i >= 0 && kept[i] == '9'; --i) kept[i] = '0';
        if (i < 0) kept.insert(kept.begin(), '1');
        else ++kept[i];
    }
    std::string ip = kept.substr(0, kept.size() - decimals);
    std::string fp = kept.substr(kept.size() - decimals);
    ip.erase(0, std::min(ip.find_first_not_of('0'), ip.size() - 1));
    bool zero = ip == "0" && fp.find_first_not_of('0') == std::string::npos;
    std::string out = std::signbit(value) && !zero ? "-" : "";
    out += ip;
    if (decimals > 0) out += "." + fp;
    return out;
}

double FromBits(std::uint64_t bits) {
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
}

// The joined texts of the record's blocks against the exact formatter's (`exact`, value by
// value): the joined form works on batches of values and must agree with F5 on every one.
void ExpectJoinedMatchesExact(const std::vector<double>& values, const std::vector<std::string>& exact) {
    std::string joined;
    NumberFormat::AppendF5Joined(joined, values, ',');
    std::size_t at = 0;
    for (std::size_t i = 0; i < values.size(); ++i) {
        const std::string& want = exact[i];
        const std::size_t end = std::min(joined.find(',', at), joined.size());
        ASSERT_EQ(joined.substr(at, end - at), want) << "value " << i << ": " << std::hexfloat << values[i];
        at = end + 1;
    }
    EXPECT_EQ(at, joined.size() + 1) << "text beyond the last value";
}

TEST(NumberFormatTable, FiveDecimalsMatchTheExactFormatterOverAMillionSeededValues) {
    std::vector<double> all;
    std::vector<std::string> exact;
    std::mt19937_64 rng(20261230);
    std::uniform_real_distribution<double> eeg(-300.0, 300.0);
    std::uniform_int_distribution<int> power(-40, 45);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    int failures = 0;
    for (int i = 0; i < 1000000 && failures < 10; ++i) {
        double v;
        switch (i % 4) {
            case 0: v = eeg(rng); break;                                  // what the band gives
            case 1: v = std::ldexp(unit(rng), power(rng)); break;          // every magnitude
            case 2: v = std::round(eeg(rng) * 1e5) / 1e5 + unit(rng) * 1e-11; break;  // near ties
            default: {                                                     // any finite double
                do v = FromBits(rng()); while (!std::isfinite(v));
                int ignored = 0;
                if (i % 64 != 3) v = std::ldexp(std::frexp(v, &ignored), power(rng));
            }
        }
        all.push_back(v);
        std::string want = ExactFixed(v, 5);
        exact.push_back(want);
        std::string got = NumberFormat::F5(v);
        if (got != want) {
            ++failures;
            ADD_FAILURE() << "F5 of " << std::hexfloat << v << ": " << got << ", exact " << want;
        }
    }
    EXPECT_EQ(failures, 0);
    ExpectJoinedMatchesExact(all, exact);
}

TEST(NumberFormatTable, JoinedTextsMatchTheExactFormatterAroundTheirShortForm) {
    // Values either side of the short texts' bounds (two whole digits, ties, zero, sign), long
    // texts and non-finite values between them, in runs of every length up to past one batch.
    std::vector<double> edges = {0.0, -0.0, 0.000004, -0.000004, -0.000005, 0.000005, 9.999995,
                                 -9.999995, 9.99999, 99.99999, -99.99999, 99.999994999, 99.999995,
                                 -99.999995, 100.0, 1e13, -4.6e13, 1e300, std::nan(""), INFINITY,
                                 -INFINITY, std::numeric_limits<double>::denorm_min(), 12.345675,
                                 -0.125, 21474.83647, -21474.836475};
    std::mt19937_64 rng(31);
    std::uniform_real_distribution<double> eeg(-120.0, 120.0);
    std::vector<double> run;
    for (std::size_t length = 0; length <= 600; length += (length < 10 ? 1 : 37)) {
        run.clear();
        for (std::size_t i = 0; i < length; ++i)
            run.push_back(i % 5 == 0 ? edges[(i / 5 + length) % edges.size()] : eeg(rng));
        std::string joined;
        NumberFormat::AppendF5Joined(joined, run, ' ');
        std::string want;
        for (std::size_t i = 0; i < run.size(); ++i) {
            if (i) want += ' ';
            want += std::isfinite(run[i]) ? ExactFixed(run[i], 5) : NumberFormat::F5(run[i]);
        }
        ASSERT_EQ(joined, want) << length << " values";
    }
}

TEST(NumberFormatTable, EveryTieOfSixtyFourthsRoundsAwayFromZero) {
    // k/64 has six decimals; for odd k the sixth is a 5: an exact tie at five decimals.
    std::vector<double> all;
    std::vector<std::string> exact;
    for (int k = -(1 << 20); k <= (1 << 20); ++k) {
        double v = k / 64.0;
        all.push_back(v);
        exact.push_back(ExactFixed(v, 5));
        ASSERT_EQ(NumberFormat::F5(v), exact.back()) << k << "/64";
    }
    ExpectJoinedMatchesExact(all, exact);
    EXPECT_EQ(NumberFormat::F5(1 / 64.0), "0.01563");
    EXPECT_EQ(NumberFormat::F5(-1 / 64.0), "-0.01563");
    EXPECT_EQ(NumberFormat::F5(-3 / 64.0), "-0.04688");
}

TEST(NumberFormatTable, OtherDecimalCountsAndTheTwoDecimalFormMatchTheExactFormatter) {
    NumberFormat::SetDevice({"", "."});  // no groups: N2 reads like Fixed(v, 2)
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> power(-30, 60);
    std::uniform_real_distribution<double> unit(-1.0, 1.0);
    for (int i = 0; i < 100000; ++i) {
        double v = std::ldexp(unit(rng), power(rng));
        if (i % 3 == 0) v = std::ldexp(std::round(std::ldexp(v, 3)), -3);  // k/8: ties at 2 decimals
        int decimals = i % 16;
        ASSERT_EQ(NumberFormat::Fixed(v, decimals), ExactFixed(v, decimals)) << std::hexfloat << v;
        ASSERT_EQ(NumberFormat::N2(v), ExactFixed(v, 2)) << std::hexfloat << v;
    }
    NumberFormat::SetDevice({});
}

TEST(NumberFormatTable, ZeroAndTheEdgesOfTheExactIntegerPath) {
    struct Case {
        double v;
        const char* f5;
    } cases[] = {
        {0.0, "0.00000"},          {-0.0, "0.00000"},
        {-0.000004, "0.00000"},    {-0.000005, "-0.00001"},  // 5e-6 is a hair above the tie
        {0.0000049999, "0.00000"}, {std::numeric_limits<double>::denorm_min(), "0.00000"},
        {-std::numeric_limits<double>::denorm_min(), "0.00000"},
        {99999.999995, "100000.00000"},  // a hair above the tie: carries into the integer part
        {0.125, "0.12500"},
    };
    for (const auto& c : cases) EXPECT_EQ(NumberFormat::F5(c.v), c.f5) << std::hexfloat << c.v;
    // Either side of the largest magnitude the integer path takes, and far beyond it.
    const double edge = 0x1p62 / 1e5;
    for (double v : {std::nextafter(edge, 0.0), edge, std::nextafter(edge, INFINITY), -edge, 1e300,
                     -std::numeric_limits<double>::max()})
        EXPECT_EQ(NumberFormat::F5(v), ExactFixed(v, 5)) << std::hexfloat << v;
    EXPECT_EQ(NumberFormat::F5(std::nan("")), "NaN");
    EXPECT_EQ(NumberFormat::F5(-INFINITY), "-Infinity");
    std::string out = "x";
    NumberFormat::AppendF5(out, -12.345678);
    EXPECT_EQ(out, "x-12.34568");
}

}  // namespace
