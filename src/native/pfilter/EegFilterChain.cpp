/*
 * Runs one channel through five cascaded sections. The constructor reduces the shared design to
 * monic sections and one overall gain; the first non-empty Process() call settles the state
 * through Initialise(), and later calls continue from the stored state. Every input passes Admit()
 * before it reaches the recursion, because a single not-a-number would otherwise stay in the state
 * for good.
 */
#include "native/pfilter/EegFilterChain.h"

#include <cmath>

#include "native/FreqBandOrder.h"

namespace native {

namespace {

std::array<BiquadSection, EegFilterChain::kSections> MakeDesign() {
    constexpr double fs = kSamplingRate;
    // Q of the three pole pairs of a 6th-order Butterworth: 1 / (2 cos(15, 45, 75 degrees)).
    return {
        BiquadSection::HighPass(EegFilterChain::kHighPassHz, 0.70710678118654752, fs),
        BiquadSection::Notch(EegFilterChain::kNotchHz, EegFilterChain::kNotchQ, fs),
        BiquadSection::LowPass(EegFilterChain::kLowPassHz, 0.51763809020504152, fs),
        BiquadSection::LowPass(EegFilterChain::kLowPassHz, 0.70710678118654752, fs),
        BiquadSection::LowPass(EegFilterChain::kLowPassHz, 1.93185165257813657, fs),
    };
}

// One step of a section whose outer numerator coefficients are both 1. The order matters: y needs
// the old z1, and the new z1 needs the old z2.
inline double StepMonic(double x, double k, double a1, double a2, double& z1, double& z2) {
    const double y = x + z1;
    z1 = k * x - a1 * y + z2;
    z2 = x - a2 * y;
    return y;
}

}  // namespace

const std::array<BiquadSection, EegFilterChain::kSections>& EegFilterChain::Design() {
    static const std::array<BiquadSection, kSections> design = MakeDesign();
    return design;
}

EegFilterChain::EegFilterChain() {
    const std::array<BiquadSection, kSections>& design = Design();
    for (int s = 0; s < kSections; ++s) {
        const BiquadSection& d = design[s];
        // For the notch k is -2 cos(2 pi 60 / 250), about -0.126, so unlike the others it has to
        // be read from the table.
        sections_[s] = {d.b1 / d.b0, d.a1, d.a2};
        gain_ *= d.b0;
    }
    // b1 / b0 is -2 for a high-pass and 2 for a low-pass by design; Process() relies on it.
    sections_[0].k = -2.0;
    sections_[2].k = sections_[3].k = sections_[4].k = 2.0;
}

// Not-a-number fails the first comparison and is caught by the second test; an infinity falls
// through to the limit of its sign.
double EegFilterChain::Admit(double x, double held) {
    if (std::fabs(x) <= kInputLimitMicrovolts) {
        return x;
    }
    if (std::isnan(x)) {
        return held;
    }
    return x > 0 ? kInputLimitMicrovolts : -kInputLimitMicrovolts;
}

void EegFilterChain::Initialise(double firstSample) {
    double u = Admit(firstSample, 0.0);
    lastInput_ = u;
    for (int s = 0; s < kSections; ++s) {
        // The state must be settled for the monic form that Process() runs, not for the designed
        // section, whose values differ by the factor b0.
        const BiquadSection monic{1.0, sections_[s].k, 1.0, sections_[s].a1, sections_[s].a2};
        monic.SteadyState(u, state_[2 * s], state_[2 * s + 1]);
        // Each section's settled output is the next one's constant input. With a first sample of
        // 50,000 the high-pass settles at z1 = -50,000 and z2 = 50,000 and passes on 0, so the
        // later sections start at rest.
        u *= monic.DcGain();
    }
    initialised_ = true;
}

void EegFilterChain::Process(const double* in, int count, double* out) {
    // An empty call must not read in[0]; it leaves the chain waiting for its first sample.
    if (!initialised_ && count > 0) {
        Initialise(in[0]);
    }
    // The state in locals and the sections written out, so that the state stays in
    // registers across the samples. The high-pass has k = -2 and the low-passes k = 2.
    double z[2 * kSections];
    for (int i = 0; i < 2 * kSections; ++i) {
        z[i] = state_[i];
    }
    const Monic& hp = sections_[0];
    const Monic& notch = sections_[1];
    const Monic& lp1 = sections_[2];
    const Monic& lp2 = sections_[3];
    const Monic& lp3 = sections_[4];
    const double gain = gain_;
    double held = lastInput_;
    for (int i = 0; i < count; ++i) {
        double x = Admit(in[i], held);
        // Holds the admitted value, so a run of not-a-number samples repeats the last good or
        // limited one, across calls too.
        held = x;
        x = StepMonic(x, -2.0, hp.a1, hp.a2, z[0], z[1]);
        x = StepMonic(x, notch.k, notch.a1, notch.a2, z[2], z[3]);
        x = StepMonic(x, 2.0, lp1.a1, lp1.a2, z[4], z[5]);
        x = StepMonic(x, 2.0, lp2.a1, lp2.a2, z[6], z[7]);
        x = StepMonic(x, 2.0, lp3.a1, lp3.a2, z[8], z[9]);
        // The gain touches only the output; the stored state stays unscaled. Each input is read
        // before its output is written, so in and out may be the same array.
        out[i] = gain * x;
    }
    for (int i = 0; i < 2 * kSections; ++i) {
        state_[i] = z[i];
    }
    lastInput_ = held;
}

}  // namespace native
