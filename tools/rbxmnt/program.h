// rbxmnt as a function: the arguments after the program's name, the
// standard streams, the exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "dbstore/library_state.h"

namespace kavri::rbxmnt {

int runRbxmnt(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
              std::ostream& err);

}  // namespace kavri::rbxmnt
