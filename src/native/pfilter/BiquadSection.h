#pragma once

namespace native {

// Coefficients of one second-order IIR section, a0 normalised to 1:
//   y[n] = b0 x[n] + b1 x[n-1] + b2 x[n-2] - a1 y[n-1] - a2 y[n-2]
// designed by the bilinear transform with pre-warping (the audio-EQ cookbook forms).
// The state lives with the caller, in transposed direct form II (two values z1, z2):
//   y = b0 x + z1;  z1 = b1 x - a1 y + z2;  z2 = b2 x - a2 y
struct BiquadSection {
    double b0 = 1.0;
    double b1 = 0.0;
    double b2 = 0.0;
    double a1 = 0.0;
    double a2 = 0.0;

    static BiquadSection LowPass(double cutoffHz, double q, double sampleRateHz);
    static BiquadSection HighPass(double cutoffHz, double q, double sampleRateHz);
    static BiquadSection Notch(double centreHz, double q, double sampleRateHz);

    // Gain at 0 Hz.
    double DcGain() const { return (b0 + b1 + b2) / (1.0 + a1 + a2); }

    // The state that a constant input u has settled into: feeding u again gives u * DcGain()
    // with no transient.
    void SteadyState(double u, double& z1, double& z2) const {
        const double y = u * DcGain();
        z1 = y - b0 * u;
        z2 = b2 * u - a2 * y;
    }
};

}  // namespace native
