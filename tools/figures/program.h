// kavri-figures as a function: the arguments in, the files written, one
// line per file on `out`, the trouble on `err`; returns the exit status
// (0 done, 1 a results file or an output it cannot use, 2 a usage error).
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace kavri::figures {

int runFigures(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace kavri::figures
