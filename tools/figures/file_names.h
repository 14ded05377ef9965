// File names from basin names: letters, digits, '-' and '_' only (no
// slash, no dot, no leading '-'), at most 48 characters, and different from each
// other also where case does not count.
#pragma once

#include <string>
#include <vector>

namespace kavri::figures {

// One stem per name, in order.
std::vector<std::string> fileStems(const std::vector<std::string>& names);

}  // namespace kavri::figures
