#pragma once

#include <array>

#include "native/pfilter/BiquadSection.h"

namespace native {

// One channel's filter: a 1 Hz high-pass (2nd-order Butterworth), a 60 Hz notch (Q 10) and a
// 50 Hz low-pass made of three cascaded sections (6th-order Butterworth), at 250 samples per
// second. The state carries over from one call to the next, so the output is the same whether
// a signal comes in one piece or in many.
//
// All five sections have b0 == b2, so each runs with its numerator divided by b0 (1, k, 1)
// and the five b0 make one gain at the end: two multiplications fewer per section.
//
// Initialise() settles the state on the stream's first sample, as if that value had been
// present forever: a large electrode offset gives no start-up step. Process() is the lean
// per-sample path: an input that is not a number repeats the last accepted one, and one
// beyond +/-kInputLimitMicrovolts is held at the limit, so the output is always finite.
class EegFilterChain {
public:
    static constexpr int kSections = 5;
    static constexpr double kHighPassHz = 1.0;
    static constexpr double kNotchHz = 60.0;
    static constexpr double kNotchQ = 10.0;
    static constexpr double kLowPassHz = 50.0;
    static constexpr double kInputLimitMicrovolts = 1e6;

    // The designed sections in order: high-pass, notch, low-pass x 3.
    static const std::array<BiquadSection, kSections>& Design();

    EegFilterChain();

    void Initialise(double firstSample);
    void Process(const double* in, int count, double* out);
    bool IsInitialised() const { return initialised_; }

private:
    struct Monic {  // y = x + z1; z1 = k x - a1 y + z2; z2 = x - a2 y
        double k;
        double a1;
        double a2;
    };

    static double Admit(double x, double held);

    std::array<Monic, kSections> sections_{};
    double gain_ = 1.0;
    std::array<double, 2 * kSections> state_{};
    double lastInput_ = 0.0;
    bool initialised_ = false;
};

}  // namespace native
