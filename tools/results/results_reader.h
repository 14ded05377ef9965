// Reads a results file of kavri (format "kavri-results", version 1) into
// the document model, front to back without keeping the file's text or a
// tree of it. Keys it does not know are passed over.
#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

#include "results/document.h"
#include "results/json_reader.h"

namespace kavri::results {

inline constexpr int kResultsFormatVersion = 2;

// Throws ResultsError with the reason when the text is no results file the
// tools can use (for a fault in a value: its JSON pointer).
Results parseResults(std::string_view text);
Results parseResults(std::istream& in, std::size_t blockBytes = 1 << 16);

// The file's contents through parseResults; a file that cannot be read is a
// ResultsError too.
Results readResults(const std::string& path);

}  // namespace kavri::results
