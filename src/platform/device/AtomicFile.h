#pragma once
// Whole-file reads and crash-safe writes: a write goes to a temporary file in the same folder,
// is flushed to disk, then renamed over the target, so readers see the old or the new content
// and never a half-written file.
//
// Writes meet the device's storage faults (StorageFaults) where the real ones would strike: a
// read-only folder refuses the temporary file, a full disk fails its writing part-way (the
// temporary file is then removed).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace platform {

class AtomicFile {
public:
    // Creates missing parent folders. False, logged, on any failure (the target is untouched).
    static bool Write(const std::filesystem::path& file, std::string_view content);

    // The same write made piece by piece: the temporary file is opened at once, takes each piece
    // as it comes, and becomes the target on Commit. Dropped without a Commit, or after a piece
    // failed, it leaves nothing behind; the failure is logged by Commit (or at the opening) and
    // told by LastWriteError.
    class Writer {
    public:
        explicit Writer(const std::filesystem::path& file);
        ~Writer();
        Writer(const Writer&) = delete;
        Writer& operator=(const Writer&) = delete;
        // False once a piece could not be written (the rest are not tried).
        bool Append(std::string_view bytes);
        bool Commit();

    private:
        std::filesystem::path file_, temp_;
        int fd_ = -1;
        int error_ = 0;
    };
    // Why the latest Write on this thread failed (no space left, read-only ...); empty after one
    // that succeeded.
    static std::error_code LastWriteError();
    // No value when the file is missing or unreadable.
    static std::optional<std::string> Read(const std::filesystem::path& file);
    // A file renamed or removed, as the device allows (a missing file removes without error).
    // False with `error` set when it cannot be.
    static bool Rename(const std::filesystem::path& from, const std::filesystem::path& to,
                       std::error_code& error);
    static bool Remove(const std::filesystem::path& file, std::error_code& error);
};

}  // namespace platform
