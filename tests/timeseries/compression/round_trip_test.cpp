// Random series through every scheme and precision: what DCPBLK restores
// equals the values (scheme 1), the values rounded to the precision
// (offset coding) or to three significant digits (two below 1).
#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "compression_helpers.h"
#include "dbstore/library_state.h"

namespace kavri::test {
namespace {

constexpr float kMissing = -901.0f;
// Just above 2^-23 (about 1.19e-7), the relative spacing of floats just above 1, so small
// multiples of it cover a few single-precision roundings.
constexpr double kFloatEps = 1.2e-7;

// A series of count values: runs of equal values, some missing, the others
// drawn by draw.
template <typename Draw>
std::vector<float> series(std::mt19937& g, int count, Draw draw) {
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::vector<float> v;
    for (int n = 0; n < count; ++n) {
        const double p = u(g);
        // The test n > 0 keeps v.back() off an empty vector. For the first value, p = 0.2
        // therefore falls through to the next branch and gives a missing value; later on the same
        // p repeats the previous value, missing or not.
        if (n > 0 && p < 0.3) {
            v.push_back(v.back());
        } else if (p < 0.4) {
            v.push_back(kMissing);
        } else {
            v.push_back(draw());
        }
    }
    return v;
}

// Values kept by repeat suppression: the first and every change.
std::size_t keptCount(const std::vector<float>& v) {
    std::size_t kept = 1;
    // Starting from 1 assumes at least one value, which the length distributions below guarantee.
    // For 5, 5, 7 the sum is 1 + 0 + 1 = 2.
    for (std::size_t i = 1; i < v.size(); ++i) kept += v[i] != v[i - 1] ? 1 : 0;
    return kept;
}

TEST(CompressionRoundTrip, RepeatSuppressionIsExact) {
    LibraryState lib;
    // The fixed seed makes a failing trial come back on the next run with the same standard
    // library.
    std::mt19937 g(11);
    std::uniform_int_distribution<int> length(1, 744);
    std::normal_distribution<float> value(0.0f, 1.0e3f);
    for (int trial = 0; trial < 50; ++trial) {
        const std::vector<float> v = series(g, length(g), [&] { return value(g); });
        Settings s;
        s.scheme = 1;
        const Compressed z = compress(lib, v, s);
        ASSERT_EQ(z.status, 0);
        // Scheme 1 stores one data word for each kept value, so the word count shows directly
        // whether the right values were dropped.
        EXPECT_EQ(z.data.size(), keptCount(v));
        EXPECT_EQ(restored(lib, z), v);
    }
}

TEST(CompressionRoundTrip, OffsetCodingRoundsToThePrecision) {
    LibraryState lib;
    std::mt19937 g(23);
    std::uniform_int_distribution<int> length(1, 744);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const int16_t scheme : {2, 3}) {
        for (int16_t precision = -6; precision <= 6; ++precision) {
            // Size code 0 leaves the choice between one and two bytes to the range of the values;
            // 2 forces two bytes.
            for (const int16_t sizeCode : {0, 2}) {
                for (int trial = 0; trial < 6; ++trial) {
                    SCOPED_TRACE(testing::Message() << "scheme " << scheme << " P " << precision
                                                    << " size " << sizeCode << " trial " << trial);
                    const double q = std::pow(10.0, precision);
                    // A range of up to 30000 quanta around a centre of up to
                    // 1000 quanta from zero.
                    const double span = q * (trial < 3 ? 200.0 : 30000.0) * unit(g);
                    const double centre = q * 2000.0 * (unit(g) - 0.5);
                    const std::vector<float> v = series(g, length(g), [&] {
                        return static_cast<float>(centre + span * (unit(g) - 0.5));
                    });
                    Settings s;
                    s.scheme = scheme;
                    s.precision = precision;
                    s.sizeCode = sizeCode;
                    const Compressed z = compress(lib, v, s);
                    ASSERT_EQ(z.status, 0);

                    // Both ends stay 0 when the whole series is missing, which is also the base
                    // expected in that case.
                    double lo = 0.0, hi = 0.0;
                    bool any = false;
                    for (const float x : v) {
                        if (x == kMissing) continue;
                        // Rounding comes before the comparison because steps are counted between
                        // rounded values. At P = 1, the values 12 and 38 become 10 and 40, which
                        // makes 4 steps.
                        const double r = std::round(x / q) * q;
                        lo = any ? std::min(lo, r) : r;
                        hi = any ? std::max(hi, r) : r;
                        any = true;
                    }
                    const int steps = static_cast<int>(std::lround((hi - lo) / q)) + 1;
                    const int size = sizeCode == 2 || steps > 254 ? 2 : 1;
                    EXPECT_EQ(z.sizeCode, size);
                    const std::size_t coded = scheme == 3 ? keptCount(v) : v.size();
                    // Rounds the coded bytes up to whole words: 5 values of two bytes are 10
                    // bytes, so (10 + 3) / 4 = 3 words.
                    EXPECT_EQ(z.data.size(), (coded * size + 3) / 4);
                    // The added q keeps the tolerance above zero when the smallest rounded value
                    // is 0.
                    EXPECT_NEAR(z.base, lo, 4 * kFloatEps * (std::abs(lo) + q));

                    const std::vector<float> back = restored(lib, z);
                    ASSERT_EQ(back.size(), v.size());
                    for (std::size_t i = 0; i < v.size(); ++i) {
                        if (v[i] == kMissing) {
                            EXPECT_EQ(back[i], kMissing) << i;
                            continue;
                        }
                        // Rounding to a quantum moves a value by half a quantum at most. The slack
                        // adds room for single-precision error, which grows with the size of the
                        // value, the base and the span.
                        const double slack = 8 * kFloatEps * (std::abs(v[i]) + std::abs(lo) + span);
                        EXPECT_LE(std::abs(back[i] - double(v[i])), 0.5 * q + slack) << i;
                    }
                }
            }
        }
    }
}

TEST(CompressionRoundTrip, SignificantDigitsKeepThreeDigits) {
    LibraryState lib;
    std::mt19937 g(37);
    std::uniform_int_distribution<int> length(1, 744);
    std::uniform_real_distribution<double> exponent(-11.0, 17.0);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    for (const int16_t scheme : {4, 5}) {
        for (int trial = 0; trial < 40; ++trial) {
            const std::vector<float> v = series(g, length(g), [&] {
                const double a = std::pow(10.0, exponent(g));
                return static_cast<float>(unit(g) < 0.5 ? -a : a);
            });
            Settings s;
            s.scheme = scheme;
            s.sizeCode = 2;
            const Compressed z = compress(lib, v, s);
            ASSERT_EQ(z.status, 0);
            const std::size_t coded = scheme == 5 ? keptCount(v) : v.size();
            // Two bytes for each coded value, rounded up to words: 3 values need (6 + 3) / 4 = 2
            // words.
            EXPECT_EQ(z.data.size(), (2 * coded + 3) / 4);
            const std::vector<float> back = restored(lib, z);
            ASSERT_EQ(back.size(), v.size());
            for (std::size_t i = 0; i < v.size(); ++i) {
                const double a = std::abs(double(v[i]));
                // Mantissas of 100..999 from 1 up, 10..99 below 1.
                const double relative = a >= 1.0 ? 0.5 / 100 : 0.5 / 10;
                // The smallest mantissa is the worst case: half a unit in 100 is 0.5 %, half a
                // unit in 10 is 5 %. So 123.4 may come back 0.617 off, and 0.01234 may come back
                // 0.000617 off. Missing values get no exemption; -901 must meet the same bound.
                EXPECT_LE(std::abs(back[i] - double(v[i])), a * (relative + 1e-6)) << v[i];
                EXPECT_EQ(std::signbit(back[i]), std::signbit(v[i])) << v[i];
            }
        }
    }
}

}  // namespace
}  // namespace kavri::test
