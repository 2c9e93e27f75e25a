#pragma once
// Faults of the device's storage, as tests set them (like the simulated band's dropped frames):
// a folder that has become read-only, or a disk that fills after some more bytes. The app meets
// them where it meets the real ones: its file writes (AtomicFile) fail with EROFS or ENOSPC, and
// SQLite databases, through a file layer that stands in for SQLite's default one once a fault
// has been set, open read-only (writes then fail with SQLITE_READONLY) or fail with SQLITE_FULL.
// A fault covers the folder and everything below it. Nothing is faulted unless set; thread-safe.
#include <cstddef>
#include <cstdint>
#include <filesystem>

namespace platform {

class StorageFaults {
public:
    // Files under `folder` can be read; nothing there can be created, written, renamed or
    // removed.
    static void MakeReadOnly(const std::filesystem::path& folder);
    // Under `folder`, writes fail once `bytes` more bytes have been written there.
    static void FillAfter(const std::filesystem::path& folder, std::uintmax_t bytes);
    // Every fault is lifted.
    static void Clear();

    // For the file layer. 0 when `path` may be created, renamed or removed now; otherwise the
    // errno the device gives (EROFS).
    static int ChangeError(const std::filesystem::path& path);
    // For the file layer: how many of `bytes` may be written to `path` now; they are taken from
    // the space left. Fewer than asked: the rest fails with `*error` (ENOSPC, or EROFS).
    static std::size_t Allow(const std::filesystem::path& path, std::size_t bytes, int* error);
};

}  // namespace platform
