/*
 * Checks the numeric helpers that bring a double or a wide integer into a smaller integer range,
 * read one bit of a word, and compare floats within a tolerance. Many inputs sit on or next to a
 * limit, where truncation, saturation or an inclusive bound decides the result. The tables hold
 * one input per row, so a new limit needs just a new row.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/numeric.h"

namespace kavri {
namespace {

TEST(NumericConversion, TruncatesTowardZeroAndSaturates) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The fraction is dropped toward zero, so -32768.9 still fits 16 bits as -32768, while 32768.0
    // saturates there and fits in 32. NaN gives 0, not a limit.
    struct Case {
        double value;
        int16_t to16;
        int32_t to32;
    };
    const Case cases[] = {
        {0.0, 0, 0},
        {-0.0, 0, 0},
        {2.99, 2, 2},
        {-2.99, -2, -2},
        {0.5, 0, 0},
        {-0.999, 0, 0},
        {32767.9, 32767, 32767},
        {32768.0, 32767, 32768},
        {-32768.9, -32768, -32768},
        {-32769.0, -32768, -32769},
        {1e10, 32767, INT32_MAX},  // a card value of 1E10
        {-1e10, -32768, INT32_MIN},
        {2147483647.5, 32767, INT32_MAX},
        {-2147483648.7, -32768, INT32_MIN},
        {inf, 32767, INT32_MAX},
        {-inf, -32768, INT32_MIN},
        {nan, 0, 0},
        {static_cast<double>(std::numeric_limits<float>::max()), 32767, INT32_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toInt16(c.value), c.to16) << c.value;
        EXPECT_EQ(toInt32(c.value), c.to32) << c.value;
    }
}

TEST(NumericConversion, ClampsTo16Bits) {
    EXPECT_EQ(clampInt16(0), 0);
    EXPECT_EQ(clampInt16(-32768), -32768);
    EXPECT_EQ(clampInt16(32767), 32767);
    EXPECT_EQ(clampInt16(32768), 32767);
    EXPECT_EQ(clampInt16(-32769), -32768);
    EXPECT_EQ(clampInt16(INT32_MAX), 32767);
    EXPECT_EQ(clampInt16(INT32_MIN), -32768);
}

TEST(NumericBits, TestsBitsOfSixteenBitWord) {
    // Bits count from 0 at the low end up to 15. Bit 16 of 0x10000 is set in the 32-bit argument
    // and still reads as false.
    struct Case {
        int32_t word;
        int n;
        bool set;
    };
    const Case cases[] = {
        {1, 0, true},        {1, 1, false},        {6, 1, true},        {6, 2, true},
        {6, 3, false},       {-32768, 15, true},   {-1, 15, true},      {-1, 16, false},
        {0x7FFF, 15, false}, {0x10000, 16, false}, {0x10000, 0, false}, {5, -1, false},
        {-1, 31, false},
    };
    for (const Case& c : cases) EXPECT_EQ(BITSET(c.word, c.n), c.set) << c.word << " bit " << c.n;
}

TEST(NumericNearly, ComparesWithinTolerance) {
    // The bound is inclusive: |1.0 - 1.5| = 0.5 passes with tolerance 0.5. A negative tolerance
    // refuses even equal values, and NaN is not near itself.
    struct Case {
        float a, b, tol;
        bool nearly;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {1.0f, 1.0f, 0.0f, true},  {1.0f, 1.5f, 0.5f, true},  {1.5f, 1.0f, 0.5f, true},
        {1.0f, 1.5f, 0.4f, false}, {-2.0f, 2.0f, 4.0f, true}, {0.0f, 0.0f, -1.0f, false},
        {nan, nan, 1.0f, false},   {1.0f, nan, 1e30f, false},
    };
    for (const Case& c : cases) EXPECT_EQ(NEARLY(c.a, c.b, c.tol), c.nearly) << c.a << ' ' << c.b;
}

}  // namespace
}  // namespace kavri
