// A double value stored as a REAL: rounded, and limited to the largest REAL
// so that no value is out of the range of the conversion. NaN stays NaN.
#pragma once

#include <cmath>
#include <limits>

namespace kavri {

inline float toReal(double value) {
    constexpr double largest = std::numeric_limits<float>::max();
    if (std::fabs(value) <= largest) return static_cast<float>(value);  // the usual case
    if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
    return value > 0.0 ? std::numeric_limits<float>::max() : -std::numeric_limits<float>::max();
}

}  // namespace kavri
