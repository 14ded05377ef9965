/*
 * Cuts one group out of a text by position and has TXTINT convert it, changing value only on
 * success.
 */
#include "dates/field_integer.h"

#include "common/text.h"

namespace kavri {

bool readFieldInteger(std::string_view text, int first, int last, int32_t& value) {
    if (first < 1 || last < first || last > static_cast<int>(text.size())) return false;
    const std::string_view group = text.substr(static_cast<std::size_t>(first - 1),
                                               static_cast<std::size_t>(last - first + 1));
    if (LASTNB(group) == 0) return false;
    int error = 0;
    // Positions restart at 1 inside the cut group.
    const int32_t result = TXTINT(group, 1, static_cast<int>(group.size()), error);
    if (error != 0) return false;
    value = result;
    return true;
}

}  // namespace kavri
