// Finding a basin by the name a user typed: the names that match it
// exactly, and for one that matches none, a message that suggests the
// names that differ only in case or blanks and lists the names there are.
#pragma once

#include <string>
#include <vector>

namespace kavri::results {

// "no basin NAME; did you mean 'Name'? The basins are: A, B, C" (the
// suggestion only when some name differs from NAME only in case or blanks;
// at most 20 names listed, then how many more).
std::string noSuchBasin(const std::string& asked, const std::vector<std::string>& names);

}  // namespace kavri::results
