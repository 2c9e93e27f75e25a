// Cost of one second of two-channel EEG through the native signal libraries, in the order the
// band controller makes the calls: per frame (25 a second) 20 conversions, the two window
// shifts and two filter calls; per epoch two band-power calls, the protocol check, both
// rate-of-change calls, 14 + 14 rate-of-change reads, the score and the mental state.
// The frame bytes are made once, up front, from a seeded EEG-like signal.
//
// BM_NativeSecond is the whole second; the others split it. The "/iterations:1000" variants run
// a fixed count, for callgrind:
//   valgrind --tool=callgrind --callgrind-out-file=/tmp/cg.out --toggle-collect='BM_NativeSecond*'
//     build/default/bench/bench_native_signal --benchmark_filter='BM_NativeSecond/iterations:1000'
//   (one command line)
//   callgrind_annotate /tmp/cg.out        (total Ir / 1000 = instructions per second of EEG)

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <random>

#include "native/FreqBandOrder.h"
#include "native/nf/NF.h"
#include "native/pfilter/AdcSampleFormat.h"
#include "native/pfilter/nativepFilter.h"

namespace {

constexpr int kFrames = 25;
constexpr int kFrameBytes = 62;

using Frame = std::array<std::uint8_t, kFrameBytes>;

void PutSample(Frame& frame, int at, double uv) {
    const double counts = std::round(uv / native::AdcSampleFormat::kMicrovoltsPerCount);
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(counts)) & 0xFFFFFFu;
    frame[at] = static_cast<std::uint8_t>(bits >> 16);
    frame[at + 1] = static_cast<std::uint8_t>(bits >> 8);
    frame[at + 2] = static_cast<std::uint8_t>(bits);
}

// One second of band frames: alpha-rich EEG on a pink background with an electrode offset.
std::array<Frame, kFrames> MakeSecond() {
    std::mt19937 rng(2024);
    std::normal_distribution<double> noise(0.0, 4.0);
    std::array<Frame, kFrames> frames{};
    for (int f = 0; f < kFrames; ++f) {
        frames[f][0] = static_cast<std::uint8_t>(f);
        for (int k = 0; k < 10; ++k) {
            const double t = (10.0 * f + k) / native::kSamplingRate;
            const double alpha = 15.0 * std::sin(2.0 * std::numbers::pi * 10.0 * t);
            const double theta = 8.0 * std::sin(2.0 * std::numbers::pi * 6.0 * t);
            PutSample(frames[f], 1 + 3 * k, 1200.0 + alpha + theta + noise(rng));
            PutSample(frames[f], 32 + 3 * k, -600.0 + 0.8 * alpha + theta + noise(rng));
        }
    }
    return frames;
}

const std::array<Frame, kFrames>& Second() {
    static const std::array<Frame, kFrames> frames = MakeSecond();
    return frames;
}

// The app's side of the calls: windows, queues, the epoch and its band powers.
struct Pipeline {
    std::array<double, 250> win1{};
    std::array<double, 250> win2{};
    std::array<double, 10> pre1{};
    std::array<double, 10> pre2{};
    std::array<double, 250> raw1{};
    std::array<double, 250> raw2{};
    std::array<double, native::kBandCount> band1{};
    std::array<double, native::kBandCount> band2{};
    int queued = 0;

    void Convert(const Frame& b) {
        for (int k = 0; k < 10; ++k) {
            pre1[k] = parsingData(b[1 + 3 * k], b[2 + 3 * k], b[3 + 3 * k]);
        }
        for (int k = 0; k < 10; ++k) {
            pre2[k] = parsingData(b[32 + 3 * k], b[33 + 3 * k], b[34 + 3 * k]);
        }
    }

    void ShiftAndFilter() {
        std::copy(win1.begin() + 10, win1.end(), win1.begin());
        std::copy(win2.begin() + 10, win2.end(), win2.begin());
        std::copy(pre1.begin(), pre1.end(), win1.begin() + 240);
        std::copy(pre2.begin(), pre2.end(), win2.begin() + 240);
        const double* y1 = notch60TripleLowpass50High1(win1.data());
        std::copy(y1, y1 + 10, raw1.begin() + queued);
        const double* y2 = notch60TripleLowpass50High1(win2.data());
        std::copy(y2, y2 + 10, raw2.begin() + queued);
        queued = (queued + 10) % 250;
    }

    void BandPowers() {
        const double* a = pBandAbs(raw1.data());
        const double* b = pBandAbs(raw2.data());
        std::copy(a, a + native::kBandCount, band1.begin());
        std::copy(b, b + native::kBandCount, band2.begin());
    }

    double Epoch() {
        const int valid = alpha2ch(band1.data(), band2.data());
        rateOfChange1(valid, band1.data());
        rateOfChange2(valid, band2.data());
        double reads = 0.0;
        for (int order = 0; order < native::kBandCount; ++order) {
            reads += getUnitROC1(order);
        }
        for (int order = 0; order < native::kBandCount; ++order) {
            reads += getUnitROC2(order);
        }
        benchmark::DoNotOptimize(reads);
        const double score = getScore();
        const double mental = std::clamp(mentalState(), -20.0, 50.0);
        return score + mental;
    }

    double WholeSecond() {
        for (const Frame& frame : Second()) {
            Convert(frame);
            ShiftAndFilter();
        }
        BandPowers();
        return Epoch();
    }
};

void Prepare(Pipeline& p) {
    nativepFilterReset();
    NFReset();
    setLevel(3);
    for (int s = 0; s < 3; ++s) {
        p.WholeSecond();  // streams started, rate-of-change state in use
    }
}

void BM_NativeSecond(benchmark::State& state) {
    Pipeline p;
    Prepare(p);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.WholeSecond());
    }
    state.SetLabel("one second, two channels");
}
BENCHMARK(BM_NativeSecond);
BENCHMARK(BM_NativeSecond)->Iterations(1000);

void BM_NativeConvert500(benchmark::State& state) {
    Pipeline p;
    Prepare(p);
    for (auto _ : state) {
        for (const Frame& frame : Second()) {
            p.Convert(frame);
        }
        benchmark::DoNotOptimize(p.pre1);
    }
}
BENCHMARK(BM_NativeConvert500);
BENCHMARK(BM_NativeConvert500)->Iterations(1000);

void BM_NativeFilter50Windows(benchmark::State& state) {
    Pipeline p;
    Prepare(p);
    for (auto _ : state) {
        for (int f = 0; f < kFrames; ++f) {
            p.ShiftAndFilter();
        }
        benchmark::DoNotOptimize(p.raw1);
    }
}
BENCHMARK(BM_NativeFilter50Windows);
BENCHMARK(BM_NativeFilter50Windows)->Iterations(1000);

void BM_NativeBandPowers2(benchmark::State& state) {
    Pipeline p;
    Prepare(p);
    for (auto _ : state) {
        p.BandPowers();
        benchmark::DoNotOptimize(p.band1);
    }
}
BENCHMARK(BM_NativeBandPowers2);
BENCHMARK(BM_NativeBandPowers2)->Iterations(1000);

void BM_NativeEpochRules(benchmark::State& state) {
    Pipeline p;
    Prepare(p);
    for (auto _ : state) {
        benchmark::DoNotOptimize(p.Epoch());
    }
}
BENCHMARK(BM_NativeEpochRules);
BENCHMARK(BM_NativeEpochRules)->Iterations(1000);

}  // namespace
