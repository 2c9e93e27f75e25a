// Building and writing the EEG record of a 20-minute training: 1,200 one-second blocks of
// 2 x 250 samples ("F5" texts) appended to the record as the band pipeline hands them over,
// then the record file (compact JSON, AES-128-ECB, one line of Base64) written once.
//
// A counting allocator tracks the heap: heap_peak_bytes is the highest heap in use above the
// level before the record began (blocks, record, JSON, cipher and Base64 texts together);
// peak_per_file is that peak over the final file size, which must stay under 4.
//   build-folder/bench/bench_record_file
//   /usr/bin/time -v build-folder/bench/bench_record_file --benchmark_filter=BM_RecordFile20Min
//     (maximum resident set size of the whole process)
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "core/BasicObject.h"
#include "core/CryptManager.h"
#include "core/DataManager.h"
#include "core/NumberFormat.h"
#include "core/TrainInfo.h"
#include "platform/device/AppPaths.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"

namespace {

std::atomic<std::size_t> g_inUse{0};
std::atomic<std::size_t> g_peak{0};

void Counted(void* p) {
    std::size_t now = g_inUse.fetch_add(malloc_usable_size(p)) + malloc_usable_size(p);
    std::size_t peak = g_peak.load();
    while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
    }
}

void* Allocate(std::size_t n) {
    void* p = std::malloc(n ? n : 1);
    if (!p) throw std::bad_alloc();
    Counted(p);
    return p;
}

void Release(void* p) noexcept {
    if (!p) return;
    g_inUse.fetch_sub(malloc_usable_size(p));
    std::free(p);
}

}  // namespace

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
void operator delete(void* p) noexcept { Release(p); }
void operator delete[](void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
void operator delete[](void* p, std::size_t) noexcept { Release(p); }

namespace {

constexpr int kSeconds = 1200;
constexpr int kSamples = 250;

// One block as the band pipeline builds it: "A n", the channel-1 samples, "B n", channel 2.
std::string Block(int second) {
    std::string block;
    block.reserve(2 * kSamples * 11 + 32);
    for (int channel = 0; channel < 2; ++channel) {
        if (channel) block += "\r\n";
        block += channel ? "B " : "A ";
        block += std::to_string(second * kSamples);
        block += "\r\n";
        for (int i = 0; i < kSamples; ++i) {
            if (i) block += ',';
            double t = (second * kSamples + i) / 250.0;
            block += NumberFormat::F5(40.0 * std::sin(2 * 3.14159 * 10 * t + channel) - 12.345 * channel);
        }
    }
    return block;
}

void BM_RecordFile20Min(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("nt-bench-record-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    platform::AppPaths::SetDataFolder(dir);
    platform::Engine::Reset();
    CryptManager::privateKey = "Rk7Qw2Zp9XbL4mNc8VdT1sHy6GjE3uAo5KfW0iP";
    BasicObject::userId = "bench";
    auto* info = platform::GameObject::Create("TrainInfo")->AddComponent<TrainInfo>();
    auto* store = platform::GameObject::Create("DataManager")->AddComponent<DataManager>();

    std::size_t peakAbove = 0;
    std::uintmax_t fileBytes = 0;
    for (auto _ : state) {
        std::string().swap(store->EEGData);
        std::size_t base = g_inUse.load();
        g_peak.store(base);
        info->StartTrain("VEK-Ace", 0);
        store->ReadyEEGFile();
        for (int s = 0; s < kSeconds; ++s) store->AddEEGData(Block(s));
        info->StopTrain();
        if (!store->BuildEEGFile(TrainInfo::RecordFolder(), kSeconds * kSamples)) {
            state.SkipWithError("the record file was not written");
            break;
        }
        peakAbove = g_peak.load() - base;
        fileBytes = fs::file_size(info->filePath);
    }
    state.counters["file_bytes"] = static_cast<double>(fileBytes);
    state.counters["record_bytes"] = static_cast<double>(store->EEGData.size());
    state.counters["heap_peak_bytes"] = static_cast<double>(peakAbove);
    state.counters["peak_per_file"] = fileBytes ? static_cast<double>(peakAbove) / fileBytes : 0;

    platform::Engine::Reset();
    platform::AppPaths::SetDataFolder({});
    fs::remove_all(dir);
}
BENCHMARK(BM_RecordFile20Min)->Unit(benchmark::kMillisecond);

// Appending the 1,200 blocks alone (made beforehand).
void BM_AppendBlocks20Min(benchmark::State& state) {
    platform::Engine::Reset();
    auto* store = platform::GameObject::Create("DataManager")->AddComponent<DataManager>();
    std::vector<std::string> blocks;
    for (int s = 0; s < kSeconds; ++s) blocks.push_back(Block(s));
    for (auto _ : state) {
        store->ReadyEEGFile();
        for (const auto& b : blocks) store->AddEEGData(b);
        benchmark::DoNotOptimize(store->EEGData.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * store->EEGData.size()));
    platform::Engine::Reset();
}
BENCHMARK(BM_AppendBlocks20Min)->Unit(benchmark::kMillisecond);

// The file step alone, on a record of 20 minutes assembled beforehand.
void BM_BuildEEGFileOnly(benchmark::State& state) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("nt-bench-build-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    platform::AppPaths::SetDataFolder(dir);
    platform::Engine::Reset();
    CryptManager::privateKey = "Rk7Qw2Zp9XbL4mNc8VdT1sHy6GjE3uAo5KfW0iP";
    BasicObject::userId = "bench";
    auto* info = platform::GameObject::Create("TrainInfo")->AddComponent<TrainInfo>();
    auto* store = platform::GameObject::Create("DataManager")->AddComponent<DataManager>();
    std::vector<std::string> blocks;
    for (int s = 0; s < kSeconds; ++s) blocks.push_back(Block(s));
    for (auto _ : state) {
        state.PauseTiming();
        info->StartTrain("VEK-Ace", 0);
        store->ReadyEEGFile();
        for (const auto& b : blocks) store->AddEEGData(b);
        info->StopTrain();
        state.ResumeTiming();
        benchmark::DoNotOptimize(store->BuildEEGFile(TrainInfo::RecordFolder(), kSeconds * kSamples));
    }
    platform::Engine::Reset();
    platform::AppPaths::SetDataFolder({});
    fs::remove_all(dir);
}
BENCHMARK(BM_BuildEEGFileOnly)->Unit(benchmark::kMillisecond);

}  // namespace
