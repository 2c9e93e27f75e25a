/*
 * Tests one channel's powers in a fixed order and returns the first fault found.
 */
#include "native/nf/SignalQualityRule.h"

#include <cmath>

#include "native/FreqBandOrder.h"

namespace native {

SignalQualityRule::Verdict SignalQualityRule::Judge(const double* band) {
    // Has to come first: NaN makes the comparisons below false and would pass as Usable.
    for (int b = 0; b < kBandCount; ++b) {
        if (!(std::isfinite(band[b]) && band[b] >= 0.0)) {
            return Verdict::Garbage;
        }
    }
    const double total = band[Total];
    if (total < kFlatTotal) {
        return Verdict::Flat;
    }
    if (total > kMaxTotal) {
        return Verdict::OutOfRange;
    }
    if (band[Drift] > kMaxDrift) {
        return Verdict::Drifting;
    }
    // Multiplied out to avoid a division; a share of exactly 0.3 still passes.
    if (band[LoGamma] + band[HiGamma] > kMaxGammaShare * total) {
        return Verdict::Noisy;
    }
    return Verdict::Usable;
}

}  // namespace native
