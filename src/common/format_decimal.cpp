#include "common/format_decimal.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace kavri::format_detail {
namespace {

void trimTrailingZeros(std::string& digits) {
    const auto last = digits.find_last_not_of('0');
    digits.erase(last == std::string::npos ? 0 : last + 1);
}

}  // namespace

char Decimal::digit(long i) const {
    return i >= 0 && i < static_cast<long>(digits.size()) ? digits[static_cast<std::size_t>(i)]
                                                          : '0';
}

Decimal exactDecimal(double value) {
    Decimal result;
    value = std::fabs(value);
    if (value == 0.0 || !std::isfinite(value)) return result;
    // value = f * 2^e with 0.5 <= f < 1 and f holding 53 bits, of which the
    // trailing zero bits do not count: value times 10 to the number of bits
    // after the binary point is an integer, so that many fixed decimals give
    // every digit of the binary value.
    int e = 0;
    const double f = std::frexp(value, &e);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(f, 53));
    const int fractionBits = 53 - e - std::countr_zero(mantissa);
    const int decimals = std::max(fractionBits, 0);
    // At most 309 integer digits, the point and 1074 decimals.
    std::array<char, 1500> buffer{};
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                            std::chars_format::fixed, decimals);
    if (error != std::errc{}) return result;
    const std::string_view text(buffer.data(), static_cast<std::size_t>(end - buffer.data()));
    const auto point = text.find('.');
    std::string all(text.substr(0, point));
    const auto pointIndex = static_cast<long>(all.size());
    if (point != std::string_view::npos) all.append(text.substr(point + 1));
    const auto first = all.find_first_not_of('0');
    if (first == std::string::npos) return result;
    result.digits = all.substr(first);
    trimTrailingZeros(result.digits);
    result.exponent = static_cast<int>(pointIndex - static_cast<long>(first));
    return result;
}

void roundToDigits(Decimal& decimal, long keep) {
    if (keep >= static_cast<long>(decimal.digits.size())) return;
    const bool up = keep >= 0 && decimal.digits[static_cast<std::size_t>(keep)] >= '5';
    std::string kept = decimal.digits.substr(0, static_cast<std::size_t>(std::max(keep, 0L)));
    if (up) {
        // One unit more in the last kept place: trailing nines become zeros
        // (dropped); a carry out of every digit leaves "1" one place higher.
        std::size_t i = kept.size();
        while (i > 0 && kept[i - 1] == '9') --i;
        kept.resize(i);
        if (i == 0) {
            kept.push_back('1');
            decimal.exponent += 1;
        } else {
            ++kept[i - 1];
        }
    }
    trimTrailingZeros(kept);
    if (kept.empty()) decimal.exponent = 0;
    decimal.digits = std::move(kept);
}

}  // namespace kavri::format_detail
