/*
 * Grades an epoch's beta power against its alpha and theta power on a logarithmic scale centred on
 * the pink spectrum.
 */
#include "native/nf/MentalStateIndex.h"

#include <algorithm>
#include <cmath>

#include "native/FreqBandOrder.h"

namespace native {

double MentalStateIndex::PinkEngagement() {
    // About 0.858 / (0.510 + 0.760) = 0.676; an epoch with a ratio of 1.352 therefore scores 20.
    static const double pink = PinkBandPower(Beta) / (PinkBandPower(Alpha) + PinkBandPower(Theta));
    return pink;
}

double MentalStateIndex::Compute(const double* band1, const double* band2) {
    const double beta = band1[Beta] + band2[Beta];
    const double slow = band1[Alpha] + band2[Alpha] + band1[Theta] + band2[Theta];
    // Tested first, so an epoch with neither beta nor slow power gets the lower bound; the negated
    // form also catches NaN.
    if (!(beta > 0.0)) {
        return -kBound;
    }
    if (!(slow > 0.0)) {
        return kBound;
    }
    const double value = kPointsPerDoubling * std::log2(beta / slow / PinkEngagement());
    return std::isfinite(value) ? std::clamp(value, -kBound, kBound) : 0.0;
}

}  // namespace native
