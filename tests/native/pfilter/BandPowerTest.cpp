/*
 * Checks pBandAbs, which turns an epoch of 250 samples into one power per band, and the RealFft250
 * transform. The transform is compared with a directly summed one, and the band powers with sines
 * whose power is known to be amplitude squared over two. Further tests cover the lifetime of the
 * returned buffer, epochs with non-finite or huge samples, and the path from raw signal to bands
 * through the pipeline harness. The expected values also fix that the mean counts as Drift and
 * stays out of Total.
 */
#include <gtest/gtest.h>

#include <complex>
#include <limits>
#include <random>
#include <vector>

#include "native/NativeSignalHarness.h"
#include "native/pfilter/RealFft250.h"
#include "native/pfilter/nativepFilter.h"

using namespace nativetest;
using native::FreqBandOrder;

namespace {

// Copies the powers out at once, so a test can keep them however many further calls reuse the
// library's buffers.
Bands BandsOf(const std::vector<double>& epoch) {
    const double* p = pBandAbs(epoch.data());
    Bands b{};
    std::copy(p, p + native::kBandCount, b.begin());
    return b;
}

// The narrow bands that tile 1..50 Hz without overlap.
constexpr FreqBandOrder kTiling[] = {native::Delta,  native::Theta,   native::LoAlpha, native::HiAlpha,
                                     native::SMR,    native::LoBeta,  native::MidBeta, native::HiBeta,
                                     native::LoGamma, native::HiGamma};

}  // namespace

TEST(NativeBandPower, FftMatchesTheDirectTransform) {
    std::mt19937 rng(42);
    std::uniform_real_distribution<double> u(-100.0, 100.0);
    std::vector<double> x(250);
    for (double& v : x) {
        v = u(rng);
    }
    native::RealFft250 fft;
    std::vector<std::complex<double>> bins(native::RealFft250::kMaxBins);
    fft.Transform(x.data(), bins.data(), native::RealFft250::kMaxBins);
    for (int k = 0; k < native::RealFft250::kMaxBins; ++k) {
        // Plain sum of x[n] * e^(-2 pi i k n / 250) with no scaling, so the test also pins the
        // sign of the exponent and the absence of a 1/N factor.
        std::complex<double> direct = 0.0;
        for (int n = 0; n < 250; ++n) {
            direct += x[n] * std::polar(1.0, -2.0 * kPi * k * n / 250.0);
        }
        ASSERT_NEAR(bins[k].real(), direct.real(), 1e-8) << "bin " << k;
        ASSERT_NEAR(bins[k].imag(), direct.imag(), 1e-8) << "bin " << k;
    }
}

TEST(NativeBandPower, SinesLandInTheirBand) {
    struct Case {
        double hz;
        FreqBandOrder band;
    };
    const Case cases[] = {
        {2.0, native::Delta},   {6.0, native::Theta},   {9.0, native::LoAlpha},
        {11.0, native::HiAlpha}, {13.5, native::SMR},    {16.5, native::LoBeta},
        {19.5, native::MidBeta}, {25.0, native::HiBeta}, {35.0, native::LoGamma},
        {45.0, native::HiGamma},
    };
    // The limits are ratios rather than exact powers, because a tone such as 13.5 Hz need not sit
    // on a single bin and may spread into its neighbours.
    for (const Case& c : cases) {
        const Bands b = BandsOf(Sine(c.hz, 10.0, 250, 0.3));
        for (FreqBandOrder other : kTiling) {
            if (other != c.band) {
                EXPECT_GT(b[c.band], 5.0 * b[other]) << c.hz << " Hz against band " << other;
            }
        }
        EXPECT_GT(b[c.band], 0.8 * b[native::Total]) << c.hz << " Hz";
    }
}

TEST(NativeBandPower, TenHertzIsAlphaNotThetaWithThePowerOfTheSine) {
    const double amplitude = 20.0;
    const Bands b = BandsOf(Sine(10.0, amplitude, 250, 1.0));
    // A sine of amplitude 20 has the mean square 20 * 20 / 2 = 200, so Alpha and Total may differ
    // from 200 by 0.0002 at most.
    const double power = amplitude * amplitude / 2.0;
    EXPECT_NEAR(b[native::Alpha], power, 1e-6 * power);
    EXPECT_NEAR(b[native::Total], power, 1e-6 * power);
    EXPECT_LT(b[native::Theta], 1e-9 * power);
    EXPECT_LT(b[native::Beta], 1e-9 * power);
}

TEST(NativeBandPower, TheMeanGoesToDriftOnly) {
    std::vector<double> x = Sine(20.0, 10.0, 250);
    for (double& v : x) {
        v += 30.0;
    }
    const Bands b = BandsOf(x);
    // The offset of 30 gives 30 * 30 = 900 in Drift, while Total holds just the sine's 10 * 10 / 2
    // = 50.
    EXPECT_NEAR(b[native::Drift], 900.0, 1e-6);
    EXPECT_LT(b[native::Delta], 1e-9);
    EXPECT_NEAR(b[native::Total], 50.0, 1e-6);
}

TEST(NativeBandPower, AResultStaysIntactThroughTheNextCall) {
    // The epoch is a temporary that is gone after this statement, so the result must not point
    // into the input.
    const double* first = pBandAbs(Sine(10.0, 10.0, 250).data());
    Bands kept{};
    std::copy(first, first + native::kBandCount, kept.begin());
    const double* second = pBandAbs(Sine(20.0, 30.0, 250).data());
    EXPECT_NE(first, second);
    for (int b = 0; b < native::kBandCount; ++b) {
        EXPECT_EQ(first[b], kept[b]);
    }
    // 30 * 30 / 2 = 450, which shows that the second call really computed a new result.
    EXPECT_GT(second[native::Beta], 400.0);
}

TEST(NativeBandPower, GarbageEpochsGiveFiniteNonNegativePowers) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // The largest double is finite itself but overflows once it is squared, so a check of the
    // input for NaN and infinity alone would not be enough.
    std::vector<std::vector<double>> epochs = {
        std::vector<double>(250, nan), std::vector<double>(250, inf), std::vector<double>(250, -inf),
        std::vector<double>(250, std::numeric_limits<double>::max())};
    std::vector<double> mixed = Sine(10.0, 10.0, 250);
    mixed[3] = nan;
    mixed[100] = inf;
    epochs.push_back(mixed);
    for (const std::vector<double>& e : epochs) {
        const Bands b = BandsOf(e);
        for (double v : b) {
            ASSERT_TRUE(std::isfinite(v) && v >= 0.0);
        }
    }
    const double* none = pBandAbs(nullptr);
    for (int b = 0; b < native::kBandCount; ++b) {
        EXPECT_EQ(none[b], 0.0);
    }
}

TEST(NativeBandPower, TenHertzThroughTheWholePipelineIsAlpha) {
    // This test has no fixture, so it resets the library itself, here and again at the end, to
    // keep state from passing between tests.
    ResetLibraries();
    BandPipelineHarness harness(1);
    const auto epochs = harness.Run(
        [](int channel, long n) { return 1500.0 + (channel == 1 ? 30.0 : 15.0) * std::sin(2.0 * kPi * 10.0 * n / kFs); },
        3);
    ASSERT_EQ(epochs.size(), 3u);
    for (const EpochResult& e : epochs) {
        EXPECT_GT(e.band1[native::Alpha], 0.95 * e.band1[native::Total]);
        EXPECT_GT(e.band2[native::Alpha], 0.95 * e.band2[native::Total]);
        // Channel 1 has amplitude 30, hence 30 * 30 / 2 = 450. The tolerance of 25 leaves room for
        // the filter's gain on the way.
        EXPECT_NEAR(e.band1[native::Alpha], 450.0, 25.0);
        EXPECT_LT(e.band1[native::Theta], 0.01 * e.band1[native::Alpha]);
    }
    ResetLibraries();
}
