// Text from a results file made safe to draw and to write: broken UTF-8 and
// control characters replaced, and for XML and HTML markup characters as
// entities.
#pragma once

#include <string>

namespace kavri::figures {

std::string validUtf8(const std::string& text);
std::string xmlEscape(const std::string& text);

}  // namespace kavri::figures
