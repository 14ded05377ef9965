// The end of a run as the shell sees it: the exit status, and the summary
// line on standard error when the status is not 0.
#pragma once

#include <string>

#include "records/run_outcome.h"

namespace kavri {

// 0 when every basin was computed and everything asked for was written
// (and, with --strict, no warning was given), else 1. A stop brings its own status instead (1 for a
// fault of the database library or an output that could not be written, 2 for the command line or
// the files, 128 + n after signal n).
int outcomeStatus(const RunOutcome& outcome);

// "kavri: 2 of 7 basins not computed (3 input errors, 1 calculation error);
// 1 storm not stored; 2 warnings (--strict); see report.txt", with "run
// stopped" first when stopped; empty when there is nothing to say.
std::string runSummary(const RunOutcome& outcome, bool stopped);

}  // namespace kavri
