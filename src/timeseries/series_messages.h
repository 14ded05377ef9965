// The fatal messages of the regular time-series store and reader, written
// to the message unit at message level 1 or more: a blank line,
// " *****RBX*** <routine>:  FATAL ERROR  - <what>", the detail line, and
// " Pathname: " with the pathname.
#pragma once

#include <string>
#include <string_view>

#include "dbstore/library_state.h"

namespace kavri::series {

inline constexpr int32_t kFatalLevel = 1;

void fatalMessage(LibraryState& lib, std::string_view routine, std::string_view what,
                  const std::string& detail, std::string_view pathname);

}  // namespace kavri::series
