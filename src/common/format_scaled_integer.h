// |x| x 10^p rounded half away from zero to an integer, when that can be
// decided exactly in double arithmetic: the fast path of Fw.d output.
#pragma once

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace kavri::format_detail {

inline constexpr std::array<double, 23> kExactPowersOfTen{
    1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
    1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// Sets rounded to |magnitude| x 10^power rounded half away from zero and
// returns true when power is 0..22 (10^power is then a double exactly) and
// the product is below 2^52; returns false otherwise (also for NaN).
// magnitude must not be negative.
[[gnu::always_inline]] inline bool roundScaled(double magnitude, int power, uint64_t& rounded) {
    if (power < 0 || power >= static_cast<int>(kExactPowersOfTen.size())) return false;
    const double scale = kExactPowersOfTen[static_cast<std::size_t>(power)];
    const double y = magnitude * scale;  // the product P, rounded
    if (!(y < 0x1p52)) return false;
    // y < 0.25 means P < 0.5 (and keeps the error term below clear of
    // underflow).
    if (y < 0.25) {
        rounded = 0;
        return true;
    }
    // P = y + error exactly. Below 2^52, y - floor(y) is exact, and so is
    // its difference with 0.5 (both lie within a factor of two, or y's
    // grid holds it), so the sign of that difference plus the error is the
    // sign of P's fraction less one half: a rounded sum keeps the sign of
    // the exact one, and is zero only when it is.
    // The error is at most half an ulp of y, below y x 2^-52: a fraction
    // farther than that from one half decides alone.
    const auto whole = static_cast<uint64_t>(y);  // floor: y is not negative
    const double half = (y - static_cast<double>(whole)) - 0.5;
    if (std::fabs(half) > y * 0x1p-52) {
        rounded = whole + (half > 0.0 ? 1 : 0);
        return true;
    }
    const double error = std::fma(magnitude, scale, -y);
    rounded = whole + (half + error >= 0.0 ? 1 : 0);
    return true;
}

// The same for a REAL: with power 0..10 the product is exact (24 bits of
// the float times at most 24 odd bits of 10^power, the rest a power of two),
// so rounding it needs no error term.
[[gnu::always_inline]] inline bool roundScaled(float magnitude, int power, uint64_t& rounded) {
    if (power < 0 || power > 10) return roundScaled(static_cast<double>(magnitude), power, rounded);
    const double y =
        static_cast<double>(magnitude) * kExactPowersOfTen[static_cast<std::size_t>(power)];
    if (!(y < 0x1p52)) return false;
    const auto whole = static_cast<uint64_t>(y);  // floor: y is not negative
    rounded = whole + (y - static_cast<double>(whole) >= 0.5 ? 1 : 0);
    return true;
}

}  // namespace kavri::format_detail
