/*
 * Converts floats to text and back with to_chars and from_chars, which ignore the locale, so the
 * decimal sign is always a period.
 */
#include "rbxmnt/value_text.h"

#include <array>
#include <charconv>

namespace kavri::rbxmnt {

std::string valueText(float value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    // to_chars writes no terminating zero, so the text ends at result.ptr; 64 characters are ample
    // for any float here.
    return std::string(buffer.data(), result.ptr);
}

std::string shownValueText(float value) {
    constexpr int kDigits = 7;
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::general, kDigits);
    return std::string(buffer.data(), result.ptr);
}

std::string_view trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::optional<float> parseValue(std::string_view text) {
    text = trimmed(text);
    // from_chars refuses a leading plus, so "+5" is passed on as "5"; "+-5" is left whole and
    // fails.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    float value = 0.0f;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be used up: "12abc" stops at "a" and is refused.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

}  // namespace kavri::rbxmnt
