#include "server/db/WalBatchVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <new>
#include <string>

namespace server {

namespace {

// The journal's layout: a header, then frames of a header and a page each.
constexpr sqlite3_int64 kJournalHeaderBytes = 32;
constexpr int kFrameHeaderBytes = 24;
constexpr int kMinPageBytes = 512;
constexpr int kMaxPageBytes = 65536;
// A transaction that spills many pages before its commit writes them out in parts this large.
constexpr std::size_t kMaxPendingBytes = 4u << 20;
constexpr std::size_t kWriteBytes = 64u << 10;

// The frames of a journal waiting to be written, from `at` on.
struct Batch {
    std::string pending;
    sqlite3_int64 at = 0;
    // A frame header is held and its page is expected next; whether that frame ends a commit.
    bool headerHeld = false;
    bool commits = false;
    // Where the next frame appended goes, once known, and the last header written straight
    // through. Only a header there is held: one written over an earlier frame (a commit's
    // frames get new checksums after one of its pages was written twice) has no page after
    // it, so held, it would wait past the commit's end.
    sqlite3_int64 next = -1;
    sqlite3_int64 lastHeader = -1;
};

struct File {
    sqlite3_file base;
    sqlite3_file* real;  // the default layer's file, in the same allocation right after this
    Batch* batch;        // only for a write-ahead journal
};

File* Of(sqlite3_file* file) {
    return reinterpret_cast<File*>(file);
}

sqlite3_file* Real(sqlite3_file* file) {
    return Of(file)->real;
}

sqlite3_vfs* Under(sqlite3_vfs* vfs) {
    return static_cast<sqlite3_vfs*>(vfs->pAppData);
}

bool IsPageSize(int bytes) {
    return bytes >= kMinPageBytes && bytes <= kMaxPageBytes && (bytes & (bytes - 1)) == 0;
}

// Writes what is held, in as few calls as the default layer takes (it writes less than
// 128 KiB a call). What could not be written is dropped with the error: the frames then belong
// to a commit that failed, and a later one writes them again.
int Flush(File* f) {
    Batch* b = f->batch;
    if (!b || b->pending.empty()) return SQLITE_OK;
    int rc = SQLITE_OK;
    for (std::size_t done = 0; done < b->pending.size() && rc == SQLITE_OK; done += kWriteBytes) {
        const std::size_t n = std::min(kWriteBytes, b->pending.size() - done);
        rc = f->real->pMethods->xWrite(f->real, b->pending.data() + done, static_cast<int>(n),
                                       b->at + static_cast<sqlite3_int64>(done));
    }
    b->pending.clear();
    b->headerHeld = false;
    b->commits = false;
    return rc;
}

int Close(sqlite3_file* file) {
    File* f = Of(file);
    const int flushed = Flush(f);
    const int closed = f->real->pMethods ? f->real->pMethods->xClose(f->real) : SQLITE_OK;
    delete f->batch;
    f->batch = nullptr;
    return flushed != SQLITE_OK ? flushed : closed;
}

int Read(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset) {
    if (const int rc = Flush(Of(file)); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xRead(Real(file), data, amount, offset);
}

int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
    File* f = Of(file);
    Batch* b = f->batch;
    if (b) {
        const auto* bytes = static_cast<const char*>(data);
        const bool follows =
            b->pending.empty() || offset == b->at + static_cast<sqlite3_int64>(b->pending.size());
        if (follows && !b->headerHeld && amount == kFrameHeaderBytes && offset >= kJournalHeaderBytes &&
            (!b->pending.empty() || offset == b->next)) {
            if (b->pending.empty()) b->at = offset;
            b->pending.append(bytes, static_cast<std::size_t>(amount));
            b->headerHeld = true;
            // A commit's frame carries the database's size in pages; any other frame has 0 there.
            b->commits = bytes[4] != 0 || bytes[5] != 0 || bytes[6] != 0 || bytes[7] != 0;
            return SQLITE_OK;
        }
        const sqlite3_int64 header = offset - kFrameHeaderBytes;
        if (follows && b->headerHeld && IsPageSize(amount) &&
            (header - kJournalHeaderBytes) % (kFrameHeaderBytes + amount) == 0) {
            b->pending.append(bytes, static_cast<std::size_t>(amount));
            b->headerHeld = false;
            b->next = offset + amount;
            // The commit leaves whole before the call that gave its last page returns.
            if (b->commits || b->pending.size() >= kMaxPendingBytes) return Flush(f);
            return SQLITE_OK;
        }
        // Anything else (the journal's own header, a frame written again in place) goes in order
        // after what is held.
        if (const int rc = Flush(f); rc != SQLITE_OK) return rc;
    }
    const int rc = f->real->pMethods->xWrite(f->real, data, amount, offset);
    if (b && rc == SQLITE_OK) {
        if (offset == 0 && amount == kJournalHeaderBytes) {
            b->next = kJournalHeaderBytes;  // the journal starts over
        } else if (amount == kFrameHeaderBytes && offset >= kJournalHeaderBytes) {
            b->lastHeader = offset;
        } else if (IsPageSize(amount) && offset == b->lastHeader + kFrameHeaderBytes) {
            b->next = std::max(b->next, offset + amount);
        }
    }
    return rc;
}

int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    if (const int rc = Flush(Of(file)); rc != SQLITE_OK) return rc;
    if (Batch* b = Of(file)->batch) b->next = -1;
    return Real(file)->pMethods->xTruncate(Real(file), size);
}

int Sync(sqlite3_file* file, int flags) {
    if (const int rc = Flush(Of(file)); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xSync(Real(file), flags);
}

int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    if (const int rc = Flush(Of(file)); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xFileSize(Real(file), size);
}

int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}

int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}

int CheckReservedLock(sqlite3_file* file, int* out) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), out);
}

int FileControl(sqlite3_file* file, int op, void* arg) {
    if (const int rc = Flush(Of(file)); rc != SQLITE_OK) return rc;
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}

int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}

int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

int ShmMap(sqlite3_file* file, int page, int pageBytes, int extend, void volatile** out) {
    const sqlite3_io_methods* m = Real(file)->pMethods;
    return m->iVersion >= 2 ? m->xShmMap(Real(file), page, pageBytes, extend, out) : SQLITE_IOERR_SHMMAP;
}

int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    const sqlite3_io_methods* m = Real(file)->pMethods;
    return m->iVersion >= 2 ? m->xShmLock(Real(file), offset, n, flags) : SQLITE_IOERR_SHMLOCK;
}

void ShmBarrier(sqlite3_file* file) {
    const sqlite3_io_methods* m = Real(file)->pMethods;
    if (m->iVersion >= 2) m->xShmBarrier(Real(file));
}

int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    const sqlite3_io_methods* m = Real(file)->pMethods;
    return m->iVersion >= 2 ? m->xShmUnmap(Real(file), deleteFlag) : SQLITE_OK;
}

int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** out) {
    const sqlite3_io_methods* m = Real(file)->pMethods;
    *out = nullptr;
    if (const int rc = Flush(Of(file)); rc != SQLITE_OK) return rc;
    return m->iVersion >= 3 ? m->xFetch(Real(file), offset, amount, out) : SQLITE_OK;
}

int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* page) {
    const sqlite3_io_methods* m = Real(file)->pMethods;
    return m->iVersion >= 3 ? m->xUnfetch(Real(file), offset, page) : SQLITE_OK;
}

const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    File* f = Of(file);
    f->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(File));
    f->real->pMethods = nullptr;
    f->batch = nullptr;
    sqlite3_vfs* under = Under(vfs);
    const int rc = under->xOpen(under, name, f->real, flags, outFlags);
    // A file the default layer left with methods must be closed through them, even after a
    // failed open.
    file->pMethods = f->real->pMethods ? &kMethods : nullptr;
    if (rc == SQLITE_OK && (flags & SQLITE_OPEN_WAL)) f->batch = new (std::nothrow) Batch;
    return rc;
}

int Delete(sqlite3_vfs* vfs, const char* name, int syncDir) {
    return Under(vfs)->xDelete(Under(vfs), name, syncDir);
}

int Access(sqlite3_vfs* vfs, const char* name, int flags, int* out) {
    return Under(vfs)->xAccess(Under(vfs), name, flags, out);
}

int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
    return Under(vfs)->xFullPathname(Under(vfs), name, size, out);
}

void* DlOpen(sqlite3_vfs* vfs, const char* name) {
    return Under(vfs)->xDlOpen(Under(vfs), name);
}

void DlError(sqlite3_vfs* vfs, int size, char* out) {
    Under(vfs)->xDlError(Under(vfs), size, out);
}

void (*DlSym(sqlite3_vfs* vfs, void* handle, const char* symbol))(void) {
    return Under(vfs)->xDlSym(Under(vfs), handle, symbol);
}

void DlClose(sqlite3_vfs* vfs, void* handle) {
    Under(vfs)->xDlClose(Under(vfs), handle);
}

int Randomness(sqlite3_vfs* vfs, int size, char* out) {
    return Under(vfs)->xRandomness(Under(vfs), size, out);
}

int Sleep(sqlite3_vfs* vfs, int microseconds) {
    return Under(vfs)->xSleep(Under(vfs), microseconds);
}

int CurrentTime(sqlite3_vfs* vfs, double* out) {
    return Under(vfs)->xCurrentTime(Under(vfs), out);
}

int GetLastError(sqlite3_vfs* vfs, int size, char* out) {
    return Under(vfs)->xGetLastError(Under(vfs), size, out);
}

int CurrentTimeInt64(sqlite3_vfs* vfs, sqlite3_int64* out) {
    return Under(vfs)->xCurrentTimeInt64(Under(vfs), out);
}

const char* Register() {
    sqlite3_vfs* under = sqlite3_vfs_find(nullptr);
    // The second version's clock is forwarded; a layer older than that is used as it is.
    if (!under || under->iVersion < 2) return nullptr;
    static sqlite3_vfs vfs = {};
    vfs.iVersion = 2;
    vfs.szOsFile = static_cast<int>(sizeof(File)) + under->szOsFile;
    vfs.mxPathname = under->mxPathname;
    vfs.zName = "server-wal-batch";
    vfs.pAppData = under;
    vfs.xOpen = Open;
    vfs.xDelete = Delete;
    vfs.xAccess = Access;
    vfs.xFullPathname = FullPathname;
    vfs.xDlOpen = DlOpen;
    vfs.xDlError = DlError;
    vfs.xDlSym = DlSym;
    vfs.xDlClose = DlClose;
    vfs.xRandomness = Randomness;
    vfs.xSleep = Sleep;
    vfs.xCurrentTime = CurrentTime;
    vfs.xGetLastError = GetLastError;
    vfs.xCurrentTimeInt64 = CurrentTimeInt64;
    if (sqlite3_vfs_register(&vfs, 0) != SQLITE_OK) return nullptr;
    return vfs.zName;
}

}  // namespace

const char* WalBatchVfs::Name() {
    static const char* const name = Register();
    return name;
}

}  // namespace server
