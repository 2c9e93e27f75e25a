// Building and writing the EEG record of a 20-minute training: 1,200 one-second blocks of
// 2 x 250 samples ("F5" texts, formatted from the filtered samples as the band pipeline does)
// appended to the record, then the record file (compact JSON, AES-128-ECB, one line of Base64)
// written once. BM_CipherBaseline runs OpenSSL's own AES-128-ECB and Base64 on the same JSON:
// the record's time over the baseline's is the cost of everything the app adds to the cipher.
// Times are wall times (the trainee waits for the file; its pieces reach the device from a
// writing thread while the next ones are enciphered).
//
// A counting allocator tracks the heap: heap_peak_bytes is the highest heap in use above the
// level before the first record began (the record, which the store keeps and reuses between
// trainings, the blocks, and what the file step holds); peak_per_file is that peak over the
// final file size.
//   TMPDIR=/dev/shm build-folder/bench/bench_record_file
//     (a folder in memory: a disk adds its own wait for the file's flush)
//   /usr/bin/time -v build-folder/bench/bench_record_file --benchmark_filter=BM_RecordFile20Min
//     (maximum resident set size of the whole process)
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <openssl/evp.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "band/EegRecordBlock.h"
#include "core/BasicObject.h"
#include "core/CryptManager.h"
#include "core/KVD.h"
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

// The filtered samples of one second, both channels (computed once, outside the timing).
struct Second {
    std::vector<double> ch1, ch2;
};

const std::vector<Second>& Samples() {
    static const std::vector<Second> seconds = [] {
        std::vector<Second> all(kSeconds);
        for (int s = 0; s < kSeconds; ++s) {
            for (int channel = 0; channel < 2; ++channel) {
                auto& out = channel ? all[s].ch2 : all[s].ch1;
                for (int i = 0; i < kSamples; ++i) {
                    double t = (s * kSamples + i) / 250.0;
                    out.push_back(40.0 * std::sin(2 * 3.14159 * 10 * t + channel) - 12.345 * channel);
                }
            }
        }
        return all;
    }();
    return seconds;
}

// One block as the band pipeline builds it: "A n", the channel-1 samples, "B n", channel 2.
std::string Block(int second) {
    const Second& s = Samples()[static_cast<std::size_t>(second)];
    return EegRecordBlock::Text(second * kSamples, s.ch1, second * kSamples, s.ch2);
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

    Samples();
    // The heap in use before the first record: the peak above it covers the record, which the
    // store keeps (and reuses) between trainings, and everything the file step holds.
    const std::size_t base = g_inUse.load();
    g_peak.store(base);
    std::uintmax_t fileBytes = 0;
    for (auto _ : state) {
        // A training's start empties the record folder (the band pipeline does it).
        state.PauseTiming();
        fs::remove_all(TrainInfo::RecordFolder());
        state.ResumeTiming();
        info->StartTrain("VEK-Ace", 0);
        store->ReadyEEGFile();
        for (int s = 0; s < kSeconds; ++s) store->AddEEGData(Block(s));
        info->StopTrain();
        if (!store->BuildEEGFile(TrainInfo::RecordFolder(), kSeconds * kSamples)) {
            state.SkipWithError("the record file was not written");
            break;
        }
        fileBytes = fs::file_size(info->filePath);
    }
    state.counters["file_bytes"] = static_cast<double>(fileBytes);
    state.counters["record_bytes"] = static_cast<double>(store->EEGData.size());
    const std::size_t peakAbove = g_peak.load() - base;
    state.counters["heap_peak_bytes"] = static_cast<double>(peakAbove);
    state.counters["peak_per_file"] = fileBytes ? static_cast<double>(peakAbove) / fileBytes : 0;

    platform::Engine::Reset();
    platform::AppPaths::SetDataFolder({});
    fs::remove_all(dir);
}
BENCHMARK(BM_RecordFile20Min)->Unit(benchmark::kMillisecond);

// OpenSSL's AES-128-ECB (EVP) and Base64 (EVP_EncodeBlock) alone, on the JSON of the same record.
void BM_CipherBaseline(benchmark::State& state) {
    KVD record{"R41 BT", "2026-12-30 10:00:00 Start Time", "2026-12-30 10:20:00 End Time",
               "Channel Number: 2", "Sample Per Line: 250", "Total Sample: 300000", {}};
    for (int s = 0; s < kSeconds; ++s) {
        if (s) record.EEGData += "\r\n";
        record.EEGData += Block(s);
    }
    const std::string json = record.ToJson();
    const unsigned char key[16] = {'R', 'k', '7', 'Q', 'w', '2', 'Z', 'p', '9', 'X', 'b', 'L', '4', 'm', 'N', 'c'};
    for (auto _ : state) {
        // The output buffers belong to each run, as they do to any one-shot use.
        std::unique_ptr<unsigned char[]> cipher(new unsigned char[json.size() + 16]);
        std::unique_ptr<unsigned char[]> text(new unsigned char[(json.size() + 16 + 2) / 3 * 4 + 1]);
        EVP_CIPHER_CTX* ctx = EVP_CIPHER_CTX_new();
        int n = 0, tail = 0;
        EVP_EncryptInit_ex(ctx, EVP_aes_128_ecb(), nullptr, key, nullptr);
        EVP_EncryptUpdate(ctx, cipher.get(), &n, reinterpret_cast<const unsigned char*>(json.data()),
                          static_cast<int>(json.size()));
        EVP_EncryptFinal_ex(ctx, cipher.get() + n, &tail);
        EVP_CIPHER_CTX_free(ctx);
        int chars = EVP_EncodeBlock(text.get(), cipher.get(), n + tail);
        benchmark::DoNotOptimize(chars);
        benchmark::DoNotOptimize(text.get());
        benchmark::ClobberMemory();
    }
    state.counters["json_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_CipherBaseline)->Unit(benchmark::kMillisecond);

// Formatting the 1,200 blocks alone (600,000 samples in F5).
void BM_FormatBlocks20Min(benchmark::State& state) {
    Samples();
    for (auto _ : state)
        for (int s = 0; s < kSeconds; ++s) benchmark::DoNotOptimize(Block(s));
    state.SetItemsProcessed(state.iterations() * kSeconds * kSamples * 2);
}
BENCHMARK(BM_FormatBlocks20Min)->Unit(benchmark::kMillisecond);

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
        fs::remove_all(TrainInfo::RecordFolder());  // as a training's start does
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
