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

}  // namespace kavri
