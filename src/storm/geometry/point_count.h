// The number of points of a polygon that may be used: N, limited to the
// arrays that hold the points (none when N is not positive).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace kavri {

inline int pointCount(int16_t N, std::size_t xSize, std::size_t ySize) {
    if (N <= 0) return 0;
    return static_cast<int>(std::min({static_cast<std::size_t>(N), xSize, ySize}));
}

}  // namespace kavri
