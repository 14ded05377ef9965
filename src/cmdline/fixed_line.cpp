/*
 * Builds lines whose fields may be placed in any order, since the text grows with blanks as
 * needed.
 */
#include "cmdline/fixed_line.h"

namespace kavri {

FixedLine& FixedLine::at(int column, std::string_view text) {
    const std::size_t start = column > 1 ? static_cast<std::size_t>(column - 1) : 0;
    // On an empty line, AB at column 5 gives start 4 and length 6: four blanks, then AB.
    if (line_.size() < start + text.size()) line_.resize(start + text.size(), ' ');
    line_.replace(start, text.size(), text);
    return *this;
}

std::string FixedLine::str() const {
    const std::size_t end = line_.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : line_.substr(0, end + 1);
}

std::string integerField(int32_t value, int width) {
    const std::string digits = std::to_string(value);
    const std::size_t w = width > 0 ? static_cast<std::size_t>(width) : 0;
    // The sign counts: -12 fits width 3, while -123 gives three asterisks.
    if (digits.size() > w) return std::string(w, '*');
    return std::string(w - digits.size(), ' ') + digits;
}

}  // namespace kavri
