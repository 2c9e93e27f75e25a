/*
 * Checks the percent change per band that getUnitROC1 and getUnitROC2 report for the two channels
 * of a training. The fixture plays epochs through the library's free functions and resets the
 * library around each test, because baseline and results stay inside the library between calls.
 * The first kBaseline valid epochs form the reference, and later valid epochs are measured against
 * it. An epoch without rate-of-change calls ends the training, so the next one builds its own
 * baseline.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "native/NativeSignalHarness.h"
#include "native/nf/NF.h"
#include "native/nf/RateOfChangeTracker.h"

using namespace nativetest;

namespace {

constexpr int kBaseline = native::RateOfChangeTracker::kBaselineEpochs;

class NativeRateOfChange : public ::testing::Test {
protected:
    void SetUp() override { ResetLibraries(); }
    void TearDown() override { ResetLibraries(); }

    // One epoch of a training as the app calls it: check, both rate-of-change calls, score.
    static void TrainingEpoch(const Bands& b1, const Bands& b2, int valid = 1) {
        alpha2ch(b1.data(), b2.data());
        rateOfChange1(valid, b1.data());
        rateOfChange2(valid, b2.data());
        getScore();
        mentalState();
    }
    // One epoch outside a training: no rate-of-change calls.
    static void IdleEpoch(const Bands& b) {
        alpha2ch(b.data(), b.data());
        getScore();
        mentalState();
    }
};

Bands Scaled(const Bands& b, double factor) {
    Bands r = b;
    for (double& v : r) {
        v *= factor;
    }
    return r;
}

const Bands kEeg = [] {
    Bands b = BandsFromSpectrum(PinkSpectrum(200.0));
    // Drift needs a value other than zero, since a percent change has no meaning against a zero
    // reference and the first test expects -20 in every band.
    b[native::Drift] = 4.0;
    return b;
}();

}  // namespace

TEST_F(NativeRateOfChange, LaterValidEpochsAgainstTheBaselineInPercent) {
    std::array<double, 50> s = PinkSpectrum(200.0);
    Boost(s, 8, 13, 1.5);
    const Bands moreAlpha = BandsFromSpectrum(s);
    for (int i = 0; i < kBaseline; ++i) {
        TrainingEpoch(kEeg, kEeg);
        EXPECT_EQ(getUnitROC1(native::Alpha), 0.0) << "no value before the baseline is complete";
    }
    // Still 0 with the baseline just complete, as no later epoch exists to compare with it.
    EXPECT_EQ(getUnitROC1(native::Alpha), 0.0);
    for (int i = 0; i < 20; ++i) {
        TrainingEpoch(moreAlpha, Scaled(kEeg, 0.8));
        // Invalid epochs with wild values do not count.
        TrainingEpoch(Scaled(kEeg, 50.0), Scaled(kEeg, 50.0), 0);
    }
    // Power from 8 to 13 Hz was raised 1.5 times, so 100 * (1.5 - 1) = 50. A single counted
    // 50-fold epoch would throw this far off.
    EXPECT_NEAR(getUnitROC1(native::Alpha), 50.0, 1e-9);
    EXPECT_NEAR(getUnitROC1(native::LoAlpha), 50.0, 1e-9);
    EXPECT_NEAR(getUnitROC1(native::Theta), 0.0, 1e-9);
    EXPECT_NEAR(getUnitROC1(native::Total), 100.0 * (moreAlpha[native::Total] / kEeg[native::Total] - 1.0), 1e-9);
    for (int order = 0; order < native::kBandCount; ++order) {
        EXPECT_NEAR(getUnitROC2(order), -20.0, 1e-9) << "band " << order;
    }
    EXPECT_EQ(getUnitROC1(14), 0.0);
    EXPECT_EQ(getUnitROC2(-1), 0.0);
}

TEST_F(NativeRateOfChange, AnEpochOutsideATrainingStartsTheNextTrainingAfresh) {
    for (int i = 0; i < kBaseline + 10; ++i) {
        TrainingEpoch(i < kBaseline ? kEeg : Scaled(kEeg, 1.3), kEeg);
    }
    // The end of the training: the final reads, also after the training's epochs have stopped.
    EXPECT_NEAR(getUnitROC1(native::Delta), 30.0, 1e-9);
    IdleEpoch(kEeg);
    IdleEpoch(kEeg);
    EXPECT_NEAR(getUnitROC1(native::Delta), 30.0, 1e-9) << "kept until the next training begins";

    // The next training starts from nothing: its own baseline, then its own change.
    TrainingEpoch(Scaled(kEeg, 2.0), Scaled(kEeg, 2.0));
    EXPECT_EQ(getUnitROC1(native::Delta), 0.0);
    // Starts at 1 because the epoch above already counts towards the new baseline.
    for (int i = 1; i < kBaseline; ++i) {
        TrainingEpoch(Scaled(kEeg, 2.0), Scaled(kEeg, 2.0));
    }
    for (int i = 0; i < 5; ++i) {
        TrainingEpoch(Scaled(kEeg, 1.0), Scaled(kEeg, 2.0));
    }
    // 100 * (1.0 / 2.0 - 1) = -50. Against the first training's baseline this would be 0, and
    // channel 2 would read 100 instead of 0.
    EXPECT_NEAR(getUnitROC1(native::Delta), -50.0, 1e-9);
    EXPECT_NEAR(getUnitROC2(native::Delta), 0.0, 1e-9);
}

TEST_F(NativeRateOfChange, GarbageBandsNeverReachTheResult) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Bands garbage = kEeg;
    garbage[native::Theta] = nan;
    garbage[native::Beta] = std::numeric_limits<double>::infinity();
    // Each round sends one good epoch and then a bad one flagged valid. The good epochs are all
    // equal, so the change must stay 0.
    for (int i = 0; i < kBaseline + 5; ++i) {
        TrainingEpoch(kEeg, kEeg);
        rateOfChange1(1, garbage.data());  // a valid flag on garbage
        rateOfChange2(1, nullptr);
        getScore();
    }
    for (int order = 0; order < native::kBandCount; ++order) {
        EXPECT_TRUE(std::isfinite(getUnitROC1(order)));
        EXPECT_NEAR(getUnitROC1(order), 0.0, 1e-9);
        EXPECT_NEAR(getUnitROC2(order), 0.0, 1e-9);
    }
}
