#include "common/fixed_fields.h"

#include <algorithm>

namespace kavri {

void putIntegerField(std::span<char> field, int64_t value) {
    // The magnitude of INT64_MIN does not fit int64_t: work unsigned.
    uint64_t magnitude =
        value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    std::size_t at = field.size();
    do {
        if (at == 0) {
            std::fill(field.begin(), field.end(), '*');
            return;
        }
        field[--at] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    if (value < 0) {
        if (at == 0) {
            std::fill(field.begin(), field.end(), '*');
            return;
        }
        field[--at] = '-';
    }
    std::fill_n(field.begin(), at, ' ');
}

void putTextField(std::span<char> field, std::string_view text) {
    if (text.size() == field.size()) {  // the usual text, of the field's width
        std::copy_n(text.begin(), text.size(), field.begin());
        return;
    }
    const std::size_t n = std::min(text.size(), field.size());
    const std::size_t blanks = field.size() - n;
    std::fill_n(field.begin(), blanks, ' ');
    std::copy_n(text.begin(), n, field.begin() + static_cast<std::ptrdiff_t>(blanks));
}

}  // namespace kavri
