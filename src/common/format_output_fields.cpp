/*
 * Renders integers, logicals and texts right-justified in a field of fixed width. integerInto does
 * the integer work directly in the caller's characters, taking the span's size as the width, and
 * integerField wraps it with a string of its own. An integer that does not fit becomes asterisks,
 * whereas a text too long keeps its leftmost characters.
 */
#include "common/format_output_fields.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace kavri::format_detail {

std::string asterisks(int width) {
    return std::string(static_cast<std::size_t>(width), '*');
}

std::string integerField(int64_t value, int width, int minimum, bool plus) {
    std::string field(static_cast<std::size_t>(width), ' ');
    integerInto(value, minimum, plus, field);
    return field;
}

void integerInto(int64_t value, int minimum, bool plus, std::span<char> out) {
    const std::size_t w = out.size();
    // Zero with a minimum of 0 shows no digit, and no plus sign either.
    if (value == 0 && minimum == 0) {
        std::fill(out.begin(), out.end(), ' ');
        return;
    }
    // The magnitude of INT64_MIN does not fit int64_t: work unsigned.
    uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::array<char, 20> digits{};  // the digits of 2^64 - 1
    std::size_t count = 0;
    // Runs at least once so that zero yields a digit; the lowest digit is stored first.
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    const std::size_t shown = std::max(count, static_cast<std::size_t>(std::max(minimum, 0)));
    const bool sign = value < 0 || plus;
    // For example, -5 with minimum 3 needs four characters: width 4 gives "-005", width 3 gives
    // "***".
    if (shown + (sign ? 1 : 0) > w) {
        std::fill(out.begin(), out.end(), '*');
        return;
    }
    std::size_t at = w;
    for (std::size_t i = 0; i < shown; ++i) out[--at] = i < count ? digits[i] : '0';
    if (sign) out[--at] = value < 0 ? '-' : '+';
    std::fill(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(at), ' ');
}

std::string logicalField(bool value, int width) {
    // The width must be at least 1, as the unsigned subtraction would wrap at 0.
    return std::string(static_cast<std::size_t>(width) - 1, ' ') + (value ? 'T' : 'F');
}

std::string textField(std::string_view text, int width) {
    const auto w = static_cast<std::size_t>(width);
    if (text.size() >= w) return std::string(text.substr(0, w));
    return std::string(w - text.size(), ' ') + std::string(text);
}

}  // namespace kavri::format_detail
