// The hyetograph as CSV, and as a data: URL that the page's link saves:
// one row per interval, its end (when the start is known), minutes from
// the start, the depth as in the results file and the cumulative depth.
#pragma once

#include <string>

#include "figures/results.h"

namespace kavri::figures {

std::string hyetographCsv(const Hyetograph& h);

// The text percent-encoded into a data: URL of the media type.
std::string dataUrl(const std::string& mediaType, const std::string& text);

}  // namespace kavri::figures
