// Reads a results file of kavri (format "kavri-results", version 1) into
// what the figures need. Added keys are ignored.
#pragma once

#include <string>

#include "figures/json_field.h"
#include "figures/results.h"

namespace kavri::figures {

inline constexpr int kResultsFormatVersion = 2;

// Throws ResultsError with the reason when the text is no results file the
// figures can use.
Results parseResults(const std::string& text);

// The file's contents through parseResults; a file that cannot be read is a
// ResultsError too.
Results readResults(const std::string& path);

}  // namespace kavri::figures
