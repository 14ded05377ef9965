#include "dbstore/kept_records.h"

#include "dbstore/library_state.h"

namespace kavri::kept_records {

bool atLock(int32_t handle) {
    LibraryState& state = libraryState();
    const bool watched = state.keptPastUnlock.erase(handle) != 0;
    const bool kept = fileHandles().unchangedSinceWatched(handle) && watched;
    if (!kept) state.recordCache.drop(handle);
    return kept;
}

void atUnlock(int32_t handle, bool exclusive) {
    LibraryState& state = libraryState();
    // Nobody else wrote since the lock only when this process held it
    // exclusively; its own writes were not reported meanwhile.
    if (exclusive && fileHandles().watchFromNow(handle)) {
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
