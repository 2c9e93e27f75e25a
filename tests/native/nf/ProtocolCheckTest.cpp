/*
 * Tests the protocol checks along two paths: whole signals sent as bytes through
 * BandPipelineHarness, and band powers built directly from a synthetic spectrum, which allow exact
 * expected values. A check leaves its outcome in the library, where getScore and mentalState read
 * it afterwards, so the check has to come first. The level is kept there as well and applies to
 * the checks that follow, which is why the fixture resets the libraries around its tests.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "native/NativeSignalHarness.h"
#include "native/nf/NF.h"
#include "native/nf/SignalQualityRule.h"

using namespace nativetest;
using native::SignalQualityRule;
using Verdict = native::SignalQualityRule::Verdict;

namespace {

// The reset after a test matters as well: tests outside this fixture share the process and would
// otherwise inherit its level and last score.
class NativeProtocolCheck : public ::testing::Test {
protected:
    void SetUp() override { ResetLibraries(); }
    void TearDown() override { ResetLibraries(); }
};

constexpr double kFullScale = native::AdcSampleFormat::kFullScaleMicrovolts;

// loHz is included and hiHz is not, as in Boost: {1, 8, 13} scales the bins 8 to 12.
struct ProtocolCase {
    int number;
    int loHz;
    int hiHz;  // the protocol's band, to boost in a spectrum
};

// The numbers must follow the order of the function table in CheckProtocol, which looks a check up
// by number - 1.
constexpr ProtocolCase kProtocols[] = {
    {1, 8, 13}, {2, 12, 15}, {3, 15, 18}, {4, 10, 12},
    {5, 8, 10}, {6, 18, 21}, {7, 4, 13},  {8, 12, 18},
};

// The check's verdict is dropped here, so an epoch that is not valid shows up as a score of 0.
double ScoreFor(int protocol, const Bands& b1, const Bands& b2) {
    CheckProtocol(protocol, b1.data(), b2.data());
    return getScore();
}

}  // namespace

TEST_F(NativeProtocolCheck, SignalQualityOfBothChannelsDecidesValidity) {
    // The harness asks for samples 0 to 999 in a four-second run, and the signals index these
    // vectors directly, so they must be as long as the run.
    const std::vector<double> eeg1 = PinkEeg(4 * kFs, 20.0, 1);
    const std::vector<double> eeg2 = PinkEeg(4 * kFs, 18.0, 2);
    const std::vector<double> noise = MuscleNoise(4 * kFs, 15.0, 3);
    // The EEG rides on a constant 800 uV, so the usable case also shows that an offset alone does
    // not spoil an epoch.
    auto good = [&](int ch, long n) { return 800.0 + (ch == 1 ? eeg1[n] : eeg2[n]); };
    struct Case {
        std::string name;
        BandPipelineHarness::Signal signal;
        bool valid;
        // The verdict expected for channel 1 alone. In the last case it is Usable although the
        // epoch is not valid, because channel 2 is flat.
        Verdict channel1;
    };
    const std::vector<Case> cases = {
        {"EEG on both channels", good, true, Verdict::Usable},
        {"flat line on channel 1",
         [&](int ch, long n) { return ch == 1 ? -2500.0 : good(ch, n); }, false, Verdict::Flat},
        {"channel 1 held at the rail",
         [&](int ch, long n) { return ch == 1 ? kFullScale : good(ch, n); }, false, Verdict::Flat},
        {"channel 1 clipping between the rails",
         [&](int ch, long n) {
             return ch == 1 ? (std::sin(2.0 * kPi * 3.0 * n / kFs) > 0 ? kFullScale : -kFullScale) : good(ch, n);
         },
         false, Verdict::OutOfRange},
        {"movement on channel 1",
         [&](int ch, long n) { return ch == 1 ? 400.0 * std::sin(2.0 * kPi * 2.0 * n / kFs) : good(ch, n); }, false,
         Verdict::OutOfRange},
        {"muscle noise on channel 1", [&](int ch, long n) { return ch == 1 ? noise[n] : good(ch, n); }, false,
         Verdict::Noisy},
        {"flat line on channel 2 only",
         [&](int ch, long n) { return ch == 2 ? 0.0 : good(ch, n); }, false, Verdict::Usable},
    };
    for (const Case& c : cases) {
        // Filter and score state live in the libraries, and the sliding windows in the harness, so
        // both start anew for each signal.
        ResetLibraries();
        BandPipelineHarness harness(1);
        const std::vector<EpochResult> epochs = harness.Run(c.signal, 4);
        ASSERT_EQ(epochs.size(), 4u);
        // From the second epoch on: a signal that changes at once gets one epoch of step.
        for (size_t i = 1; i < epochs.size(); ++i) {
            EXPECT_EQ(epochs[i].valid, c.valid) << c.name << ", epoch " << i;
            EXPECT_EQ(SignalQualityRule::Judge(epochs[i].band1.data()), c.channel1) << c.name << ", epoch " << i;
            if (!c.valid) {
                EXPECT_EQ(epochs[i].score, 0.0) << c.name;
                EXPECT_EQ(epochs[i].mentalState, 0.0) << c.name;
            }
        }
        // The first epoch is held to the expected validity but not to the verdict, since the step
        // from the empty window can change the reason.
        EXPECT_EQ(epochs[0].valid, c.valid) << c.name << ": no start-up epoch lost or gained";
    }
}

TEST(NativeSignalQuality, ThresholdsOfTheRule) {
    Bands eeg = BandsFromSpectrum(PinkSpectrum(200.0));
    EXPECT_EQ(SignalQualityRule::Judge(eeg.data()), Verdict::Usable);
    // Each case starts from a copy of the usable powers and alters one band, so the verdict can be
    // traced to that band.
    Bands b = eeg;
    b[native::Drift] = 3000.0;
    EXPECT_EQ(SignalQualityRule::Judge(b.data()), Verdict::Drifting);
    b = eeg;
    b[native::Theta] = -1.0;
    EXPECT_EQ(SignalQualityRule::Judge(b.data()), Verdict::Garbage);
    b = eeg;
    b[native::Alpha] = std::nan("");
    EXPECT_EQ(SignalQualityRule::Judge(b.data()), Verdict::Garbage);
    EXPECT_EQ(SignalQualityRule::Judge(BandsFromSpectrum(PinkSpectrum(0.05)).data()), Verdict::Flat);
    EXPECT_EQ(SignalQualityRule::Judge(BandsFromSpectrum(PinkSpectrum(2e4)).data()), Verdict::OutOfRange);
}

TEST_F(NativeProtocolCheck, AProtocolBandWithoutPowerIsNotValid) {
    std::array<double, 50> s = PinkSpectrum(200.0);
    // Empties the bins 12 to 14. Protocol 8 (12 to 18 Hz) keeps 15 to 17 and protocol 1 (8 to 13
    // Hz) keeps 8 to 11, so those two remain valid.
    Boost(s, 12, 15, 0.0);  // no SMR at all
    const Bands b = BandsFromSpectrum(s);
    EXPECT_EQ(smr2ch(b.data(), b.data()), 0);
    EXPECT_EQ(smrBetaLow2ch(b.data(), b.data()), 1);
    EXPECT_EQ(alpha2ch(b.data(), b.data()), 1);
}

TEST_F(NativeProtocolCheck, ScoreGrowsWithTheProtocolBandsShare) {
    setLevel(1);
    for (const ProtocolCase& p : kProtocols) {
        double previous = -1.0;
        for (double factor : {0.0, 0.3, 0.6, 1.0, 1.5, 2.5, 4.0, 8.0}) {
            std::array<double, 50> s = PinkSpectrum(200.0);
            Boost(s, p.loHz, p.hiHz, factor);
            Bands b = BandsFromSpectrum(s);
            // Without power in its band the protocol is not valid, so there is no score to compare
            // and previous stays at -1 for the next factor.
            if (factor == 0.0) {
                EXPECT_EQ(CheckProtocol(p.number, b.data(), b.data()), 0) << "protocol " << p.number;
                continue;
            }
            const double score = ScoreFor(p.number, b, b);
            EXPECT_GE(score, 0.0);
            EXPECT_LE(score, 5.0);
            // The score must rise strictly until it reaches 5; from then on it is capped, and a
            // larger share has to give exactly 5 again.
            if (previous < 5.0) {
                EXPECT_GT(score, previous) << "protocol " << p.number << ", factor " << factor;
            } else {
                EXPECT_EQ(score, 5.0);
            }
            if (factor == 1.0) {
                EXPECT_NEAR(score, 2.5, 1e-9) << "a pink spectrum scores 2.5 at level 1";
            }
            previous = score;
        }
        EXPECT_EQ(previous, 5.0) << "protocol " << p.number << " reaches the top score";
    }
}

TEST_F(NativeProtocolCheck, AHigherLevelScoresTheSameEpochLower) {
    std::array<double, 50> s = PinkSpectrum(200.0);
    Boost(s, 8, 13, 1.5);
    const Bands b = BandsFromSpectrum(s);
    // Above the top score of 5, so the first level passes the comparison whatever it scores.
    double previous = 6.0;
    for (int level : {1, 2, 4, 7, 10}) {
        setLevel(level);
        const double score = ScoreFor(1, b, b);
        EXPECT_LT(score, previous) << "level " << level;
        previous = score;
    }
    // The level is limited to 1 to 10: 0 must score like 1, and 99 like 10. The same powers are
    // used on both sides, so the level is the one difference.
    setLevel(0);
    const double levelZero = ScoreFor(1, b, b);
    setLevel(1);
    EXPECT_EQ(levelZero, ScoreFor(1, b, b)) << "the app's unset level 0 counts as level 1";
    setLevel(99);
    const double levelHigh = ScoreFor(1, b, b);
    setLevel(10);
    EXPECT_EQ(levelHigh, ScoreFor(1, b, b));
}

TEST_F(NativeProtocolCheck, ScoreAndMentalStateAnswerForTheLastCheckedEpoch) {
    std::array<double, 50> s = PinkSpectrum(200.0);
    Boost(s, 8, 13, 2.0);
    const Bands good = BandsFromSpectrum(s);
    EXPECT_EQ(getScore(), 0.0) << "before any check";
    ASSERT_EQ(alpha2ch(good.data(), good.data()), 1);
    const double score = getScore();
    const double mental = mentalState();
    EXPECT_GT(score, 2.5);
    EXPECT_EQ(getScore(), score) << "an epoch without a check (protocol none) keeps the last answer";
    EXPECT_EQ(mentalState(), mental);

    const Bands flat = BandsFromSpectrum(PinkSpectrum(0.0));
    // One channel without power is enough to fail the check, and a failed check sets score and
    // mental state to 0 instead of keeping the good epoch's values.
    EXPECT_EQ(alpha2ch(good.data(), flat.data()), 0);
    EXPECT_EQ(getScore(), 0.0);
    EXPECT_EQ(mentalState(), 0.0);
    EXPECT_EQ(alpha2ch(nullptr, good.data()), 0);
    EXPECT_EQ(betaMid2ch(good.data(), nullptr), 0);
    EXPECT_EQ(getScore(), 0.0);
}

TEST_F(NativeProtocolCheck, MentalStateRisesWithBetaAndFallsWithAlphaAndTheta) {
    auto mentalOf = [](int lo, int hi, double factor) {
        std::array<double, 50> s = PinkSpectrum(200.0);
        Boost(s, lo, hi, factor);
        const Bands b = BandsFromSpectrum(s);
        // The state is 0 after a failed check, which would pass for neutral, so the lambda first
        // makes sure that the epoch counted.
        EXPECT_EQ(alpha2ch(b.data(), b.data()), 1);
        return mentalState();
    };
    EXPECT_NEAR(mentalOf(1, 2, 1.0), 0.0, 1e-9) << "a pink spectrum is neutral";
    EXPECT_NEAR(mentalOf(13, 30, 2.0), 20.0, 1e-9) << "twice the beta: one doubling";
    // At 20 points per doubling, ten times the beta is 3.3 doublings, about 66.
    EXPECT_GT(mentalOf(13, 30, 10.0), 50.0);
    EXPECT_LT(mentalOf(8, 13, 3.0), -10.0);
    EXPECT_LT(mentalOf(4, 8, 3.0), -10.0);
    // A factor this small keeps the power above zero but lies about 997 doublings down, near
    // -19900 before the limit of -100 applies.
    EXPECT_EQ(mentalOf(13, 30, 1e-300), -100.0) << "bounded, never infinite";
}
