// Coordinates on the page kept within what the renderers take: a value
// far outside any figure (or not finite) is held at a bound.
#pragma once

#include <algorithm>
#include <cmath>

namespace kavri::figures {

inline constexpr double kDrawLimit = 1.0e6;

inline double drawable(double v) {
    if (std::isnan(v)) {
        return 0;
    }
    return std::clamp(v, -kDrawLimit, kDrawLimit);
}

}  // namespace kavri::figures
