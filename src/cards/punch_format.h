// Which run-time formats can punch the hyetograph.
#pragma once

#include <string_view>

namespace kavri {

// True when text is a format the engine parses, that has data descriptors
// also in the part that format reversion repeats, and whose data descriptors
// all take a REAL (F, E, D). Any other format would stop the run, write
// nothing or lose values when the hyetograph is punched.
bool isPunchFormat(std::string_view text);

}  // namespace kavri
