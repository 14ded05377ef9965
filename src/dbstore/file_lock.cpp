/*
 * Takes and gives back the locks on a database file and brings the table and the buffer pool up to
 * date with what the file now holds. ReadLock ties the steps together: its constructor calls
 * lockWrites and then refresh, its destructor unlockWrites. refresh rereads the clean buffers
 * first, because it then takes record 1 from the pool when a buffer holds it. Where locking fails
 * for a reason other than a signal, work goes on as if the lock had been granted.
 */
#include "dbstore/file_lock.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "dbstore/buffer_pool.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "dbstore/request_errors.h"

namespace kavri::file_lock {

namespace {

// Reports once per run that locks do not work where the file lies (a network
// file system whose server keeps none, for one); the run goes on without.
void reportNoLocks(LibraryState& lib, const std::string& name, int error) {
    // The flag lives in the library state, so the first file that cannot be locked uses up the one
    // message for all files of the run.
    bool& reported = lib.noLocksReported;
    if (reported) return;
    reported = true;
    std::fprintf(stderr,
                 "RBX: %s cannot be locked (%s); other programs using it at the same time may "
                 "damage it\n",
                 name.c_str(), std::strerror(error));
}

// Record into words, read from the file; a record beyond the end reads as
// zeros where the file has no bytes.
void readRecord(LibraryState& lib, Ifltab IFLTAB, int32_t record, std::span<int32_t> words) {
    const PhysicalStatus read = PHYSRD(lib, {.HANDLE = iflWord(IFLTAB, ifl::kHandle),
                                             .IREC = record,
                                             .BUFFER = words,
                                             .NWORDS = kRecordWords});
    if (read.ISTAT > 0) {
        int32_t address = 0;
        ZRECAD(address, record, 1);
        request::readError(lib, IFLTAB,
                           {.kind = request::Kind::Get,
                            .IADD = address,
                            .IREC = record,
                            .IWRD = 1,
                            .NUMB = kRecordWords},
                           record, read);
    }
}

}  // namespace

std::string fileName(LibraryState& lib, Ifltab IFLTAB) {
    return lib.handles.fileName(iflWord(IFLTAB, ifl::kHandle));
}

void holdInUse(LibraryState& lib, int32_t handle, const std::string& name) {
    const int error =
        lib.handles.lock(handle, LockRange::inUse, LockKind::shared, true,
                         "RBX: waiting for " + name + ": another program is replacing the file");
    // EINTR means that the wait was cut off, not that locks do not work here, so it must not use
    // up the single report.
    if (error != 0 && error != EINTR) reportNoLocks(lib, name, error);
}

int lockWrites(LibraryState& lib, Ifltab IFLTAB, LockKind kind) {
    const int32_t handle = iflWord(IFLTAB, ifl::kHandle);
    FileHandles& files = lib.handles;
    const std::optional<LockKind> held = files.heldLock(handle, LockRange::writes);
    // A held exclusive lock serves either kind, a held shared one only a shared request; a shared
    // holder that asks for exclusive goes on to files.lock.
    if (held && (*held == LockKind::exclusive || kind == LockKind::shared)) return 0;
    const std::string name = files.fileName(handle);
    const int error = files.lock(handle, LockRange::writes, kind, true,
                                 "RBX: waiting for " + name + ": another program is writing it");
    if (error == EINTR) return EINTR;
    // Other failures still return 0, so callers go ahead unlocked; only EINTR tells them to stop.
    if (error != 0) reportNoLocks(lib, name, error);
    return 0;
}

bool unlockWrites(LibraryState& lib, Ifltab IFLTAB) {
    const int32_t handle = iflWord(IFLTAB, ifl::kHandle);
    FileHandles& files = lib.handles;
    if (!files.heldLock(handle, LockRange::writes)) return false;
    files.unlock(handle, LockRange::writes);
    return true;
}

void refreshBuffers(LibraryState& lib, Ifltab IFLTAB) {
    const int32_t handle = iflWord(IFLTAB, ifl::kHandle);
    // A changed buffer is this process's own write, newer than the file.
    for (PoolBuffer& b : lib.BUFPOL.buffers) {
        if (b.unit == handle && b.currentRecord > 0 && b.writeFlag == 0) {
            readRecord(lib, IFLTAB, b.currentRecord, b.words);
        }
    }
}

void refresh(LibraryState& lib, Ifltab IFLTAB) {
    refreshBuffers(lib, IFLTAB);
    const int32_t handle = iflWord(IFLTAB, ifl::kHandle);
    BufferPool& bufpol = lib.BUFPOL;

    std::array<int32_t, kRecordWords> first{};
    if (const int n = pool::find(lib, 1, handle); n != 0) {
        first = bufpol.buffer(n).words;
    } else {
        readRecord(lib, IFLTAB, 1, first);
    }
    const std::span<int32_t> section = permSection(IFLTAB);
    // Taken by value before the section is overwritten below, so the later comparison still sees
    // the old size.
    const int32_t heldSize = permWord(IFLTAB, perm::kFileSize);
    // A file left open under a lock keeps the size estimated at the open.
    int32_t& freshSize = first[perm::kFileSize - 1];
    // freshSize refers into first, so this reaches both the comparison and the copy; otherwise the
    // marker would count as a change and replace the size in the table.
    if (freshSize == kLockedSizeMarker) freshSize = heldSize;
    if (std::equal(section.begin(), section.end(), first.begin())) return;

    std::copy_n(first.begin(), kPermWords, section.begin());
    if (freshSize != heldSize) {
        int32_t& endWritten = iflWord(IFLTAB, ifl::kEndWritten);
        // The larger value wins: with 5200 already written, a fresh size of 5100 leaves 5200,
        // while 5400 raises it to 5400.
        endWritten = std::max(endWritten, freshSize);
        int32_t& mxrec = iflWord(IFLTAB, ifl::kMxrec);
        mxrec = std::max(mxrec, lastRecordOf(freshSize));
    }
    iflWord(IFLTAB, ifl::kLastNpath) = 0;
    iflWord(IFLTAB, ifl::kCompressionDefaults) = 0;
}

ReadLock::ReadLock(LibraryState& lib, Ifltab IFLTAB) : lib_(lib), IFLTAB_(IFLTAB) {
    const int32_t handle = iflWord(IFLTAB, ifl::kHandle);
    // A lock already held belongs to an outer caller, so taken_ stays false and the destructor
    // leaves it in place. An interrupted wait also leaves it false, with nothing refreshed.
    if (lib.handles.heldLock(handle, LockRange::writes)) return;
    if (lockWrites(lib, IFLTAB, LockKind::shared) != 0) return;
    taken_ = true;
    refresh(lib, IFLTAB);
}

ReadLock::~ReadLock() {
    if (taken_) unlockWrites(lib_, IFLTAB_);
}

}  // namespace kavri::file_lock
