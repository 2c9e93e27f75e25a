#pragma once
// What every fuzz target shares: invariant checks that end the run with a finding, the seed
// writer, a fresh run of the app for each input with its data folder in a scratch folder, and a
// simple record format for inputs made of several pieces.
//
// A target defines LLVMFuzzerTestOneInput and WriteSeeds. Run with NT_FUZZ_WRITE_SEEDS=DIR
// (scripts/fuzz.sh seeds), a target writes its seed inputs into DIR, made by the app's own code,
// instead of fuzzing.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Ends the run with a finding when `cond` does not hold: libFuzzer keeps the input.
#define NT_FUZZ_CHECK(cond, what) \
    ((cond) ? (void)0 : ::fuzz::Violated(#cond, (what), __FILE__, __LINE__))

namespace fuzz {

[[noreturn]] void Violated(const char* condition, std::string_view what, const char* file, int line);

class SeedWriter {
public:
    explicit SeedWriter(std::filesystem::path folder);
    // Writes one seed input under the name (a plain file name).
    void Add(std::string_view name, std::string_view bytes);
    void Add(std::string_view name, std::span<const std::uint8_t> bytes);
    int Count() const { return count_; }

private:
    std::filesystem::path folder_;
    int count_ = 0;
};

// Defined by each target: its seed inputs.
void WriteSeeds(SeedWriter& seeds);

// The process's scratch folder (under $TMPDIR, removed at exit).
const std::filesystem::path& ScratchFolder();
// An empty folder of that name under the scratch folder (emptied if it was there).
std::filesystem::path EmptyFolder(std::string_view name);

// A fresh engine and a fresh run of the app's process-wide state, with an empty data folder,
// the asset folder of the repository, no log sink and the wall clock fixed. Returns the data
// folder.
std::filesystem::path FreshApp();

// Inputs of several pieces: each piece is one kind byte, a length (one byte, or two for
// LongPiece) and that many bytes. A cut-short last piece is taken as far as it goes.
struct Piece {
    std::uint8_t kind = 0;
    std::string_view bytes;
};
class PieceReader {
public:
    PieceReader(const std::uint8_t* data, std::size_t size, bool longLengths = false);
    std::optional<Piece> Next();

private:
    std::string_view rest_;
    bool long_;
};
// Appends a piece in that format.
void AddPiece(std::string& out, std::uint8_t kind, std::string_view bytes, bool longLengths = false);

}  // namespace fuzz
