/*
 * Swaps the buffer of std::cout and routes library messages to err, which must therefore outlive
 * the session.
 */
#include "rbxmnt/library_session.h"

#include <iostream>
#include <ostream>
#include <string>

#include "dbstore/library_state.h"
#include "dbstore/options.h"

namespace kavri::rbxmnt {

LibrarySession::LibrarySession(std::ostream& err, int messageLevel)
    : savedCout_(std::cout.rdbuf(messageLevel > 0 ? err.rdbuf() : &discard_)) {
    setMessageSink(lib, [&err](int32_t, const std::string& line) { err << line << '\n'; });
    ZSET(lib, "MLEV", "", static_cast<int16_t>(messageLevel));
}

LibrarySession::~LibrarySession() {
    // Done before discard_ is destroyed, since std::cout may still point at it.
    std::cout.rdbuf(savedCout_);
}

}  // namespace kavri::rbxmnt
