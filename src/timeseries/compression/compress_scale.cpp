/*
 * Supplies the rounding and power-of-ten scaling that coding and decoding share, so both
 * directions use the same factors.
 */
#include "timeseries/compression/compress_scale.h"

#include <array>
#include <cmath>
#include <stdexcept>

namespace kavri::compress {

namespace {

constexpr int kLargestPower = 16;

// 10^0 .. 10^16 as floats (exact up to 10^10).
constexpr std::array<float, kLargestPower + 1> kPowers{1e0f,  1e1f,  1e2f,  1e3f,  1e4f,  1e5f,
                                                       1e6f,  1e7f,  1e8f,  1e9f,  1e10f, 1e11f,
                                                       1e12f, 1e13f, 1e14f, 1e15f, 1e16f};

}  // namespace

float nearest(float x) {
    return std::round(x);
}

float timesTenTo(float x, int n) {
    // The table ends at 10^16, so a larger power in either direction throws instead of indexing
    // past it.
    if (n < -kLargestPower || n > kLargestPower) {
        throw std::out_of_range("power of ten outside the table");
    }
    if (n >= 0) {
        return x * kPowers[static_cast<std::size_t>(n)];
    }
    // Negative powers such as 0.1 have no exact binary form; dividing by 10 avoids that extra
    // error.
    return x / kPowers[static_cast<std::size_t>(-n)];
}

}  // namespace kavri::compress
