// What a subcommand reads and writes: data on out, messages on err.
#pragma once

#include <iosfwd>

namespace kavri::rbxmnt {

struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
    int messageLevel = 0;  // the library's message level for the run
};

}  // namespace kavri::rbxmnt
