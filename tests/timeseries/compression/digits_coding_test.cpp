// Three-significant-digit coding (schemes 4 and 5): the code of each value
// and what it decodes to.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "compression_helpers.h"
#include "dbstore/library_state.h"

namespace kavri::test {
namespace {

Settings digitsSettings() {
    Settings s;
    s.scheme = 4;
    s.sizeCode = 2;
    return s;
}

// The 16-bit code of one value, read from the low two bytes of the data.
int codeOf(LibraryState& lib, float v) {
    const Compressed z = compress(lib, {v}, digitsSettings());
    EXPECT_EQ(z.status, 0);
    return z.status == 0 ? (z.data.at(0) & 0xFFFF) : -1;
}

// A data section holding one code.
std::vector<float> decode(LibraryState& lib, int code, float fill) {
    Compressed z = compress(lib, {1.0f}, digitsSettings());
    z.data = {code};
    const Expanded e = expand(lib, z.data, z.header, 1, 1, fill);
    EXPECT_EQ(e.status, 0);
    return e.values;
}

TEST(DigitsCoding, CodesAndDecodedValues) {
    LibraryState lib;
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        int code;  // E x 1024 + m, E + 32 when negative
        float decoded;
    };
    const Case cases[] = {
        {123456.0f, 18 * 1024 + 123, 123000.0f},
        {-0.5f, 45 * 1024 + 50, -0.5f},  // below 1: two digits
        {0.0f, 1001, 0.0f},
        {-901.0f, 47 * 1024 + 901, -901.0f},  // the missing value decodes exactly
        {1500.0f, 16 * 1024 + 150, 1500.0f},
        {0.05f, 12 * 1024 + 50, 0.05f},
        {999.6f, 16 * 1024 + 100, 1000.0f},   // mantissa 1000 carries into the exponent
        {5.0e-13f, 1 * 1024 + 50, 5.0e-13f},  // smallest exponent field
        {5.0e-14f, 1002, 1.0e-38f},           // too small
        {-5.0e-14f, 1003, -1.0e-38f},
        {5.0e18f, 31 * 1024 + 500, 5.0e18f},  // largest exponent field
        {5.0e19f, 1004, 1.0e38f},             // too large
        {-5.0e19f, 1005, -1.0e38f},
        {inf, 1004, 1.0e38f},
        // Rounds up to 1000 at the largest exponent: no field left, so too
        // large rather than a code of the wrong sign.
        {9.996e18f, 1004, 1.0e38f},
        {-9.996e18f, 1005, -1.0e38f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(codeOf(lib, c.value), c.code);
        const Compressed z = compress(lib, {c.value}, digitsSettings());
        const std::vector<float> back = restored(lib, z);
        ASSERT_EQ(back.size(), 1u);
        EXPECT_FLOAT_EQ(back[0], c.decoded);
    }
}

TEST(DigitsCoding, CodesBelow1024OtherThanTheSpecialsLeaveTheValue) {
    LibraryState lib;
    for (const int code : {0, 500, 1000, 1006, 1023}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(decode(lib, code, 42.0f), std::vector<float>{42.0f});
    }
    // A negative code with exponent field 0 is an ordinary value.
    EXPECT_FLOAT_EQ(decode(lib, 32 * 1024 + 7, 42.0f)[0], -7.0e-15f);
}

TEST(DigitsCoding, CodesArePackedTwoToAWordLowByteFirst) {
    LibraryState lib;
    // 1.0 has e = 0 - 2, E = 13: 13 x 1024 + 100 = 0x3464; 2.0 -> 0x34C8;
    // 3.0 -> 0x352C.
    const Compressed z = compress(lib, {1.0f, 2.0f, 3.0f}, digitsSettings());
    ASSERT_EQ(z.status, 0);
    EXPECT_EQ(z.data, (std::vector<int32_t>{0x34C83464, 0x0000352C}));
}

TEST(DigitsCoding, RefusesWhatItCannotCode) {
    LibraryState lib;
    Settings noSize = digitsSettings();
    noSize.sizeCode = 0;  // the method needs size code 2
    EXPECT_EQ(compress(lib, {1.0f}, noSize).status, -1);
    EXPECT_EQ(
        compress(lib, {1.0f, std::numeric_limits<float>::quiet_NaN()}, digitsSettings()).status,
        -1);
    Settings tight = digitsSettings();
    tight.maxData = 1;
    EXPECT_EQ(compress(lib, {1.0f, 2.0f}, tight).status, 0);
    EXPECT_EQ(compress(lib, {1.0f, 2.0f, 3.0f}, tight).status, -1);
}

}  // namespace
}  // namespace kavri::test
