// Reading a decimal integer from a group of characters of a text. Internal
// to the dates library.
#pragma once

#include <cstdint>
#include <string_view>

namespace kavri {

// The integer in text(first .. last) (positions from 1, blanks ignored, an
// optional sign). False for an empty, all-blank or malformed group, or one
// that does not lie within the text.
bool readFieldInteger(std::string_view text, int first, int last, int32_t& value);

}  // namespace kavri
