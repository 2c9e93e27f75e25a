/*
 * Checks the EEG filter at two levels: EegFilterChain as a plain stream filter, and
 * notch60TripleLowpass50High1, which is handed sliding windows of 250 samples. FilterWhole runs a
 * signal through a fresh chain in one call and serves as the reference. WindowFeeder moves two
 * windows on by ten samples per frame and collects the first ten values of each result. The window
 * function gets no channel number and keeps its streams between calls, so the tests compare the
 * collected output exactly with the reference, through lost frames, skipped calls and a null
 * window. The fixture resets that state around each such test.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "native/NativeSignalHarness.h"
#include "native/pfilter/EegFilterChain.h"
#include "native/pfilter/WindowFilterBank.h"
#include "native/pfilter/nativepFilter.h"

using namespace nativetest;
using native::EegFilterChain;

namespace {

std::vector<double> FilterWhole(const std::vector<double>& x) {
    EegFilterChain chain;
    std::vector<double> y(x.size());
    chain.Process(x.data(), static_cast<int>(x.size()), y.data());
    return y;
}

// The app's side of notch60TripleLowpass50High1: two sliding windows moved on by ten samples
// per frame, a lost frame filled with the previous frame's samples and not filtered.
class WindowFeeder {
public:
    void Frame(const double* s1, const double* s2) {
        Shift(s1, s2);
        const double* y1 = notch60TripleLowpass50High1(win1_.data());
        // The ten new filtered samples stand at the front of the result, although their inputs
        // stand at the end of the window. They are copied before the next call is made.
        out1.insert(out1.end(), y1, y1 + 10);
        const double* y2 = notch60TripleLowpass50High1(win2_.data());
        out2.insert(out2.end(), y2, y2 + 10);
    }
    void LostFrame() {
        // Newest returns copies, so Shift does not read its input from the window it is
        // overwriting.
        const std::array<double, 10> p1 = Newest(win1_);
        const std::array<double, 10> p2 = Newest(win2_);
        Shift(p1.data(), p2.data());
    }
    // Only channel 1 of a frame reaches the filter (a caller that skipped a call).
    void FrameChannel1Only(const double* s1, const double* s2) {
        Shift(s1, s2);
        const double* y1 = notch60TripleLowpass50High1(win1_.data());
        out1.insert(out1.end(), y1, y1 + 10);
    }

    std::vector<double> out1;
    std::vector<double> out2;

private:
    static std::array<double, 10> Newest(const std::array<double, 250>& w) {
        // The newest ten samples occupy indices 240 to 249.
        std::array<double, 10> p{};
        std::copy(w.begin() + 240, w.end(), p.begin());
        return p;
    }
    void Shift(const double* s1, const double* s2) {
        // Copying towards the front is well defined for overlapping ranges with std::copy, because
        // the destination starts before the source.
        std::copy(win1_.begin() + 10, win1_.end(), win1_.begin());
        std::copy(win2_.begin() + 10, win2_.end(), win2_.begin());
        std::copy(s1, s1 + 10, win1_.begin() + 240);
        std::copy(s2, s2 + 10, win2_.begin() + 240);
    }
    // Both windows start as zeros, so the first call sees 240 zeros before ten real samples. Those
    // zeros must not enter the stream, or the comparison with FilterWhole would fail.
    std::array<double, 250> win1_{};
    std::array<double, 250> win2_{};
};

class NativeFilter : public ::testing::Test {
protected:
    void SetUp() override { ResetLibraries(); }
    void TearDown() override { ResetLibraries(); }
};

}  // namespace

TEST(NativeFilterResponse, GainAtKeyFrequencies) {
    struct Case {
        double hz;
        double minDb;
        double maxDb;
    };
    // Limits are in decibels of output over input: -20 is a tenth of the amplitude, -40 a
    // hundredth, and 1 dB either way is about 12 percent. The low floors still catch an output of
    // exact zeros, whose level would be minus infinity.
    const Case cases[] = {
        {0.2, -200.0, -20.0},  // below the high-pass
        {2.0, -1.0, 1.0},
        {10.0, -1.0, 1.0},
        {30.0, -1.0, 1.0},
        {60.0, -400.0, -40.0},  // mains
        {100.0, -400.0, -40.0},
    };
    for (const Case& c : cases) {
        const int n = 8 * kFs;
        const std::vector<double> x = Sine(c.hz, 50.0, n);
        const std::vector<double> y = FilterWhole(x);
        // Settled part only: the last 5 seconds (a whole number of cycles of each tone).
        const int from = n - 5 * kFs;
        const double db = 20.0 * std::log10(Rms(y.data() + from, 5 * kFs) / Rms(x.data() + from, 5 * kFs));
        EXPECT_GE(db, c.minDb) << c.hz << " Hz";
        EXPECT_LE(db, c.maxDb) << c.hz << " Hz";
    }
}

TEST(NativeFilterResponse, DcOffsetGivesNoStartUpStepAndIsRemoved) {
    std::vector<double> x = Sine(10.0, 20.0, 6 * kFs);
    for (double& v : x) {
        v += 5000.0;  // electrode offset
    }
    const std::vector<double> y = FilterWhole(x);
    // The peak is taken over the whole output, first sample included. The tone alone reaches 20,
    // which leaves 5 for any start-up transient.
    double peak = 0.0;
    for (double v : y) {
        peak = std::max(peak, std::fabs(v));
    }
    EXPECT_LT(peak, 25.0) << "a step from the 5000 uV offset leaked through";
    double mean = 0.0;
    // The last second holds ten whole cycles of the tone, which cancel out, so what remains is
    // leftover offset.
    for (int i = 5 * kFs; i < 6 * kFs; ++i) {
        mean += y[i] / kFs;
    }
    EXPECT_NEAR(mean, 0.0, 0.5);

    // A constant input must give practically zero from the very first sample, so the starting
    // level has to be taken up at once rather than decay slowly.
    const std::vector<double> flat = FilterWhole(std::vector<double>(2 * kFs, -150000.0));
    for (double v : flat) {
        ASSERT_LT(std::fabs(v), 1e-6);
    }
}

TEST(NativeFilterResponse, ChunksOfAnySizeGiveTheSameStreamAsTheWhole) {
    std::vector<double> x = PinkEeg(10 * kFs, 20.0, 7);
    for (int i = 0; i < 10 * kFs; ++i) {
        x[i] += 300.0 + 0.05 * i;  // offset and slow drift
    }
    const std::vector<double> whole = FilterWhole(x);
    for (int chunk : {1, 7, 10, 250}) {
        EegFilterChain chain;
        std::vector<double> y(x.size());
        for (size_t at = 0; at < x.size(); at += chunk) {
            // The last chunk is cut to what is left when the size does not divide the length.
            const int count = static_cast<int>(std::min<size_t>(chunk, x.size() - at));
            chain.Process(x.data() + at, count, y.data() + at);
        }
        // Compared without a tolerance: the chain must carry its full state from call to call and
        // do the same arithmetic wherever the stream is cut.
        EXPECT_EQ(y, whole) << "chunks of " << chunk;
    }
}

TEST_F(NativeFilter, SlidingWindowsGiveEachChannelsWholeStreamOnceAndInOrder) {
    const int n = 10 * kFs;
    std::vector<double> a = PinkEeg(n, 20.0, 1);
    std::vector<double> b = Sine(11.0, 30.0, n);
    // Opposite offsets make any mixing of the two channels show up as a large step.
    for (int i = 0; i < n; ++i) {
        a[i] += 2000.0;
        b[i] -= 800.0;
    }
    WindowFeeder feeder;
    for (int f = 0; f < n / 10; ++f) {
        feeder.Frame(a.data() + 10 * f, b.data() + 10 * f);
    }
    EXPECT_EQ(feeder.out1, FilterWhole(a));
    EXPECT_EQ(feeder.out2, FilterWhole(b));
}

TEST_F(NativeFilter, LostFramesAreNotFilteredAndTheChannelsStayApart) {
    const int frames = 100;
    const std::vector<double> a = PinkEeg(10 * frames, 20.0, 3);
    const std::vector<double> b = PinkEeg(10 * frames, 15.0, 4);
    std::vector<double> receivedA;
    std::vector<double> receivedB;
    WindowFeeder feeder;
    for (int f = 0; f < frames; ++f) {
        // One single loss and two in a row. After frames 61 and 62 the next window holds 20 filler
        // samples the filter has never been given, and still just its newest ten may be filtered.
        if (f == 30 || f == 61 || f == 62) {
            feeder.LostFrame();
            continue;
        }
        feeder.Frame(a.data() + 10 * f, b.data() + 10 * f);
        receivedA.insert(receivedA.end(), a.begin() + 10 * f, a.begin() + 10 * f + 10);
        receivedB.insert(receivedB.end(), b.begin() + 10 * f, b.begin() + 10 * f + 10);
    }
    EXPECT_EQ(feeder.out1, FilterWhole(receivedA));
    EXPECT_EQ(feeder.out2, FilterWhole(receivedB));
}

TEST_F(NativeFilter, AWindowThatContinuesTheOtherChannelGoesToItsOwnStream) {
    const int frames = 40;
    const std::vector<double> a = PinkEeg(10 * frames, 20.0, 5);
    const std::vector<double> b = PinkEeg(10 * frames, 20.0, 6);
    WindowFeeder feeder;
    std::vector<double> bFiltered;
    for (int f = 0; f < frames; ++f) {
        if (f == 20) {
            // Channel 1's call for frame 21 now directly follows its call for frame 20, so a
            // filter that simply took turns between channels would put it into channel 2's stream.
            feeder.FrameChannel1Only(a.data() + 10 * f, b.data() + 10 * f);
            continue;
        }
        feeder.Frame(a.data() + 10 * f, b.data() + 10 * f);
    }
    // Channel 1 saw every frame; channel 2 lost frame 20 (its window moved on without a call).
    EXPECT_EQ(feeder.out1, FilterWhole(a));
    std::vector<double> bReceived(b.begin(), b.begin() + 200);
    // Frame 20 is samples 200 to 209. They do reach channel 2's window for frame 21, but only the
    // newest ten, 210 to 219, go into the stream.
    bReceived.insert(bReceived.end(), b.begin() + 210, b.end());
    EXPECT_EQ(feeder.out2, FilterWhole(bReceived));
}

TEST_F(NativeFilter, NonFiniteAndHugeInputsNeverGiveNonFiniteOutput) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> a = PinkEeg(2000, 20.0, 9);
    a[0] = nan;  // even the very first sample
    a[5] = inf;
    a[300] = -inf;
    a[301] = 1e300;
    // Sixty samples in a row make frames 70 to 75 entirely NaN, unlike the single bad values
    // above.
    for (int i = 700; i < 760; ++i) {
        a[i] = nan;
    }
    const std::vector<double> b(2000, -std::numeric_limits<double>::max());
    WindowFeeder feeder;
    for (int f = 0; f < 200; ++f) {
        feeder.Frame(a.data() + 10 * f, b.data() + 10 * f);
    }
    for (double v : feeder.out1) {
        ASSERT_TRUE(std::isfinite(v));
    }
    for (double v : feeder.out2) {
        ASSERT_TRUE(std::isfinite(v));
    }
    // Once the garbage has passed, the stream settles back to ordinary EEG levels.
    EXPECT_LT(Rms(feeder.out1.data() + 1500, 500), 60.0);
}

TEST_F(NativeFilter, NullWindowGivesZerosAndLeavesTheStreamsAlone) {
    const std::vector<double> a = PinkEeg(500, 20.0, 11);
    const std::vector<double> b = PinkEeg(500, 20.0, 12);
    WindowFeeder feeder;
    for (int f = 0; f < 50; ++f) {
        // The null call falls between two ordinary frames. It returns 250 readable zeros, and both
        // streams must go on as if it had not happened.
        if (f == 25) {
            const double* z = notch60TripleLowpass50High1(nullptr);
            for (int i = 0; i < 250; ++i) {
                ASSERT_EQ(z[i], 0.0);
            }
        }
        feeder.Frame(a.data() + 10 * f, b.data() + 10 * f);
    }
    EXPECT_EQ(feeder.out1, FilterWhole(a));
    EXPECT_EQ(feeder.out2, FilterWhole(b));
}
