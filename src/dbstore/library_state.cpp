/*
 * Tears a library down or restarts it in place, ending one signal hold per open write sequence.
 */
#include "dbstore/library_state.h"

#include <memory>
#include <utility>

#include "platform/held_signals.h"

namespace kavri {

LibraryState::~LibraryState() {
    for (std::size_t n = writeSequences.size(); n > 0; --n) held_signals::endHold();
}

void startAfresh(LibraryState& lib) {
    // Taken out first, because the destructor below would destroy it.
    ClockSource clock = std::move(lib.clock);
    std::destroy_at(&lib);
    std::construct_at(&lib);
    lib.clock = std::move(clock);
}

}  // namespace kavri
