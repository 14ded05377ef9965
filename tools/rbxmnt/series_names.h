// The regular series a file holds, named as print takes them (an empty D
// part), and what to tell a user whose pathname names none of them: the
// series that differ from it only in case or blanks, then the file's list.
#pragma once

#include <string>
#include <vector>

#include "rbxmnt/bin_walk.h"

namespace kavri::rbxmnt {

// The series of the active regular time-series entries, each once, sorted.
std::vector<std::string> regularSeriesNames(const std::vector<BinEntry>& entries);

// Lines after "no regular series PATHNAME": a "did you mean" for each near
// miss, quoted for a shell, and the series held (at most 20 of them).
std::string seriesHint(const std::string& pathname, const std::vector<std::string>& names);

}  // namespace kavri::rbxmnt
