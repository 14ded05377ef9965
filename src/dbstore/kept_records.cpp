#include "dbstore/kept_records.h"

#include "dbstore/library_state.h"

namespace kavri::kept_records {

bool atLock(int32_t handle) {
    LibraryState& state = libraryState();
    const bool kept =
        state.keptPastUnlock.erase(handle) != 0 && fileHandles().unchangedSinceSettled(handle);
    if (!kept) state.recordCache.drop(handle);
    return kept;
}

void atUnlock(int32_t handle, bool exclusive) {
    LibraryState& state = libraryState();
    // Every write queued until now is this process's own only while no other
    // process could write, that is while this one held the lock exclusively.
    if (exclusive && fileHandles().settleChanges(handle)) {
        state.keptPastUnlock.insert(handle);
    } else {
        forget(handle);
    }
}

void forget(int32_t handle) {
    LibraryState& state = libraryState();
    state.keptPastUnlock.erase(handle);
    state.recordCache.drop(handle);
}

}  // namespace kavri::kept_records
