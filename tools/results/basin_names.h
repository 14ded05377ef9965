// Finding a basin by the name a user typed: for a name that matches none,
// the names that differ from it only in case or blanks, and the names there
// are.
#pragma once

#include <string>
#include <vector>

namespace kavri::results {

// "no basin named 'X'", then "; did you mean 'Y'?" for each near miss, then
// the names of the file (each once, in order, the first 20 of them).
std::string noBasinNamed(const std::string& asked, const std::vector<std::string>& names);

}  // namespace kavri::results
