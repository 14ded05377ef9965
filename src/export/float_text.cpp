#include "export/float_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <nlohmann/json.hpp>

namespace kavri {

namespace {

constexpr int kMostDecimals = 13;  // enough for nine digits from 0.0001 on
constexpr std::array<double, kMostDecimals + 1> kPowers = {1e0, 1e1, 1e2, 1e3,  1e4,  1e5,  1e6,
                                                           1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13};
constexpr double kRounding = 4503599627370496.0;  // 2^52: adding it rounds to a whole number

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Writes n with decimals digits after the point ("12.5", "0.05", "3.0").
char* writeFixed(char* out, uint64_t n, int decimals) {
    std::array<char, 24> digits{};  // from the right
    char* at = digits.data() + digits.size();
    const char* const last = at;
    while (n >= 100) {
        at -= 2;
        std::memcpy(at, kPairs + 2 * (n % 100), 2);
        n /= 100;
    }
    if (n >= 10) {
        at -= 2;
        std::memcpy(at, kPairs + 2 * n, 2);
    } else {
        *--at = static_cast<char>('0' + n);
    }
    while (last - at <= decimals) *--at = '0';
    const auto whole = static_cast<std::size_t>(last - at - decimals);
    std::memcpy(out, at, whole);
    out += whole;
    *out++ = '.';
    if (decimals == 0) {
        *out++ = '0';
        return out;
    }
    std::memcpy(out, at + whole, static_cast<std::size_t>(decimals));
    return out + decimals;
}

enum class Fit { none, edge, inside };

struct Trial {
    Fit fit = Fit::none;
    uint64_t n = 0;
};

// The nearest multiple of 10^-k to v, and how it lies in the interval of
// half-width half.
Trial tryDecimals(double v, double half, int k) {
    const double power = kPowers[static_cast<std::size_t>(k)];
    const double scaled = v * power;
    if (scaled >= kRounding) return {Fit::edge, 0};
    const double n = (scaled + kRounding) - kRounding;  // the nearest whole number
    const double step = std::fabs(scaled - n);          // 0 to 1/2
    const double off = step / power;
    if (off < half * 0.99) {
        // The library keeps the nearer of two multiples in the interval;
        // a near tie is left to it.
        if (step > 0.49 && (1.0 - step) / power < half * 1.01) return {Fit::edge, 0};
        return {Fit::inside, static_cast<uint64_t>(n)};
    }
    if (off < half * 1.01) return {Fit::edge, 0};
    return {Fit::none, 0};
}

// For each binary exponent of the short route's range, the fewest decimals
// whose step is below the rounding interval's width: some multiple lies
// inside it.
struct FewestDecimals {
    std::array<uint8_t, 256> k{};
    FewestDecimals() {
        for (int e = 0; e < 256; ++e) {
            const double half = std::ldexp(1.0, e - 127 - 24);
            uint8_t d = 0;
            while (d < kMostDecimals && kPowers[static_cast<std::size_t>(d)] * half * 1.96 < 1.0)
                ++d;
            k[static_cast<std::size_t>(e)] = d;
        }
    }
};
const FewestDecimals kFewest;

// The short route for a positive value from 0.0001 to below 1e6 whose
// significand is not a power of two; nullptr when it cannot decide. A
// multiple of 10^-k inside the interval is one of 10^-(k+1) too, so the
// fewest decimals are found downward from the ones that must fit.
char* writeShort(char* out, float value) {
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    if ((bits & 0x7FFFFFu) == 0) return nullptr;  // uneven neighbours
    const double v = value;
    if (!(v >= 1e-4 && v < 1e6)) return nullptr;
    // Half the distance to either neighbour: every decimal nearer than it
    // reads back as the value.
    const uint32_t biased = (bits >> 23) & 0xFFu;
    const uint64_t halfBits = static_cast<uint64_t>(biased + 1023 - 127 - 24) << 52;
    double half = 0;
    std::memcpy(&half, &halfBits, sizeof half);
    int k = kFewest.k[biased];
    Trial found = tryDecimals(v, half, k);
    if (found.fit != Fit::inside) return nullptr;
    while (k > 0) {
        const Trial fewer = tryDecimals(v, half, k - 1);
        if (fewer.fit == Fit::none) break;
        if (fewer.fit == Fit::edge) return nullptr;
        found = fewer;
        --k;
    }
    return writeFixed(out, found.n, k);
}

}  // namespace

char* writeFloatTextByLibrary(char* out, float value) {
    std::array<char, 64> text{};
    char* end = nlohmann::detail::to_chars(text.data(), text.data() + text.size(), value);
    const auto length = static_cast<std::size_t>(end - text.data());
    std::memcpy(out, text.data(), length);
    return out + length;
}

char* writeFloatText(char* out, float value) {
    if (std::signbit(value)) {
        *out = '-';
        if (char* end = writeShort(out + 1, -value)) return end;
    } else if (char* end = writeShort(out, value)) {
        return end;
    }
    return writeFloatTextByLibrary(out, value);
}

}  // namespace kavri
