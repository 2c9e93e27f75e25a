#pragma once
// The seeded signal generator of a simulated band: two channels of EEG-like signal at 250
// samples per second, in microvolts. Each channel is the sum of an alpha, an SMR and a low-beta
// rhythm, a pink (1/f) background, mains hum, a DC electrode offset and white noise; one channel
// can carry a sample-index signal instead (sample n has the value n times a step), which proves
// downstream that no sample is lost, doubled or reordered. The same seed and the same options
// give the same samples, to the bit. The rhythms may be changed between samples.
#include <array>
#include <cstdint>
#include <random>

namespace platform {

class SimulatedBandSignal {
public:
    static constexpr int kSamplingRate = 250;
    static constexpr int kChannels = 2;

    // One channel's make-up; amplitudes are peak values in microvolts, RMS for the background.
    struct Rhythms {
        double alphaUv = 8.0;        // at alphaHz
        double smrUv = 2.5;          // at smrHz
        double betaUv = 2.0;         // at betaHz
        double backgroundUv = 5.0;   // RMS of the pink background
        double humUv = 4.0;          // mains hum at mainsHz
        double dcOffsetUv = 0.0;     // electrode offset
        double noiseUv = 0.5;        // standard deviation of white noise
    };

    struct Options {
        std::uint32_t seed = 1;
        std::array<Rhythms, kChannels> channels{Rhythms{.dcOffsetUv = 1500.0}, Rhythms{.dcOffsetUv = -800.0}};
        double alphaHz = 10.0;
        double smrHz = 13.0;
        double betaHz = 16.0;
        double mainsHz = 60.0;
        // A slow swell of the rhythms, as a trainee's state comes and goes: 0 keeps them
        // steady; with depth d the alpha rhythm swings between 1 - d and 1 + d times its
        // amplitude over wanderPeriodSec, the beta rhythm the other way, the SMR rhythm at a
        // period of its own.
        double wanderDepth = 0.0;
        double wanderPeriodSec = 60.0;
        // 0: none; 1 or 2: that channel carries the sample-index signal instead of EEG.
        int sampleIndexChannel = 0;
        double sampleIndexStepUv = 1.0;
        // The index restarts at 0 after this many samples (keeps the value within the ADC's range).
        std::int64_t sampleIndexWrap = 150000;
    };

    SimulatedBandSignal();
    explicit SimulatedBandSignal(Options options);

    // The options in force; changes apply from the next sample on.
    Options& options() { return options_; }
    const Options& options() const { return options_; }
    Rhythms& channel(int ch) { return options_.channels[static_cast<std::size_t>(ch == 1 ? 0 : 1)]; }

    // The next sample of both channels (microvolts); the generator moves on by one sample.
    void Next(double& ch1, double& ch2);
    // Samples made so far per channel (the index of the next sample).
    std::int64_t SampleCount() const { return sample_; }
    // The value the sample-index signal has at sample n.
    double SampleIndexValue(std::int64_t n) const;

private:
    struct ChannelState {
        std::array<double, 3> phase{};   // alpha, SMR, beta
        double humPhase = 0;
        std::array<double, 7> pink{};    // pink-noise filter state
    };
    double NextChannel(int index);

    Options options_;
    std::mt19937 rng_;
    std::normal_distribution<double> gauss_{0.0, 1.0};
    std::array<ChannelState, kChannels> state_{};
    std::int64_t sample_ = 0;
};

}  // namespace platform
