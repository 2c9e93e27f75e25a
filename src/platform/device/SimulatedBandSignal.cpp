/*
 * Builds each sample by adding sines, filtered noise and plain noise on top of a channel's DC
 * offset. The two channels have their own phases and filter memory but share one random generator,
 * so the order and number of draws is part of the result: a draw added, removed or moved changes
 * all later samples of both channels for a given seed.
 */
#include "platform/device/SimulatedBandSignal.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {

namespace {
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Paul Kellet's pink-noise filter gives about this RMS for white noise of unit deviation.
constexpr double kPinkRms = 3.05;

// Returns the sine at the present phase, then moves the phase on by one sample. At 10 Hz the step
// is a 25th of a turn, so the wave repeats after 25 samples. One subtraction keeps the phase
// within a turn as long as hz stays below the sampling rate.
double Advance(double& phase, double hz) {
    const double v = std::sin(phase);
    phase += kTwoPi * hz / SimulatedBandSignal::kSamplingRate;
    if (phase >= kTwoPi) phase -= kTwoPi;
    return v;
}
}  // namespace

SimulatedBandSignal::SimulatedBandSignal() : SimulatedBandSignal(Options{}) {}

SimulatedBandSignal::SimulatedBandSignal(Options options) : options_(options), rng_(options.seed) {
    // Each channel's rhythms start at phases of their own.
    std::uniform_real_distribution<double> phase(0.0, kTwoPi);
    for (ChannelState& s : state_) {
        for (double& p : s.phase) p = phase(rng_);
        s.humPhase = phase(rng_);
    }
}

// A wrap of zero or less counts as 1, which avoids a division by zero and makes the value 0
// throughout. With the default wrap of 150000 and step of 1.0, sample 150001 has the value 1.0.
double SimulatedBandSignal::SampleIndexValue(std::int64_t n) const {
    const std::int64_t wrap = options_.sampleIndexWrap > 0 ? options_.sampleIndexWrap : 1;
    return static_cast<double>(n % wrap) * options_.sampleIndexStepUv;
}

double SimulatedBandSignal::NextChannel(int index) {
    const Rhythms& r = options_.channels[static_cast<std::size_t>(index)];
    ChannelState& s = state_[static_cast<std::size_t>(index)];
    double alpha = 1.0, smr = 1.0, beta = 1.0;
    if (options_.wanderDepth > 0.0 && options_.wanderPeriodSec > 0.0) {
        const double t = static_cast<double>(sample_) / kSamplingRate;
        const double turn = kTwoPi * t / options_.wanderPeriodSec;
        // The cap at 1 keeps the gains from going negative. With a depth of 0.5, a quarter of the
        // period in, alpha is scaled by 1.5 and beta by 0.5.
        const double d = std::min(options_.wanderDepth, 1.0);
        alpha = 1.0 + d * std::sin(turn);
        beta = 1.0 - d * std::sin(turn);
        smr = 1.0 + d * std::sin(turn * 1.37 + 1.0);
    }
    double v = r.dcOffsetUv;
    v += alpha * r.alphaUv * Advance(s.phase[0], options_.alphaHz);
    v += smr * r.smrUv * Advance(s.phase[1], options_.smrHz);
    v += beta * r.betaUv * Advance(s.phase[2], options_.betaHz);
    v += r.humUv * Advance(s.humPhase, options_.mainsHz);

    const double w = gauss_(rng_);
    auto& b = s.pink;
    b[0] = 0.99886 * b[0] + w * 0.0555179;
    b[1] = 0.99332 * b[1] + w * 0.0750759;
    b[2] = 0.96900 * b[2] + w * 0.1538520;
    b[3] = 0.86650 * b[3] + w * 0.3104856;
    b[4] = 0.55000 * b[4] + w * 0.5329522;
    b[5] = -0.7616 * b[5] - w * 0.0168980;
    const double pink = b[0] + b[1] + b[2] + b[3] + b[4] + b[5] + b[6] + w * 0.5362;
    // Stored after the sum, so that b[6] adds the white noise of the previous sample.
    b[6] = w * 0.115926;
    v += r.backgroundUv * pink / kPinkRms;

    // Drawn even when noiseUv is 0, so changing an amplitude leaves the random sequence as it was.
    v += r.noiseUv * gauss_(rng_);
    return v;
}

void SimulatedBandSignal::Next(double& ch1, double& ch2) {
    // Both channels always draw their random numbers, so the sample-index option does not
    // change the other channel's signal.
    ch1 = NextChannel(0);
    ch2 = NextChannel(1);
    if (options_.sampleIndexChannel == 1) ch1 = SampleIndexValue(sample_);
    if (options_.sampleIndexChannel == 2) ch2 = SampleIndexValue(sample_);
    ++sample_;
}

}  // namespace platform
