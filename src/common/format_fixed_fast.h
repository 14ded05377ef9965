// Fw.d output straight into the record, by rounding the scaled value as an
// integer where that is exact: the route nearly every REAL field takes.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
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
template <class Unsigned>
[[gnu::always_inline]] inline char* decimalDigits(Unsigned value, std::size_t count, char* end) {
    if (count == 2) {  // the usual case, without the loop
        std::memcpy(end - 2, &kDigitPairs[2 * static_cast<std::size_t>(value % 100)], 2);
        return end - 2;
    }
    for (; count >= 2; count -= 2) {
        end -= 2;
        std::memcpy(end, &kDigitPairs[2 * static_cast<std::size_t>(value % 100)], 2);
        value /= 100;
    }
    if (count != 0) *--end = static_cast<char>('0' + value % 10);
    return end;
}

// The whole digits of value to end the text at `end`, at most `room` of
// them; returns where they start, or nullptr when they do not fit.
template <class Unsigned>
[[gnu::always_inline]] inline char* wholeDigits(Unsigned value, std::size_t room, char* end) {
    for (; value >= 10; value /= 100) {
        if (room < 2) return nullptr;
        room -= 2;
        end -= 2;
        std::memcpy(end, &kDigitPairs[2 * static_cast<std::size_t>(value % 100)], 2);
    }
    if (value != 0) {
        if (room == 0) return nullptr;
        *--end = static_cast<char>('0' + value);
    }
    return end;
}

// The number of Fw.d from its rounded scaled integer, ending at first + w;
// the position of its first character, or w + 1 when it does not fit.
template <class Unsigned>
[[gnu::always_inline]] inline std::size_t fixedDigits(Unsigned rounded, std::size_t d, bool signed_,
                                                      char* first, std::size_t w) {
    if (d >= w) return w + 1;
    // The shown value is rounded / 10^d, below 2^52 < 10^16.
    Unsigned whole = 0;
    Unsigned fraction = rounded;
    // 10^d fits Unsigned up to its digits10; a larger one exceeds rounded.
    constexpr auto kUnits = std::min(kIntegerPowersOfTen.size(),
                                     std::size_t{std::numeric_limits<Unsigned>::digits10} + 1);
    if (d < kUnits) {
        const auto unit = static_cast<Unsigned>(kIntegerPowersOfTen[d]);
        whole = rounded / unit;
        fraction = rounded - whole * unit;
    }
    char* const point = decimalDigits(fraction, d, first + w) - 1;
    *point = '.';
    const auto room = static_cast<std::size_t>(point - first);
    std::size_t at = room;
    if (whole != 0) {
        char* const start = wholeDigits(whole, room, point);
        if (start == nullptr) return w + 1;
        at = static_cast<std::size_t>(start - first);
    } else if (d == 0 || at > static_cast<std::size_t>(signed_)) {
        // No digit before the point: a "0" stands there when it fits, and
        // always when there are no decimals.
        if (at == 0) return w + 1;
        first[--at] = '0';
    }
    return at;
}

// Fw.d (scale k, plus sign shown or not) into the w characters at `first`,
// by rounding |value| x 10^(d + k) as an integer, where that is exact (d + k
// from 0 to 22 and the integer below 2^52); returns false, with the
// characters unchanged, where it is not. `blank` tells that they are blanks
// already, so that only the number needs writing.
template <class Real>
[[gnu::always_inline]] inline bool fixedInPlace(Real value, int decimals, int scale, bool plus,
                                                char* first, std::size_t w, bool blank) {
    uint64_t rounded = 0;
    if (!std::isfinite(value) || !roundScaled(std::fabs(value), decimals + scale, rounded)) {
        return false;
    }
    const auto d = static_cast<std::size_t>(decimals);
    const bool negative = std::signbit(value) && value != Real{0};
    const bool signed_ = negative || plus;
    // From the right: the decimals, the point, the whole digits, then the
    // zero, the sign and the blanks before them; asterisks where they do
    // not fit.
    std::size_t at = rounded <= UINT32_MAX
                         ? fixedDigits(static_cast<uint32_t>(rounded), d, signed_, first, w)
                         : fixedDigits(rounded, d, signed_, first, w);
    if (at <= w && signed_) {
        if (at == 0)
            at = w + 1;
        else
            first[--at] = negative ? '-' : '+';
    }
    if (at > w) {
        std::fill(first, first + w, '*');
        return true;
    }
    if (!blank) std::fill(first, first + at, ' ');
    return true;
}

// The same into out, w = out.size().
inline bool fastFixedField(double value, int decimals, int scale, bool plus, std::span<char> out) {
    return fixedInPlace<double>(value, decimals, scale, plus, out.data(), out.size(), false);
}

}  // namespace kavri::format_detail
