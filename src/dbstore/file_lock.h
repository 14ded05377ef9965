// The operating-system locks of an open database file and what this process
// keeps of the file between two of them. Several processes may use one file:
// each open holds the in-use range shared until the file is closed, a write
// sequence holds the write range exclusively, a read holds it shared. Right
// after a lock is taken, what this process remembers of the file is brought
// up to date, since another process may have written it in between.
#pragma once

#include <string>

#include "dbstore/ifltab.h"
#include "dbstore/library_state.h"
#include "platform/file_locks.h"

namespace kavri::file_lock {

// The path of the table's open file, for messages.
std::string fileName(LibraryState& lib, Ifltab IFLTAB);

// Waits for the in-use lock (shared) of the handle's file: a process that
// replaces the file holds it exclusively meanwhile. A file system without
// locks is reported once and used without them.
void holdInUse(LibraryState& lib, int32_t handle, const std::string& name);

// Waits for the write range of the table's file, unless the table holds it
// already (an exclusive lock also serves a read). Returns 0, or EINTR when a
// signal held back ended the wait (nothing is locked then).
int lockWrites(LibraryState& lib, Ifltab IFLTAB, LockKind kind);

// Gives the write range back; true when the table held it.
bool unlockWrites(LibraryState& lib, Ifltab IFLTAB);

// Clean buffers of the table's file are read again in place (same buffer,
// same pool state); changed ones are this process's own and stay.
void refreshBuffers(LibraryState& lib, Ifltab IFLTAB);

// After a lock: clean buffers of the file are read again in place (same
// buffer, so the pool's later choices and the write order stay those of a
// single process); the permanent section is taken from the file into the
// table. When another process changed the section meanwhile, the end
// address written and MXREC are raised to the new file size, and the
// remembered lookup and compression defaults are forgotten.
void refresh(LibraryState& lib, Ifltab IFLTAB);

// A read of the table's file under the shared write lock, refreshed as
// above; nothing is taken when the table holds the lock already.
class ReadLock {
  public:
    explicit ReadLock(LibraryState& lib, Ifltab IFLTAB);
    ~ReadLock();
    ReadLock(const ReadLock&) = delete;
    ReadLock& operator=(const ReadLock&) = delete;

  private:
    LibraryState& lib_;
    Ifltab IFLTAB_;
    bool taken_ = false;
};

}  // namespace kavri::file_lock
