// The simulated band's signal: the slow swell of its rhythms, and that a steady signal stays as
// it was.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/device/SimulatedBandSignal.h"

using platform::SimulatedBandSignal;

namespace {

// A signal of one pure rhythm on both channels, nothing else.
SimulatedBandSignal::Options Pure(double alphaUv, double betaUv, double depth) {
    SimulatedBandSignal::Options o;
    for (auto& c : o.channels) c = {alphaUv, 0.0, betaUv, 0.0, 0.0, 0.0, 0.0};
    o.wanderDepth = depth;
    o.wanderPeriodSec = 60.0;
    return o;
}

// The largest value of channel 1 over one second starting at second `from`.
double PeakOfSecond(SimulatedBandSignal& s, int from) {
    double ch1 = 0, ch2 = 0, peak = 0;
    while (s.SampleCount() < static_cast<std::int64_t>(from) * SimulatedBandSignal::kSamplingRate) s.Next(ch1, ch2);
    for (int i = 0; i < SimulatedBandSignal::kSamplingRate; ++i) {
        s.Next(ch1, ch2);
        peak = std::max(peak, std::abs(ch1));
    }
    return peak;
}

}  // namespace

TEST(SimulatedBandSignal, TheAlphaAndBetaRhythmsSwellInTurnOverTheWanderPeriod) {
    struct Case {
        double alpha, beta;
        int second;
        double peak;
    };
    // Depth 0.8, period 60 s: the alpha swell peaks at 15 s (1.8x) and ebbs at 45 s (0.2x);
    // the beta rhythm does the opposite.
    for (Case c : {Case{10, 0, 15, 18}, Case{10, 0, 45, 2}, Case{0, 10, 15, 2}, Case{0, 10, 45, 18}}) {
        SimulatedBandSignal s(Pure(c.alpha, c.beta, 0.8));
        EXPECT_NEAR(PeakOfSecond(s, c.second), c.peak, 0.5) << c.alpha << " " << c.beta << " at " << c.second;
    }
}

TEST(SimulatedBandSignal, WithoutWanderTheRhythmsKeepTheirAmplitudeAndTheSamplesTheirValues) {
    SimulatedBandSignal steady(Pure(10, 0, 0.0));
    EXPECT_NEAR(PeakOfSecond(steady, 15), 10, 0.1);
    EXPECT_NEAR(PeakOfSecond(steady, 45), 10, 0.1);

    // A depth of 0 draws nothing more from the seeded source: the default signal is unchanged.
    SimulatedBandSignal::Options withField;
    withField.wanderPeriodSec = 17.0;
    SimulatedBandSignal a, b(withField);
    for (int i = 0; i < 1000; ++i) {
        double a1, a2, b1, b2;
        a.Next(a1, a2);
        b.Next(b1, b2);
        ASSERT_EQ(a1, b1);
        ASSERT_EQ(a2, b2);
    }
}
