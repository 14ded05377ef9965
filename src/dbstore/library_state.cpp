#include "dbstore/library_state.h"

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
