// Fw.d output straight into the record, by rounding the scaled value as an
// integer where that is exact: the route nearly every REAL field takes.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>

#include "common/format_scaled_integer.h"

namespace kavri::format_detail {

// 10^0 .. 10^15: the scaled integers of the fast route stay below 10^16.
inline constexpr std::array<uint64_t, 16> kIntegerPowersOfTen = [] {
    std::array<uint64_t, 16> powers{};
    uint64_t power = 1;
    for (uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// "00" "01" ... "99": two digits at a time.
inline constexpr std::array<char, 200> kDigitPairs = [] {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}();

// Writes the last `count` decimal digits of value (with leading zeros) to
// end the text at `end`; returns where they start.
inline char* decimalDigits(uint64_t value, std::size_t count, char* end) {
    for (; count >= 2; count -= 2) {
        end -= 2;
        std::memcpy(end, &kDigitPairs[2 * static_cast<std::size_t>(value % 100)], 2);
        value /= 100;
    }
    if (count != 0) *--end = static_cast<char>('0' + value % 10);
    return end;
}

// Fw.d (scale k, plus sign shown or not) into out, w = out.size(), by
// rounding |value| x 10^(d + k) as an integer, where that is exact (d + k
// from 0 to 22 and the integer below 2^52); returns false, with out
// unchanged, where it is not.
inline bool fastFixedField(double value, int decimals, int scale, bool plus, std::span<char> out) {
    uint64_t rounded = 0;
    if (!std::isfinite(value) || !roundScaled(std::fabs(value), decimals + scale, rounded)) {
        return false;
    }
    const std::size_t w = out.size();
    const auto d = static_cast<std::size_t>(decimals);
    // The shown value is rounded / 10^d, below 2^52 < 10^16.
    uint64_t whole = 0;
    uint64_t fraction = rounded;
    if (d < kIntegerPowersOfTen.size()) {
        const uint64_t unit = kIntegerPowersOfTen[d];
        whole = rounded / unit;
        fraction = rounded - whole * unit;
    }
    char* const first = out.data();
    const bool negative = std::signbit(value) && value != 0.0;
    const bool signed_ = negative || plus;
    // From the right: the decimals, the point, the whole digits, then the
    // zero, the sign and the blanks before them; asterisks where they do
    // not fit.
    std::size_t at = w;
    bool fits = d < w;
    if (fits) {
        at = static_cast<std::size_t>(decimalDigits(fraction, d, first + w) - first);
        first[--at] = '.';
        for (; whole >= 10 && at >= 2; whole /= 100) {
            at -= 2;
            std::memcpy(first + at, &kDigitPairs[2 * static_cast<std::size_t>(whole % 100)], 2);
        }
        if (whole >= 10 || (whole != 0 && at == 0)) {
            fits = false;
        } else if (whole != 0) {
            first[--at] = static_cast<char>('0' + whole);
        } else if (at == w - d - 1 && (d == 0 || at > static_cast<std::size_t>(signed_))) {
            // No digit before the point: a "0" stands there when it fits,
            // and always when there are no decimals.
            if (at == 0)
                fits = false;
            else
                first[--at] = '0';
        }
    }
    if (fits && signed_) {
        if (at == 0)
            fits = false;
        else
            first[--at] = negative ? '-' : '+';
    }
    if (!fits) {
        std::fill(out.begin(), out.end(), '*');
        return true;
    }
    for (std::size_t i = 0; i < at; ++i) first[i] = ' ';
    return true;
}

}  // namespace kavri::format_detail
