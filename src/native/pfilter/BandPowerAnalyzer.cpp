/*
 * Turns one epoch into band powers: Compute() admits the samples and takes their mean, the FFT
 * subtracts it and applies the window while packing, and each band is read as a difference of two
 * running sums. The window table is shared and read-only, while the input copy and the bins belong
 * to the object and are overwritten by each call that uses them.
 */
#include "native/pfilter/BandPowerAnalyzer.h"

#include <cmath>
#include <numbers>

namespace native {

namespace {

struct Window {
    std::array<double, kEpochLength> hann{};
    double powerScale = 0.0;  // 2 / (N * sum w^2)

    Window() {
        double sumSquares = 0.0;
        for (int n = 0; n < kEpochLength; ++n) {
            hann[n] = 0.5 * (1.0 - std::cos(2.0 * std::numbers::pi * n / kEpochLength));
            sumSquares += hann[n] * hann[n];
        }
        // For 250 points the squares add up to 93.75, so the scale is about 8.53e-5.
        powerScale = 2.0 / (kEpochLength * sumSquares);
    }
};

const Window& GetWindow() {
    static const Window window;
    return window;
}

}  // namespace

BandPowerAnalyzer::BandPowerAnalyzer() { GetWindow(); }

void BandPowerAnalyzer::Compute(const double* epoch, double* bandPowers) {
    const Window& w = GetWindow();
    // Validated once for the whole epoch; only an epoch with a sample that is not a number
    // or lies beyond the limit takes the admitting copy.
    double sum = 0.0;
    bool admissible = true;
    for (int n = 0; n < kEpochLength; ++n) {
        sum += epoch[n];
        // The comparison is also false for not-a-number, so one such sample clears the flag.
        admissible &= std::fabs(epoch[n]) <= kInputLimitMicrovolts;
    }
    const double* x = epoch;
    if (!admissible) {
        // The first sum may already be infinite or not a number, so it starts again.
        sum = 0.0;
        for (int n = 0; n < kEpochLength; ++n) {
            double v = epoch[n];
            if (!(std::fabs(v) <= kInputLimitMicrovolts)) {
                v = std::isnan(v) ? 0.0 : (v > 0 ? kInputLimitMicrovolts : -kInputLimitMicrovolts);
            }
            admitted_[n] = v;
            sum += v;
        }
        x = admitted_.data();
    }
    const double mean = sum / kEpochLength;
    fft_.TransformWeighted(x, mean, w.hann.data(), bins_.data(), kHighestBinHz + 1);

    // cumulative[k] = power of bins 1 .. k-1
    std::array<double, kHighestBinHz + 2> cumulative{};
    for (int k = 1; k <= kHighestBinHz; ++k) {
        cumulative[k + 1] = cumulative[k] + std::norm(bins_[k]) * w.powerScale;
    }
    for (int b = 0; b < kBandCount; ++b) {
        // The upper edge is exclusive: a band from 8 to 13 adds bins 8 to 12. Bin 0 stays out of
        // the sums.
        const int lo = kBandEdges[b].loHz < 1 ? 1 : kBandEdges[b].loHz;
        const int hi = kBandEdges[b].hiHz;
        bandPowers[b] = hi > lo ? cumulative[hi] - cumulative[lo] : 0.0;
    }
    // Must follow the loop, which writes this slot too.
    bandPowers[Drift] = mean * mean;
}

}  // namespace native
