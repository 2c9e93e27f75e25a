/*
 * Keeps one process-wide list of faulted folders behind a mutex and answers two questions from it:
 * may this path be changed, and how many bytes may still be written to it. The same answers serve
 * the public calls and a SQLite file layer, which is registered as the default when the first
 * fault is added. That layer forwards to the previous default and steps in only at open, write,
 * truncate and delete. Paths are compared as text, so folders and queried files must both pass
 * through Canonical first.
 */
#include "platform/device/StorageFaults.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A missing space and a space of 0 differ: without one, changes and writes give EROFS; at 0,
// writes give ENOSPC while files may still be created, renamed or removed.
struct Fault {
    std::string folder;                   // canonical, without a trailing separator
    std::optional<std::uintmax_t> space;  // space left; none: read-only
};

// Not recursive: ChangeErrorOf and AllowOf take it themselves, so they must not be called with it
// held.
std::mutex& FaultMutex() {
    static std::mutex m;
    return m;
}

std::vector<Fault>& Faults() {
    static std::vector<Fault> faults;
    return faults;
}

// Links are resolved in the part of the path that exists and the rest is tidied as text, so a file
// not yet made still begins with its folder's canonical name.
std::string Canonical(const fs::path& path) {
    std::error_code ec;
    fs::path out = fs::weakly_canonical(fs::absolute(path, ec), ec);
    // When links can't be resolved, a purely textual clean-up has to do.
    if (ec) out = fs::absolute(path, ec).lexically_normal();
    std::string text = out.string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// "/a/b" covers "/a/b" and "/a/b/c" but not "/a/bc", because a separator must follow the prefix.
// The root needs its own case, since its text already ends in that separator.
bool Under(const std::string& path, const std::string& folder) {
    return path == folder ||
           (path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
            (folder == "/" || path[folder.size()] == '/'));
}

// The fault over a canonical path; null when none. The caller holds the mutex.
Fault* FaultOver(const std::string& path) {
    // The first match in the order of adding wins, even if a later fault names a deeper folder.
    // The pointer goes stale once the list changes, hence the held mutex.
    for (Fault& f : Faults()) {
        if (Under(path, f.folder)) return &f;
    }
    return nullptr;
}

int ChangeErrorOf(const std::string& path) {
    std::lock_guard<std::mutex> lock(FaultMutex());
    const Fault* f = FaultOver(path);
    return f && !f->space ? EROFS : 0;
}

// Checks and charges under one lock, so two writers can't spend the same bytes. With 10 left, a
// request for 8 gets 8; the next one for 8 gets 2 and ENOSPC, and the space stays at 0.
std::size_t AllowOf(const std::string& path, std::size_t bytes, int* error) {
    std::lock_guard<std::mutex> lock(FaultMutex());
    Fault* f = FaultOver(path);
    if (!f) return bytes;
    if (!f->space) {
        if (error) *error = EROFS;
        return 0;
    }
    const auto allowed = static_cast<std::size_t>(std::min<std::uintmax_t>(*f->space, bytes));
    *f->space -= allowed;
    if (allowed < bytes && error) *error = ENOSPC;
    return allowed;
}

// ---- the SQLite file layer: the default one, with the faults ---------------------------------

sqlite3_vfs* gReal = nullptr;
// SQLite keeps a pointer to this after registration, so it must live as long as the process.
sqlite3_vfs gVfs;

// SQLite allocates this as raw memory and sees only a sqlite3_file, so base must stay the first
// member. No constructor or destructor runs: Open sets each field and Close frees the path.
struct FaultFile {
    sqlite3_file base;
    sqlite3_file* real;  // the default layer's file, right after this one
    std::string* path;   // canonical; null for a file without a name
};

FaultFile* Of(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f); }
sqlite3_file* Real(sqlite3_file* f) { return Of(f)->real; }

int Close(sqlite3_file* f) {
    FaultFile* ff = Of(f);
    const int rc = ff->real->pMethods ? ff->real->pMethods->xClose(ff->real) : SQLITE_OK;
    delete ff->path;
    ff->path = nullptr;
    return rc;
}
int Read(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), buf, amount, offset);
}
int Write(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    FaultFile* ff = Of(f);
    if (ff->path) {
        int error = 0;
        const auto n = static_cast<std::size_t>(amount);
        // A short allowance fails the whole write before the real file is touched, and still uses
        // up what space was left. Bytes written are counted, not file growth, so rewriting a page
        // costs again.
        if (AllowOf(*ff->path, n, &error) < n)
            return error == ENOSPC ? SQLITE_FULL : SQLITE_READONLY;
    }
    return ff->real->pMethods->xWrite(ff->real, buf, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    FaultFile* ff = Of(f);
    // Only a read-only fault stops this; on a filling disk truncation passes and gives no space
    // back.
    if (ff->path && ChangeErrorOf(*ff->path) != 0) return SQLITE_READONLY;
    return ff->real->pMethods->xTruncate(ff->real, size);
}
int Sync(sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) { return Real(f)->pMethods->xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return Real(f)->pMethods->xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
}

// One table per version of the default layer's files, so that SQLite never calls a method the
// real file does not have.
const sqlite3_io_methods kMethods[3] = {
    {1, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl,
     SectorSize, DeviceCharacteristics, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr},
    {2, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl,
     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, nullptr, nullptr},
    {3, Close, Read, Write, Truncate, Sync, FileSize, Lock, Unlock, CheckReservedLock, FileControl,
     SectorSize, DeviceCharacteristics, ShmMap, ShmLock, ShmBarrier, ShmUnmap, Fetch, Unfetch},
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    FaultFile* ff = Of(file);
    // SQLite calls xClose after a failed open only if this is set, so it stays null until the real
    // file is open.
    ff->base.pMethods = nullptr;
    ff->real = reinterpret_cast<sqlite3_file*>(ff + 1);
    ff->path = nullptr;
    std::string path = name ? Canonical(name) : std::string();
    if (!path.empty() && ChangeErrorOf(path) != 0 && (flags & SQLITE_OPEN_READWRITE)) {
        // A read-only device: an existing database opens read-only, as SQLite's own layer does
        // when the file cannot be opened for writing; nothing can be made there.
        std::error_code ec;
        if (!(flags & SQLITE_OPEN_MAIN_DB) || !fs::exists(path, ec)) return SQLITE_CANTOPEN;
        // The create flag goes too, as SQLite allows it only together with read-write.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = gReal->xOpen(gReal, name, ff->real, flags, outFlags);
    if (ff->real->pMethods == nullptr) return rc;
    // A newer default layer, say version 4, gets the version 3 table.
    const int version = std::clamp(ff->real->pMethods->iVersion, 1, 3);
    ff->base.pMethods = &kMethods[version - 1];
    if (!path.empty()) ff->path = new std::string(std::move(path));
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (name && ChangeErrorOf(Canonical(name)) != 0) return SQLITE_IOERR_DELETE;
    return gReal->xDelete(gReal, name, syncDir);
}

// Puts the faulting layer in place as SQLite's default, once, the first time a fault is set.
void InstallSqliteLayer() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The default layer is registered by this call, so it must come before the lookup.
        sqlite3_initialize();
        gReal = sqlite3_vfs_find(nullptr);
        if (!gReal) return;
        // The copy carries over the default layer's other methods and its private data; only open
        // and delete are replaced.
        gVfs = *gReal;
        gVfs.iVersion = std::min(gReal->iVersion, 3);
        // Room for the wrapper and, right behind it, the default layer's own file object.
        gVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + gReal->szOsFile;
        gVfs.zName = "storage-faults";
        gVfs.pNext = nullptr;
        gVfs.xOpen = Open;
        gVfs.xDelete = Delete;
        sqlite3_vfs_register(&gVfs, 1);
    });
}

// Setting a folder again replaces its fault: after 100 bytes and then 50, 50 are left, whatever
// was written before.
void Add(const fs::path& folder, std::optional<std::uintmax_t> space) {
    InstallSqliteLayer();
    std::lock_guard<std::mutex> lock(FaultMutex());
    const std::string canonical = Canonical(folder);
    auto& faults = Faults();
    faults.erase(std::remove_if(faults.begin(), faults.end(),
                                [&](const Fault& f) { return f.folder == canonical; }),
                 faults.end());
    faults.push_back(Fault{canonical, space});
}

}  // namespace

void StorageFaults::MakeReadOnly(const fs::path& folder) { Add(folder, std::nullopt); }

void StorageFaults::FillAfter(const fs::path& folder, std::uintmax_t bytes) { Add(folder, bytes); }

// A database opened read-only under a fault stays so until it is reopened, because its flags were
// chosen at open.
void StorageFaults::Clear() {
    std::lock_guard<std::mutex> lock(FaultMutex());
    Faults().clear();
}

int StorageFaults::ChangeError(const fs::path& path) {
    {
        std::lock_guard<std::mutex> lock(FaultMutex());
        // Without faults the path is never resolved, which spares file system calls. The lock ends
        // with this block because ChangeErrorOf takes it again.
        if (Faults().empty()) return 0;
    }
    return ChangeErrorOf(Canonical(path));
}

std::size_t StorageFaults::Allow(const fs::path& path, std::size_t bytes, int* error) {
    {
        std::lock_guard<std::mutex> lock(FaultMutex());
        if (Faults().empty()) return bytes;
    }
    return AllowOf(Canonical(path), bytes, error);
}

}  // namespace platform
