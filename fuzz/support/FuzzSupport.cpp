/*
 * Gives each input a clean start and turns a broken invariant into an abort that libFuzzer
 * records. FreshApp resets the engine and the app's state and points them at a data folder inside
 * one scratch folder per process, made on first use and removed by an exit handler. PieceReader
 * and AddPiece are the two ends of one record format and have to change together. With
 * NT_FUZZ_WRITE_SEEDS set, LLVMFuzzerInitialize writes the target's seeds and ends the process
 * before any input runs.
 */
#include "FuzzSupport.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/device/AppPaths.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/media/Resources.h"
#include "platform/time/WallClock.h"
#include "support/AppState.h"

namespace fs = std::filesystem;

namespace fuzz {

void Violated(const char* condition, std::string_view what, const char* file, int line) {
    std::fprintf(stderr, "\n==%d== invariant broken at %s:%d: %s\n    %.*s\n", static_cast<int>(::getpid()), file,
                 line, condition, static_cast<int>(what.size()), what.data());
    std::fflush(stderr);
    std::abort();
}

SeedWriter::SeedWriter(fs::path folder) : folder_(std::move(folder)) { fs::create_directories(folder_); }

void SeedWriter::Add(std::string_view name, std::string_view bytes) {
    std::ofstream out(folder_ / std::string(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::fprintf(stderr, "cannot write the seed %.*s\n", static_cast<int>(name.size()), name.data());
        std::exit(1);
    }
    ++count_;
}

void SeedWriter::Add(std::string_view name, std::span<const std::uint8_t> bytes) {
    Add(name, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

namespace {

void RemoveScratch() {
    // The error_code overload keeps a failed removal from throwing out of an exit handler, which
    // would end in std::terminate.
    std::error_code ec;
    fs::remove_all(ScratchFolder(), ec);
}

}  // namespace

const fs::path& ScratchFolder() {
    static const fs::path folder = [] {
        // A memory file system where there is one: the targets write files for every input.
        std::error_code ec;
        fs::path base = std::getenv("TMPDIR") ? fs::temp_directory_path(ec) : fs::path("/dev/shm");
        // Either choice falls back to /tmp when it is missing or not writable.
        if (ec || ::access(base.c_str(), W_OK) != 0) base = "/tmp";
        fs::path f = base / ("nt-fuzz-" + std::to_string(::getpid()));
        // A folder left by an earlier process with the same id is cleared first; std::abort runs
        // no exit handlers, so one can remain.
        fs::remove_all(f, ec);
        fs::create_directories(f);
        std::atexit(RemoveScratch);
        return f;
    }();
    return folder;
}

fs::path EmptyFolder(std::string_view name) {
    fs::path folder = ScratchFolder() / std::string(name);
    std::error_code ec;
    if (fs::is_directory(folder, ec)) {
        for (const auto& entry : fs::directory_iterator(folder, ec)) fs::remove_all(entry.path(), ec);
    } else {
        fs::create_directories(folder);
    }
    return folder;
}

fs::path FreshApp() {
    platform::Log::RemoveAllSinks();
    platform::Engine::Reset();
    ResetAppState();
    const fs::path data = EmptyFolder("data");
    platform::AppPaths::SetDataFolder(data);
    // The asset folder is set before the next line reads it back as the resource root; a target
    // with its own assets calls SetRoot again afterwards.
    platform::AppPaths::SetAssetFolder({});
    platform::Resources::SetRoot(platform::AppPaths::AssetFolder());
    // Static, so that the lambda below can read it without a capture.
    static const auto fixed = platform::WallClock::LocalTime(2025, 3, 3, 14, 5, 9);
    platform::WallClock::SetSource([] { return fixed; });
    return data;
}

PieceReader::PieceReader(const std::uint8_t* data, std::size_t size, bool longLengths)
    : rest_(reinterpret_cast<const char*>(data), size), long_(longLengths) {}

std::optional<Piece> PieceReader::Next() {
    const std::size_t header = long_ ? 3 : 2;
    if (rest_.size() < header) return std::nullopt;
    Piece p;
    p.kind = static_cast<std::uint8_t>(rest_[0]);
    std::size_t length = static_cast<std::uint8_t>(rest_[1]);
    // Two length bytes are high byte first: 0x01 0x02 gives 258.
    if (long_) length = length << 8 | static_cast<std::uint8_t>(rest_[2]);
    rest_.remove_prefix(header);
    // A length beyond the input is cut to what is left, so the last piece may be short or empty.
    if (length > rest_.size()) length = rest_.size();
    p.bytes = rest_.substr(0, length);
    rest_.remove_prefix(length);
    return p;
}

void AddPiece(std::string& out, std::uint8_t kind, std::string_view bytes, bool longLengths) {
    // Longer bytes are cut to what the length field can hold: 300 bytes with a one-byte length are
    // stored as 255.
    const std::size_t max = longLengths ? 0xFFFF : 0xFF;
    const std::size_t length = bytes.size() < max ? bytes.size() : max;
    out += static_cast<char>(kind);
    if (longLengths) out += static_cast<char>(length >> 8);
    out += static_cast<char>(length & 0xFF);
    out.append(bytes.substr(0, length));
}

}  // namespace fuzz

// libFuzzer calls this once before the first input: the seed mode ends the process here.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* folder = std::getenv("NT_FUZZ_WRITE_SEEDS"); folder && *folder) {
        fuzz::SeedWriter seeds{fs::path(folder)};
        fuzz::WriteSeeds(seeds);
        std::printf("%d seeds written to %s\n", seeds.Count(), folder);
        std::exit(0);
    }
    return 0;
}
