/*
 * Designs filter sections from a frequency, a Q and a sample rate. Warp() gives the two terms the
 * three shapes share, each shape sets its own numerator over the same denominator, and
 * Normalised() divides everything by a0.
 */
#include "native/pfilter/BiquadSection.h"

#include <cmath>
#include <numbers>

namespace native {

namespace {

struct Prewarped {
    double cosW;
    double alpha;
};

// Needs q above 0 and hz between 0 and half the sample rate: alpha is then positive, which keeps
// the poles inside the unit circle.
Prewarped Warp(double hz, double q, double sampleRateHz) {
    const double w = 2.0 * std::numbers::pi * hz / sampleRateHz;
    return {std::cos(w), std::sin(w) / (2.0 * q)};
}

BiquadSection Normalised(double b0, double b1, double b2, double a0, double a1, double a2) {
    return {b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0};
}

}  // namespace

BiquadSection BiquadSection::LowPass(double cutoffHz, double q, double sampleRateHz) {
    const auto [c, alpha] = Warp(cutoffHz, q, sampleRateHz);
    return Normalised((1.0 - c) / 2.0, 1.0 - c, (1.0 - c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

BiquadSection BiquadSection::HighPass(double cutoffHz, double q, double sampleRateHz) {
    const auto [c, alpha] = Warp(cutoffHz, q, sampleRateHz);
    return Normalised((1.0 + c) / 2.0, -(1.0 + c), (1.0 + c) / 2.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

// The numerator's zeros lie on the unit circle at the centre frequency, which cancels it, while
// the gain at 0 Hz stays 1.
BiquadSection BiquadSection::Notch(double centreHz, double q, double sampleRateHz) {
    const auto [c, alpha] = Warp(centreHz, q, sampleRateHz);
    return Normalised(1.0, -2.0 * c, 1.0, 1.0 + alpha, -2.0 * c, 1.0 - alpha);
}

}  // namespace native
