#include "common/fixed_fields.h"

#include <array>
#include <charconv>

namespace kavri {

void appendIntegerField(std::string& record, int64_t value, int width) {
    std::array<char, 24> digits{};  // "-9223372036854775808"
    const auto end = std::to_chars(digits.data(), digits.data() + digits.size(), value).ptr;
    const auto n = static_cast<std::size_t>(end - digits.data());
    const auto w = static_cast<std::size_t>(width < 0 ? 0 : width);
    if (n > w) {
        record.append(w, '*');
        return;
    }
    record.append(w - n, ' ');
    record.append(digits.data(), n);
}

void appendTextField(std::string& record, std::string_view text, std::size_t width) {
    if (text.size() >= width) {
        record.append(text.substr(0, width));
        return;
    }
    record.append(width - text.size(), ' ');
    record.append(text);
}

}  // namespace kavri
