#include "common/format_output_fields.h"

#include <cstdlib>

namespace kavri::format_detail {

std::string asterisks(int width) {
    return std::string(static_cast<std::size_t>(width), '*');
}

std::string integerField(int64_t value, int width, int minimum, bool plus) {
    const auto w = static_cast<std::size_t>(width);
    if (value == 0 && minimum == 0) return std::string(w, ' ');
    // The magnitude of INT64_MIN does not fit int64_t: work unsigned.
    const uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::string digits = std::to_string(magnitude);
    if (minimum > 0 && digits.size() < static_cast<std::size_t>(minimum)) {
        digits.insert(0, static_cast<std::size_t>(minimum) - digits.size(), '0');
    }
    if (value < 0) {
        digits.insert(digits.begin(), '-');
    } else if (plus) {
        digits.insert(digits.begin(), '+');
    }
    if (digits.size() > w) return asterisks(width);
    return std::string(w - digits.size(), ' ') + digits;
}

std::string logicalField(bool value, int width) {
    return std::string(static_cast<std::size_t>(width) - 1, ' ') + (value ? 'T' : 'F');
}

std::string textField(std::string_view text, int width) {
    const auto w = static_cast<std::size_t>(width);
    if (text.size() >= w) return std::string(text.substr(0, w));
    return std::string(w - text.size(), ' ') + std::string(text);
}

}  // namespace kavri::format_detail
