/*
 * Replaces whole files by way of a temporary neighbour and reads whole files into a string. Write
 * goes through create, write, fsync, close and rename in that order, and any failure after the
 * open removes the temporary file.
 */
#include "platform/device/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/engine/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

bool WriteAll(int fd, std::string_view content) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop moves on by the count taken and
        // retries when a signal interrupts it.
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool AtomicFile::Write(const fs::path& file, std::string_view content) {
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    if (ec) {
        Log::Error("Cannot create the folder of " + file.string() + ": " + ec.message());
        return false;
    }
    static std::atomic<unsigned> counter{0};
    fs::path temp = file;
    // Process id and counter keep simultaneous writes to one target from sharing a temporary file.
    temp += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::Error("Cannot write " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = WriteAll(fd, content) && ::fsync(fd) == 0;
    // Saved now because close and unlink may overwrite errno.
    int savedErrno = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), file.c_str()) == 0) return true;
    // If ok still holds here, the rename was the step that failed.
    if (ok) savedErrno = errno;
    ::unlink(temp.c_str());
    Log::Error("Cannot write " + file.string() + ": " + std::strerror(savedErrno));
    return false;
}

std::optional<std::string> AtomicFile::Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file yields an empty string, not nullopt.
    if (in.bad()) return std::nullopt;
    return std::move(content).str();
}

}  // namespace platform
