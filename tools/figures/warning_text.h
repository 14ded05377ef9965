// The warnings kavri gave, as the page and the figures show them.
#pragma once

#include <string>

#include "figures/results.h"

namespace kavri::figures {

// Where the warning stands and what it says: "line 12, ST field 3 (typed
// '1       '): ...".
std::string warningText(const Warning& w);

// "1 warning" or "2 warnings".
std::string warningCount(std::size_t n);

}  // namespace kavri::figures
