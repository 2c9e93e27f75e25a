#pragma once

#include <array>

#include "native/FreqBandOrder.h"

namespace native {

// One channel's rate of change per band over the valid epochs of a training: the mean band
// power of the valid epochs after the baseline against the mean of the first kBaselineEpochs
// valid ones, in percent:
//   roc = 100 * (mean(later) - mean(baseline)) / mean(baseline)
// 0 until the baseline is complete and one later epoch has come, and for a band without
// baseline power. Epochs whose powers are not all finite and non-negative are left out.
class RateOfChangeTracker {
public:
    static constexpr int kBaselineEpochs = 30;

    void Add(const double* band);
    void Restart();
    double UnitRateOfChange(int order) const;

    int BaselineEpochs() const { return baselineCount_; }
    int LaterEpochs() const { return laterCount_; }

private:
    std::array<double, kBandCount> baselineSum_{};
    std::array<double, kBandCount> laterSum_{};
    int baselineCount_ = 0;
    int laterCount_ = 0;
};

}  // namespace native
