#pragma once

// Test helpers for the native signal libraries: byte encoding of microvolts, test signals,
// and a harness that drives the C interface the way the band controller does (frames of ten
// samples into sliding windows, one-second epochs, the protocol check and the results).

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <random>
#include <vector>

#include "native/FreqBandOrder.h"
#include "native/nf/NF.h"
#include "native/pfilter/AdcSampleFormat.h"
#include "native/pfilter/nativepFilter.h"

namespace nativetest {

inline constexpr double kPi = std::numbers::pi;
inline constexpr int kFs = native::kSamplingRate;

using Bands = std::array<double, native::kBandCount>;

// The three bytes the band would send for a value in microvolts (rounded, clipped to the
// ADC's range).
inline std::array<int, 3> EncodeMicrovolts(double uv) {
    const double counts = std::round(uv / native::AdcSampleFormat::kMicrovoltsPerCount);
    const auto code = static_cast<std::int32_t>(std::clamp(counts, -8388608.0, 8388607.0));
    const auto bits = static_cast<std::uint32_t>(code) & 0xFFFFFFu;
    return {static_cast<int>(bits >> 16), static_cast<int>((bits >> 8) & 0xFF),
            static_cast<int>(bits & 0xFF)};
}

inline std::vector<double> Sine(double hz, double amplitude, int samples, double phase = 0.0) {
    std::vector<double> x(samples);
    for (int n = 0; n < samples; ++n) {
        x[n] = amplitude * std::sin(2.0 * kPi * hz * n / kFs + phase);
    }
    return x;
}

// EEG-like test signal: sines on every 1 Hz from 1 to 49 with random phases and a 1/f power
// spectrum (amplitude ~ 1/sqrt(f)), scaled to rmsUv, plus optional extra rhythm power.
inline std::vector<double> PinkEeg(int samples, double rmsUv, unsigned seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> phase(0.0, 2.0 * kPi);
    std::array<double, 50> phases{};
    double power = 0.0;
    for (int f = 1; f < 50; ++f) {
        phases[f] = phase(rng);
        power += 0.5 / f;
    }
    const double scale = rmsUv / std::sqrt(power);
    std::vector<double> x(samples, 0.0);
    for (int f = 1; f < 50; ++f) {
        const double a = scale / std::sqrt(static_cast<double>(f));
        for (int n = 0; n < samples; ++n) {
            x[n] += a * std::sin(2.0 * kPi * f * n / kFs + phases[f]);
        }
    }
    return x;
}

inline std::vector<double> WhiteNoise(int samples, double sigmaUv, unsigned seed) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, sigmaUv);
    std::vector<double> x(samples);
    for (double& v : x) {
        v = noise(rng);
    }
    return x;
}

// Muscle-like noise: the first difference of white noise, whose power rises with frequency.
inline std::vector<double> MuscleNoise(int samples, double sigmaUv, unsigned seed) {
    const std::vector<double> w = WhiteNoise(samples + 1, sigmaUv, seed);
    std::vector<double> x(samples);
    for (int n = 0; n < samples; ++n) {
        x[n] = w[n + 1] - w[n];
    }
    return x;
}

inline double Rms(const double* x, int count) {
    double sum = 0.0;
    for (int i = 0; i < count; ++i) {
        sum += x[i] * x[i];
    }
    return std::sqrt(sum / count);
}

// Band powers as pBandAbs would report them for a one-sided power spectrum given per 1 Hz
// bin (spectrum[k] for k = 1..49, uV^2), with no mean.
inline Bands BandsFromSpectrum(const std::array<double, 50>& spectrum) {
    Bands bands{};
    for (int b = 0; b < native::kBandCount; ++b) {
        for (int k = std::max(1, native::kBandEdges[b].loHz); k < native::kBandEdges[b].hiHz; ++k) {
            bands[b] += spectrum[k];
        }
    }
    bands[native::Drift] = 0.0;
    return bands;
}

// A pink spectrum with totalUv2 of power in 1..49 Hz.
inline std::array<double, 50> PinkSpectrum(double totalUv2) {
    std::array<double, 50> s{};
    const double norm = native::PinkBandPower(native::Total);
    for (int k = 1; k < 50; ++k) {
        s[k] = totalUv2 / k / norm;
    }
    return s;
}

inline void Boost(std::array<double, 50>& spectrum, int loHz, int hiHz, double factor) {
    for (int k = loHz; k < hiHz; ++k) {
        spectrum[k] *= factor;
    }
}

// The C check function of protocol number 1 to 8.
inline int CheckProtocol(int protocolNumber, const double* band1, const double* band2) {
    using CheckFn = int (*)(const double*, const double*);
    static constexpr CheckFn kChecks[8] = {alpha2ch,     smr2ch,       betaLow2ch,   alphaHigh2ch,
                                           alphaLow2ch,  betaMid2ch,   alphaTheta2ch, smrBetaLow2ch};
    return kChecks[protocolNumber - 1](band1, band2);
}

struct EpochResult {
    bool valid = false;
    double score = 0.0;
    double mentalState = 0.0;
    Bands band1{};
    Bands band2{};
    std::array<double, 250> raw1{};
    std::array<double, 250> raw2{};
};

// Drives both libraries frame by frame as the band controller does: the three bytes of each
// sample through parsingData, ten-sample shifts of two 250-sample windows, the filter on
// channel 1 then channel 2, queues of filtered samples, and for every 250 of them an epoch:
// pBandAbs on both, the protocol check, the rate of change while training, score, mental state.
class BandPipelineHarness {
public:
    using Signal = std::function<double(int channel, long sample)>;

    explicit BandPipelineHarness(int protocolNumber = 1) : protocol_(protocolNumber) {}

    void SetTraining(bool training) { training_ = training; }

    // Feeds `seconds` seconds of the signal (values in uV, encoded to the band's bytes).
    std::vector<EpochResult> Run(const Signal& signal, int seconds) {
        std::vector<EpochResult> epochs;
        for (int f = 0; f < 25 * seconds; ++f) {
            std::array<std::array<int, 3>, 10> b1{};
            std::array<std::array<int, 3>, 10> b2{};
            for (int k = 0; k < 10; ++k) {
                b1[k] = EncodeMicrovolts(signal(1, sample_ + k));
                b2[k] = EncodeMicrovolts(signal(2, sample_ + k));
            }
            sample_ += 10;
            if (FrameBytes(b1, b2)) {
                epochs.push_back(last_);
            }
        }
        return epochs;
    }

    // One frame given as bytes; true when it completed an epoch (then see LastEpoch()).
    bool FrameBytes(const std::array<std::array<int, 3>, 10>& b1,
                    const std::array<std::array<int, 3>, 10>& b2) {
        std::array<double, 10> p1{};
        std::array<double, 10> p2{};
        for (int k = 0; k < 10; ++k) {
            p1[k] = parsingData(b1[k][0], b1[k][1], b1[k][2]);
        }
        for (int k = 0; k < 10; ++k) {
            p2[k] = parsingData(b2[k][0], b2[k][1], b2[k][2]);
        }
        return FrameValues(p1, p2);
    }

    // One frame given as converted sample values.
    bool FrameValues(const std::array<double, 10>& p1, const std::array<double, 10>& p2) {
        Shift(p1, p2);
        const double* f1 = notch60TripleLowpass50High1(win1_.data());
        std::copy(f1, f1 + 10, filtered1_.begin() + queued_);
        const double* f2 = notch60TripleLowpass50High1(win2_.data());
        std::copy(f2, f2 + 10, filtered2_.begin() + queued_);
        queued_ += 10;
        if (queued_ < 250) {
            return false;
        }
        queued_ = 0;
        last_ = Epoch();
        return true;
    }

    const EpochResult& LastEpoch() const { return last_; }

private:
    void Shift(const std::array<double, 10>& p1, const std::array<double, 10>& p2) {
        std::copy(win1_.begin() + 10, win1_.end(), win1_.begin());
        std::copy(win2_.begin() + 10, win2_.end(), win2_.begin());
        std::copy(p1.begin(), p1.end(), win1_.begin() + 240);
        std::copy(p2.begin(), p2.end(), win2_.begin() + 240);
    }

    EpochResult Epoch() {
        EpochResult r;
        r.raw1 = filtered1_;
        r.raw2 = filtered2_;
        const double* a = pBandAbs(r.raw1.data());
        const double* b = pBandAbs(r.raw2.data());
        std::copy(a, a + native::kBandCount, r.band1.begin());
        std::copy(b, b + native::kBandCount, r.band2.begin());
        r.valid = protocol_ >= 1 && protocol_ <= 8 &&
                  CheckProtocol(protocol_, r.band1.data(), r.band2.data()) != 0;
        if (training_) {
            rateOfChange1(r.valid ? 1 : 0, r.band1.data());
            rateOfChange2(r.valid ? 1 : 0, r.band2.data());
        }
        r.score = getScore();
        r.mentalState = mentalState();
        return r;
    }

    int protocol_;
    bool training_ = false;
    long sample_ = 0;
    std::array<double, 250> win1_{};
    std::array<double, 250> win2_{};
    std::array<double, 250> filtered1_{};
    std::array<double, 250> filtered2_{};
    int queued_ = 0;
    EpochResult last_;
};

// Both libraries back to their freshly loaded state.
inline void ResetLibraries() {
    nativepFilterReset();
    NFReset();
}

}  // namespace nativetest
