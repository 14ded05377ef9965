#include "dbstore/library_state.h"

#include "platform/held_signals.h"

namespace kavri {

namespace {
LibraryState& instance() {
    static LibraryState state;
    return state;
}
}  // namespace

LibraryState& libraryState() {
    return instance();
}

void resetLibraryState() {
    // Write sequences left open (a fatal stop inside one) hold signals no
    // longer.
    for (std::size_t n = instance().writeSequences.size(); n > 0; --n) held_signals::endHold();
    instance() = LibraryState{};
}

FileHandles& fileHandles() {
    LibraryState& state = instance();
    if (!state.handles) {
        state.handles = std::make_unique<FileHandles>();
    }
    return *state.handles;
}

}  // namespace kavri
