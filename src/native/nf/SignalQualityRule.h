#pragma once

namespace native {

// Whether one channel's band powers (uV^2, FreqBandOrder) describe usable EEG. The rule sees
// only the powers, so each fault shows by its mark on them:
//   - not a finite, non-negative number anywhere: garbage;
//   - Total below kFlatTotal: a flat line (electrode off, shorted input, or an ADC held at
//     its rail, which the high-pass turns into a flat line);
//   - Total above kMaxTotal: out of range (movement, a clipping ADC swinging between rails);
//   - Drift above kMaxDrift: the epoch sits far off zero (electrode pop, a step the 1 Hz
//     high-pass has not yet removed);
//   - the gamma share (LoGamma + HiGamma over Total) above kMaxGammaShare: muscle activity
//     or other noise whose spectrum rises with frequency, where that of EEG falls (a 1/f
//     spectrum has a gamma share of 0.11, muscle noise 0.45 and more).
class SignalQualityRule {
public:
    enum class Verdict { Usable, Garbage, Flat, OutOfRange, Drifting, Noisy };

    static constexpr double kFlatTotal = 0.1;       // uV^2: 0.3 uV RMS
    static constexpr double kMaxTotal = 1.0e4;      // uV^2: 100 uV RMS
    static constexpr double kMaxDrift = 2500.0;     // uV^2: a mean of 50 uV
    static constexpr double kMaxGammaShare = 0.3;

    static Verdict Judge(const double* band);
    static bool IsUsable(const double* band) { return Judge(band) == Verdict::Usable; }
};

}  // namespace native
