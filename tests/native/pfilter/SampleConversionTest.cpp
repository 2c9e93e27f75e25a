/*
 * Checks that parsingData turns three bytes into microvolts as a signed 24-bit count times a fixed
 * step, and that the harness's EncodeMicrovolts inverts it.
 */
#include <gtest/gtest.h>

#include "native/NativeSignalHarness.h"
#include "native/pfilter/AdcSampleFormat.h"
#include "native/pfilter/nativepFilter.h"

using native::AdcSampleFormat;

TEST(NativeSampleConversion, ThreeBytesAreA24BitTwosComplementCodeMostSignificantFirst) {
    const double lsb = AdcSampleFormat::kMicrovoltsPerCount;
    EXPECT_NEAR(lsb, 0.0223517, 1e-7);
    struct Case {
        int b0, b1, b2;
        double counts;
    };
    const Case cases[] = {
        {0x00, 0x00, 0x00, 0.0},          {0x00, 0x00, 0x01, 1.0},
        {0x00, 0x01, 0x00, 256.0},        {0x01, 0x00, 0x00, 65536.0},
        {0xFF, 0xFF, 0xFF, -1.0},         {0xFF, 0xFF, 0x00, -256.0},
        {0x7F, 0xFF, 0xFF, 8388607.0},    {0x80, 0x00, 0x00, -8388608.0},
        {0x12, 0x34, 0x56, 0x123456 * 1.0},
        {0x1FF, -1, 0x100, -256.0},  // only the low eight bits of an argument count
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(parsingData(c.b0, c.b1, c.b2), c.counts * lsb) << c.b0 << " " << c.b1 << " " << c.b2;
    }
    // Full scale is 8388608 counts, or 187500 microvolts. The positive end stops one count short,
    // which the tolerance of 0.1 covers.
    EXPECT_NEAR(parsingData(0x7F, 0xFF, 0xFF), 187500.0, 0.1);
    EXPECT_NEAR(parsingData(0x80, 0x00, 0x00), -187500.0, 0.1);
}

TEST(NativeSampleConversion, EncodingRoundTripsWithinHalfACount) {
    for (double uv : {0.0, 12.5, -73.25, 1500.0, -150000.0}) {
        const auto b = nativetest::EncodeMicrovolts(uv);
        // Half a count requires rounding to nearest: 1500 is 67108.864 counts, and cutting that to
        // 67108 would be 0.864 of a count off, while 67109 is 0.136 off.
        EXPECT_NEAR(parsingData(b[0], b[1], b[2]), uv, AdcSampleFormat::kMicrovoltsPerCount / 2.0);
    }
}
