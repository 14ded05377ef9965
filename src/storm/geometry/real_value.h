// A double value stored as a REAL: rounded, and limited to the largest REAL
// so that no value is out of the range of the conversion. NaN stays NaN.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace kavri {

inline float toReal(double value) {
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    constexpr double largest = std::numeric_limits<float>::max();
    return static_cast<float>(std::clamp(value, -largest, largest));
}

}  // namespace kavri
