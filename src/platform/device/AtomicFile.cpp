/*
 * Replaces files through a temporary neighbour: a Writer opens it, Append fills it, and Commit
 * syncs, closes and renames it over the target. The first failed piece sticks in the Writer, so
 * later ones are skipped and Commit reports it. StorageFaults is asked before folders are created
 * and before files are opened, written, renamed or removed, and a fault it gives is handled like
 * an errno. Reads do not consult it.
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

#include "platform/device/StorageFaults.h"
#include "platform/engine/Log.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// Kept per thread, so writers on different threads don't overwrite each other's reason. Opening a
// Writer clears it; a failed opening or Commit sets it.
thread_local std::error_code tLastWriteError;

bool Fail(int error) {
    tLastWriteError = std::error_code(error, std::generic_category());
    return false;
}

// Writes everything, as far as the device lets it; errno tells why not.
bool WriteAll(int fd, const fs::path& file, std::string_view content) {
    const char* p = content.data();
    std::size_t left = content.size();
    while (left > 0) {
        int fault = 0;
        // The allowance may be smaller than what is left, and write may take less still, so the
        // loop advances by the count really written and asks again.
        const std::size_t allowed = StorageFaults::Allow(file, left, &fault);
        if (allowed == 0) {
            errno = fault;
            return false;
        }
        ssize_t n = ::write(fd, p, allowed);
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

std::error_code AtomicFile::LastWriteError() { return tLastWriteError; }

AtomicFile::Writer::Writer(const fs::path& file) : file_(file) {
    tLastWriteError.clear();
    std::error_code ec;
    if (file.has_parent_path() && !fs::is_directory(file.parent_path(), ec)) {
        if (const int fault = StorageFaults::ChangeError(file.parent_path()))
            ec = std::error_code(fault, std::generic_category());
        else
            fs::create_directories(file.parent_path(), ec);
    }
    if (ec) {
        Log::Error("Cannot create the folder of " + file.string() + ": " + ec.message());
        Fail(ec.value());
        return;
    }
    static std::atomic<unsigned> counter{0};
    temp_ = file;
    // The process id and the counter keep two writers of one target, in the same process or in
    // two, from sharing a temporary file.
    temp_ += ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);

    const int fault = StorageFaults::ChangeError(temp_);
    fd_ = fault != 0 ? -1 : ::open(temp_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd_ < 0) {
        const int error = fault != 0 ? fault : errno;
        Log::Error("Cannot write " + temp_.string() + ": " + std::strerror(error));
        Fail(error);
    }
}

AtomicFile::Writer::~Writer() {
    if (fd_ < 0) return;
    ::close(fd_);
    ::unlink(temp_.c_str());  // never committed: nothing is left under any name
}

bool AtomicFile::Writer::Append(std::string_view bytes) {
    if (fd_ < 0 || error_ != 0) return false;
    if (!WriteAll(fd_, temp_, bytes)) error_ = errno;
    return error_ == 0;
}

bool AtomicFile::Writer::Commit() {
    if (fd_ < 0) return false;
    int savedErrno = error_;
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on incomplete data. After a failed Append the sync is skipped, and that first error outranks
    // a later one from close.
    bool ok = error_ == 0 && ::fsync(fd_) == 0;
    if (!ok && savedErrno == 0) savedErrno = errno;
    ok = (::close(fd_) == 0) && ok;
    if (!ok && savedErrno == 0) savedErrno = errno;
    // Leaves the destructor nothing to close or unlink.
    fd_ = -1;
    if (ok) {
        const int renameFault = StorageFaults::ChangeError(file_);
        if (renameFault == 0 && ::rename(temp_.c_str(), file_.c_str()) == 0) return true;
        savedErrno = renameFault != 0 ? renameFault : errno;
    }
    ::unlink(temp_.c_str());
    Log::Error("Cannot write " + file_.string() + ": " + std::strerror(savedErrno));
    return Fail(savedErrno);
}

bool AtomicFile::Write(const fs::path& file, std::string_view content) {
    Writer writer(file);
    // The result can be ignored because Commit fails on the error Append stored.
    writer.Append(content);
    return writer.Commit();
}

bool AtomicFile::Rename(const fs::path& from, const fs::path& to, std::error_code& error) {
    error.clear();
    int fault = StorageFaults::ChangeError(from);
    if (fault == 0) fault = StorageFaults::ChangeError(to);
    if (fault != 0) {
        error = std::error_code(fault, std::generic_category());
        return false;
    }
    fs::rename(from, to, error);
    return !error;
}

bool AtomicFile::Remove(const fs::path& file, std::error_code& error) {
    error.clear();
    // Looks at a symlink itself, so a dangling one counts as present and is removed. The missing
    // case is tested before the error, since symlink_status may set one for it.
    const fs::file_status st = fs::symlink_status(file, error);
    if (st.type() == fs::file_type::not_found) {
        error.clear();
        return true;
    }
    if (error) return false;
    if (const int fault = StorageFaults::ChangeError(file)) {
        error = std::error_code(fault, std::generic_category());
        return false;
    }
    fs::remove(file, error);
    return !error;
}

std::optional<std::string> AtomicFile::Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream content;
    content << in.rdbuf();
    // An empty file passes and returns an empty string: inserting no characters marks only the
    // output stream as failed.
    if (in.bad()) return std::nullopt;
    return std::move(content).str();
}

}  // namespace platform
