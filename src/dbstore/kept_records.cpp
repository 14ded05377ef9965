#include "dbstore/kept_records.h"

#include "dbstore/library_state.h"

namespace kavri::kept_records {

bool atLock(LibraryState& lib, int32_t handle) {
    const bool watched = lib.keptPastUnlock.erase(handle) != 0;
    const bool kept = lib.handles.unchangedSinceWatched(handle) && watched;
    if (!kept) lib.recordCache.drop(handle);
    return kept;
}

void atUnlock(LibraryState& lib, int32_t handle, bool exclusive) {
    // Nobody else wrote since the lock only when this process held it
    // exclusively; its own writes were not reported meanwhile.
    if (exclusive && lib.handles.watchFromNow(handle)) {
        lib.keptPastUnlock.insert(handle);
    } else {
        forget(lib, handle);
    }
}

void forget(LibraryState& lib, int32_t handle) {
    lib.keptPastUnlock.erase(handle);
    lib.recordCache.drop(handle);
}

}  // namespace kavri::kept_records
