// The width of a text in the figures' font, measured with cairo, so that
// labels are placed without overlapping.
#pragma once

#include <string>

namespace kavri::figures {

// Width in points of the text at the size.
double textWidth(const std::string& text, double size, bool bold = false);

// Frees the font caches of cairo and fontconfig, at the end of the program, so that a leak checker
// sees nothing left; no text may be measured or drawn after it.
void releaseFonts();

}  // namespace kavri::figures
