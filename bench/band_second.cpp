// Cost of one second of two-channel EEG in the band controller: 25 frames of the simulated band
// through BandController::OnBandFrame (source check, loss check, 20 conversions, two window
// shifts, two filter calls and the queues per frame), then the epoch: two band-power calls, the
// protocol check, the score and the mental state. BM_BandSecondTraining adds what a training
// adds (both rate-of-change calls and the 14 + 14 reads with their debug line); recording is
// not included (bench_record_file measures the record).
//
// The frames are made once, up front, by the seeded simulated band. The "/iterations:1000"
// variants run a fixed count, for callgrind (one command line):
//   valgrind --tool=callgrind --callgrind-out-file=/tmp/cg-band.out
//     --toggle-collect='*RunSecond*' build/default/bench/bench_band_second
//     --benchmark_filter='BM_BandSecond/iterations:1000'
//   callgrind_annotate /tmp/cg-band.out | head        (total Ir / 1000 = instructions per second)
// (the same with --benchmark_filter='BM_BandSecondTraining/iterations:1000' for a training)

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

#include "band/BandController.h"
#include "core/BasicObject.h"
#include "native/nf/NF.h"
#include "native/pfilter/nativepFilter.h"
#include "platform/device/BleCentral.h"
#include "platform/device/SimulatedBand.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

const std::string kAddress = "C0:FF:EE:00:00:01";

// One second of frames (counters 0..24) from the simulated band's default signal.
std::vector<platform::SimulatedBand::Bytes> MakeSecond() {
    platform::SimulatedBand band;
    band.OnConnected();
    band.OnWrite(platform::SimulatedBand::CommandCharacteristic(), {platform::SimulatedBand::kStartByte});
    band.OnSubscribed(platform::SimulatedBand::DataCharacteristic(), true);
    std::vector<platform::SimulatedBand::Bytes> frames;
    while (frames.size() < 25)
        for (auto& n : band.NextNotifications()) frames.push_back(n);
    return frames;
}

struct Setup {
    BandController* band = nullptr;
    std::vector<platform::SimulatedBand::Bytes> frames = MakeSecond();
    std::string characteristic = platform::SimulatedBand::DataCharacteristic();

    explicit Setup(bool training) {
        platform::Engine::Reset();
        BandController::ResetStatics();
        nativepFilterReset();
        NFReset();
        setLevel(3);
        BasicObject::trainingProtocol = 1;
        BasicObject::bTraining = training;
        BasicObject::bEegFileUpload = false;
        band = platform::GameObject::Create("BandController")->AddComponent<BandController>();
        band->tervalonAddress = kAddress;
        for (int s = 0; s < 3; ++s)  // filters started, the first epochs behind
            for (const auto& f : frames) band->OnBandFrame(kAddress, characteristic, f);
    }
};

// One second of EEG: the measured step (callgrind collects inside this function only).
[[gnu::noinline]] double RunSecond(Setup& s) {
    for (const auto& f : s.frames) s.band->OnBandFrame(kAddress, s.characteristic, f);
    return s.band->curScore + s.band->curMentalState;
}

void BM_BandSecond(benchmark::State& state) {
    Setup s(false);
    const auto epochs = s.band->frameStats().epochs;
    for (auto _ : state) benchmark::DoNotOptimize(RunSecond(s));
    if (s.band->frameStats().epochs - epochs != static_cast<std::uint64_t>(state.iterations()) || s.band->frameStats().filled != 0)
        state.SkipWithError("not one epoch per second");
    state.SetLabel("25 frames to the score, two channels");
}
BENCHMARK(BM_BandSecond);
BENCHMARK(BM_BandSecond)->Iterations(1000);

void BM_BandSecondTraining(benchmark::State& state) {
    Setup s(true);
    for (auto _ : state) benchmark::DoNotOptimize(RunSecond(s));
    state.SetLabel("with the rate of change of a training");
}
BENCHMARK(BM_BandSecondTraining);
BENCHMARK(BM_BandSecondTraining)->Iterations(1000);

}  // namespace
