#include "common/numeric.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace kavri {

namespace {

// Truncates toward zero and saturates at the limits of Int; NaN gives 0.
// The comparisons are made in double before any conversion, so no value
// ever reaches a conversion it does not fit.
template <typename Int>
Int truncateSaturating(double value) {
    if (std::isnan(value)) return 0;
    constexpr double low = static_cast<double>(std::numeric_limits<Int>::min());
    constexpr double high = static_cast<double>(std::numeric_limits<Int>::max());
    const double whole = std::trunc(value);
    if (whole <= low) return std::numeric_limits<Int>::min();
    if (whole >= high) return std::numeric_limits<Int>::max();
    return static_cast<Int>(whole);
}

}  // namespace

int16_t toInt16(double value) {
    return truncateSaturating<int16_t>(value);
}

int32_t toInt32(double value) {
    return truncateSaturating<int32_t>(value);
}

int16_t clampInt16(int32_t value) {
    if (value < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    if (value > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    return static_cast<int16_t>(value);
}

bool BITSET(int32_t word, int n) {
    if (n < 0 || n > 15) return false;
    return ((static_cast<uint32_t>(word) >> n) & 1u) != 0;
}

bool NEARLY(float a, float b, float tol) {
    return std::fabs(a - b) <= tol;
}

}  // namespace kavri
