#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "native/nf/NF.h"

TEST(NativePercentScore, SumOverTheBestPossibleSum) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double sum;
        double seconds;
        double percent;
    };
    const Case cases[] = {
        {0.0, 0.0, 0.0},      // no seconds
        {12.0, 0.0, 0.0},     // a sum without seconds
        {0.0, 60.0, 0.0},     // a brain-check run without a valid second
        {150.0, 60.0, 50.0},  // 2.5 points a second
        {300.0, 60.0, 100.0},
        {1500.0, 300.0, 100.0},
        {1499.0, 301.0, 1499.0 / 1505.0 * 100.0},  // a training's sum over its actual seconds
        {400.0, 60.0, 100.0},  // never above 100
        {-5.0, 60.0, 0.0},     // never below 0
        {10.0, -1.0, 0.0},
        {nan, 60.0, 0.0},
        {10.0, nan, 0.0},
        {10.0, inf, 0.0},
        {inf, 60.0, 100.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(getPScore(c.sum, c.seconds), c.percent, 1e-12) << c.sum << " over " << c.seconds;
    }
}
