#pragma once
// Whole-file reads and crash-safe writes: a write goes to a temporary file in the same folder,
// is flushed to disk, then renamed over the target, so readers see the old or the new content
// and never a half-written file.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class AtomicFile {
public:
    // Creates missing parent folders. False, logged, on any failure (the target is untouched).
    static bool Write(const std::filesystem::path& file, std::string_view content);
    // No value when the file is missing or unreadable.
    static std::optional<std::string> Read(const std::filesystem::path& file);
};

}  // namespace platform
