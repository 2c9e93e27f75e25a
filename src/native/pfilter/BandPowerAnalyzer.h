#pragma once

#include <array>
#include <complex>

#include "native/FreqBandOrder.h"
#include "native/pfilter/RealFft250.h"

namespace native {

// Absolute band powers (uV^2) of one one-second epoch of 250 filtered samples, in
// FreqBandOrder. The epoch's mean goes to Drift (its square); the mean-free epoch is weighted
// with a periodic Hann window and transformed; each spectral band sums its 1 Hz bins
// (kBandEdges) as a one-sided spectrum scaled so that a sine of amplitude A on a bin reports
// A^2 / 2 in its band. A sample that is not a finite number counts as 0, and one beyond
// +/-kInputLimitMicrovolts as the limit, so every power is finite and not negative.
class BandPowerAnalyzer {
public:
    static constexpr double kInputLimitMicrovolts = 1e6;

    BandPowerAnalyzer();

    void Compute(const double* epoch, double* bandPowers);

private:
    RealFft250 fft_;
    std::array<double, kEpochLength> admitted_{};
    std::array<std::complex<double>, kHighestBinHz + 1> bins_{};
};

}  // namespace native
