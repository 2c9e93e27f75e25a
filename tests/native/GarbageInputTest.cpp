/*
 * Feeds 40 seconds of random frames per protocol through BandPipelineHarness and checks each epoch
 * as it completes. The ROC getters read state held in the libraries, so they are called inside the
 * loop, before later frames change it; that state also outlives a harness, hence the reset before
 * each protocol.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "native/NativeSignalHarness.h"

using namespace nativetest;

// Random bytes from a broken link through every native call the app makes, for each
// protocol: every value that comes back is a finite number in its range.
TEST(NativeGarbageInput, RandomFramesGiveFiniteResultsOnEveryPath) {
    for (int protocol = 1; protocol <= 8; ++protocol) {
        ResetLibraries();
        setLevel(protocol);
        // A fixed seed per protocol makes a failure repeatable.
        std::mt19937 rng(1000 + protocol);
        std::uniform_int_distribution<int> byte(0, 255);
        BandPipelineHarness harness(protocol);
        harness.SetTraining(true);
        int epochs = 0;
        for (int f = 0; f < 25 * 40; ++f) {
            std::array<std::array<int, 3>, 10> b1{};
            std::array<std::array<int, 3>, 10> b2{};
            for (int k = 0; k < 10; ++k) {
                for (int j = 0; j < 3; ++j) {
                    b1[k][j] = byte(rng);
                    b2[k][j] = byte(rng);
                }
            }
            // 25 frames of ten samples fill an epoch, so 24 of 25 calls return false.
            if (!harness.FrameBytes(b1, b2)) {
                continue;
            }
            ++epochs;
            const EpochResult& e = harness.LastEpoch();
            for (int i = 0; i < 250; ++i) {
                ASSERT_TRUE(std::isfinite(e.raw1[i]) && std::isfinite(e.raw2[i]));
            }
            for (int b = 0; b < native::kBandCount; ++b) {
                ASSERT_TRUE(std::isfinite(e.band1[b]) && e.band1[b] >= 0.0);
                ASSERT_TRUE(std::isfinite(e.band2[b]) && e.band2[b] >= 0.0);
                ASSERT_TRUE(std::isfinite(getUnitROC1(b)) && std::isfinite(getUnitROC2(b)));
            }
            EXPECT_FALSE(e.valid) << "random bytes are no EEG";
            EXPECT_EQ(e.score, 0.0);
            EXPECT_TRUE(std::isfinite(e.mentalState));
        }
        // 1000 frames of ten samples make 40 epochs of 250; without this count, a harness that
        // completed none would pass.
        EXPECT_EQ(epochs, 40);
    }
    ResetLibraries();
}
