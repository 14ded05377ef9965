// Parsing of format texts into their descriptor tree.
#pragma once

#include <string_view>
#include <variant>

#include "common/format.h"
#include "common/format_program.h"

namespace kavri::format_detail {

// Parses a format text with or without its outer parentheses. Blanks outside
// literals are ignored, letters may be lower case, and a comma between two
// items may be left out. Never throws on bad text: returns the error.
std::variant<Program, FormatError> parseProgram(std::string_view text);

}  // namespace kavri::format_detail
