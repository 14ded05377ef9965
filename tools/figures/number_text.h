// Numbers as the figures and the page print them.
#pragma once

#include <string>

namespace kavri::figures {

// Fixed point with the decimals; a minus sign only when a digit shows.
std::string fixed(double value, int decimals);

// A whole number with thousands separated by commas (25,000), or a
// fraction with the decimals it needs (2.5, 0.25).
std::string tickLabel(double value);

}  // namespace kavri::figures
