/*
 * Packs floats into two-byte decimal codes and unpacks them again. SIGCMP sizes the output with
 * digitsWords, runs each value through SIGENC and writes only when all have a code; decodeDigits
 * reads the same byte positions and hands each code to SIGDEC. No state is kept between calls.
 */
#include "timeseries/compression/compress_digits.h"

#include <algorithm>
#include <cmath>

#include "common/numeric.h"
#include "dbstore/library_state.h"
#include "timeseries/compression/compress_bytes.h"
#include "timeseries/compression/compress_layout.h"
#include "timeseries/compression/compress_scale.h"

namespace kavri::compress {

namespace {
constexpr int kBytesPerWord = 4;
constexpr int32_t kDigitsBelowField = 2;  // e = trunc(log10 a) - 2 keeps three digits
}  // namespace

int32_t SIGENC(float v) {
    if (std::isnan(v)) {
        return kNoCode;
    }
    // Zero has no logarithm, so it is answered before log10 is taken; negative zero compares equal
    // and loses its sign.
    if (v == 0.0f) {
        return kCodeZero;
    }
    const bool negative = v < 0.0f;
    const float a = std::fabs(v);
    if (std::isinf(a)) {
        return negative ? kCodeHugeNegative : kCodeHugePositive;
    }
    // Truncated toward zero, so values below 1 keep two digits.
    const int32_t e = toInt32(std::trunc(std::log10(a))) - kDigitsBelowField;
    int32_t E = e + kExponentBias;
    // A field of at least 1 keeps ordinary codes at 1024 or above, clear of 1001..1005; at most 31
    // leaves room for the 32 that marks a negative value.
    if (E < kMinExponentField) {
        return negative ? kCodeTinyNegative : kCodeTinyPositive;
    }
    if (E > kMaxExponentField) {
        return negative ? kCodeHugeNegative : kCodeHugePositive;
    }
    int32_t m = toInt32(nearest(timesTenTo(a, -e)));
    if (m >= kMantissaLimit) {  // rounded up to the next power of ten
        m = kCarriedMantissa;
        ++E;
        if (E > kMaxExponentField) {
            return negative ? kCodeHugeNegative : kCodeHugePositive;
        }
    }
    if (negative) {
        E += kNegativeExponent;
    }
    // 123.4 has e = 0, so E = 15, m = 123 and the code is 15 x 1024 + 123 = 15483; -123.4 has E =
    // 47 and the code 48251.
    return E * kExponentScale + m;
}

bool SIGDEC(int32_t code, float& value) {
    switch (code) {
        case kCodeZero:
            value = 0.0f;
            return true;
        case kCodeTinyPositive:
            value = kTinyDecoded;
            return true;
        case kCodeTinyNegative:
            value = -kTinyDecoded;
            return true;
        case kCodeHugePositive:
            value = kHugeDecoded;
            return true;
        case kCodeHugeNegative:
            value = -kHugeDecoded;
            return true;
        default:
            break;
    }
    if (code < kExponentScale) {
        return false;
    }
    int32_t E = code / kExponentScale;
    const int32_t m = code % kExponentScale;
    const bool negative = E >= kNegativeExponent;
    if (negative) {
        E -= kNegativeExponent;
    }
    // For a two-byte code E is 0..31 here, so the power is -15..16 and stays inside timesTenTo's
    // table.
    const float a = timesTenTo(static_cast<float>(m), E - kExponentBias);
    value = negative ? -a : a;
    return true;
}

int32_t digitsWords(int32_t count) {
    // Computed in 64 bits so that a large count cannot overflow; three codes take 6 bytes, and (6
    // + 3) / 4 = 2 words.
    return static_cast<int32_t>((int64_t{count} * kDigitsCodeBytes + kBytesPerWord - 1) /
                                kBytesPerWord);
}

void SIGCMP(LibraryState& lib, std::span<const float> values, std::span<int32_t> data,
            int32_t maxData, int32_t& NRB, int16_t& status) {
    status = kFailed;
    const int32_t words = digitsWords(static_cast<int32_t>(values.size()));
    if (words > maxData || static_cast<std::size_t>(words) > data.size()) {
        return;
    }
    // All values are coded before anything is written, so a NaN returns with data and NRB
    // untouched.
    std::vector<int32_t> codes(values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        codes[i] = SIGENC(values[i]);
        if (codes[i] == kNoCode) {
            return;
        }
    }
    // With an odd count the last word is only half filled; clearing it first makes the rest zero.
    std::fill(data.begin(), data.begin() + words, 0);
    for (std::size_t i = 0; i < codes.size(); ++i) {
        putBytes(lib, data, static_cast<int>(i) * kDigitsCodeBytes + 1,
                 static_cast<uint32_t>(codes[i]), kDigitsCodeBytes);
    }
    NRB = words;
    status = 0;
}

void decodeDigits(LibraryState& lib, std::span<const int32_t> data, int32_t count,
                  std::vector<std::optional<float>>& out) {
    out.assign(static_cast<std::size_t>(count), std::nullopt);
    for (int32_t i = 0; i < count; ++i) {
        float value = 0.0f;
        const auto code = static_cast<int32_t>(
            getBytes(lib, data, static_cast<int>(i) * kDigitsCodeBytes + 1, kDigitsCodeBytes));
        if (SIGDEC(code, value)) {
            out[static_cast<std::size_t>(i)] = value;
        }
    }
}

}  // namespace kavri::compress
