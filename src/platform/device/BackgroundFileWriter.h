#pragma once
// An atomic file (AtomicFile::Writer) whose pieces reach the device from a thread of its own
// while the caller makes the next ones: the kernel's copy of a large file runs beside the work
// that produces it. The caller still waits for the whole file: Commit returns once every piece is
// written and the file is under its name. Commit and the opening run on the caller's thread, so
// AtomicFile::LastWriteError tells the caller why a write failed, as it does for the plain writer.
// Pieces are copied (the caller may reuse its buffer at once); a thread that cannot be started
// leaves the writing to the caller's thread.
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

#include "platform/device/AtomicFile.h"

namespace platform {

class BackgroundFileWriter {
public:
    explicit BackgroundFileWriter(const std::filesystem::path& file);
    // Without a Commit the file is dropped, as an uncommitted AtomicFile::Writer is.
    ~BackgroundFileWriter();
    BackgroundFileWriter(const BackgroundFileWriter&) = delete;
    BackgroundFileWriter& operator=(const BackgroundFileWriter&) = delete;

    void Append(std::string_view bytes);
    // False, logged, when the file could not be written (nothing is left under its name).
    bool Commit();

    // Bytes gathered before they are handed to the writing thread.
    static constexpr std::size_t kHandOver = 256 * 1024;

private:
    void HandOver();
    void Run();
    void Stop();

    AtomicFile::Writer file_;
    std::string filling_;  // the caller's
    std::string pending_;  // handed over, not yet taken
    std::string writing_;  // the thread's
    bool hasPending_ = false;
    bool closing_ = false;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::thread thread_;
};

}  // namespace platform
