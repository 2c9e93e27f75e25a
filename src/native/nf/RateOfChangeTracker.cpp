/*
 * Sums band powers into a baseline until it holds 30 epochs, then into a second set, and compares
 * the two means on request.
 */
#include "native/nf/RateOfChangeTracker.h"

#include <cmath>

namespace native {

namespace {
constexpr double kMinBaselinePower = 1e-12;  // uV^2
}

void RateOfChangeTracker::Add(const double* band) {
    // All bands are checked before any is added, so a rejected epoch leaves no partial sums
    // behind.
    for (int b = 0; b < kBandCount; ++b) {
        if (!(std::isfinite(band[b]) && band[b] >= 0.0)) {
            return;
        }
    }
    const bool baseline = baselineCount_ < kBaselineEpochs;
    std::array<double, kBandCount>& sums = baseline ? baselineSum_ : laterSum_;
    for (int b = 0; b < kBandCount; ++b) {
        sums[b] += band[b];
    }
    ++(baseline ? baselineCount_ : laterCount_);
}

void RateOfChangeTracker::Restart() { *this = RateOfChangeTracker{}; }

double RateOfChangeTracker::UnitRateOfChange(int order) const {
    if (order < 0 || order >= kBandCount || baselineCount_ < kBaselineEpochs || laterCount_ == 0) {
        return 0.0;
    }
    const double base = baselineSum_[order] / baselineCount_;
    if (!(base > kMinBaselinePower)) {
        return 0.0;
    }
    const double later = laterSum_[order] / laterCount_;
    // A baseline mean of 10 and a later mean of 12 give 20; a fall to 5 gives -50.
    return 100.0 * (later - base) / base;
}

}  // namespace native
