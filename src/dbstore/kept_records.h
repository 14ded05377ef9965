// Whether the records this process kept of a file (dbstore/record_cache.h)
// still hold at its next write lock. They are kept past an unlock only when
// the kernel watches the file (a local file system, platform/
// file_change_watch.h) and saw nothing but this process's own writes up to
// the unlock; they still hold at the next lock only when the kernel saw
// nothing at all in between. Another process's write, or anything else
// that happens to the file, drops them, and the disk is read as before.
#pragma once

#include <cstdint>

#include "dbstore/library_state.h"

namespace kavri::kept_records {

// Right after the write lock is taken. True when the records kept at the
// last unlock stay; otherwise the file's records are dropped.
bool atLock(LibraryState& lib, int32_t handle);

// After everything is written out, right before the write lock is given
// back (exclusive is whether this process held it exclusively).
void atUnlock(LibraryState& lib, int32_t handle, bool exclusive);

// Forgets the file's records (the file is closed).
void forget(LibraryState& lib, int32_t handle);

}  // namespace kavri::kept_records
