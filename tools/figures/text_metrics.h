// The width of a text in the figures' font, measured with cairo, so that
// labels are placed without overlapping.
#pragma once

#include <string>

namespace kavri::figures {

// Width in points of the text at the size.
double textWidth(const std::string& text, double size, bool bold = false);

}  // namespace kavri::figures
