// Point i (from 1) of a caller's table; an index beyond the table throws
// std::out_of_range instead of reaching memory.
#pragma once

#include <climits>
#include <cstddef>
#include <span>

#include "records/fixed_array.h"

namespace kavri {

inline float tablePoint(std::span<const float> table, int i) {
    const int bound =
        table.size() > static_cast<std::size_t>(INT_MAX) ? INT_MAX : static_cast<int>(table.size());
    return table[detail::checkedOffset(i, bound)];
}

}  // namespace kavri
