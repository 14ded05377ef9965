// Offset coding (schemes 2 and 3): the byte size chosen from the range, the
// base switch, missing values, and the ranges that cannot be coded.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "compression_helpers.h"
#include "dbstore/library_state.h"

namespace kavri::test {
namespace {

Settings offsetSettings(int16_t precision = 0, int16_t sizeCode = 0) {
    Settings s;
    s.scheme = 2;
    s.precision = precision;
    s.sizeCode = sizeCode;
    return s;
}

// Header byte n (1-based).
int headerByte(const Compressed& c, int n) {
    return bytesOf(c.header).at(static_cast<std::size_t>(n - 1));
}

TEST(OffsetCoding, SizeFollowsTheNumberOfSteps) {
    LibraryState lib;
    struct Case {
        float top;  // values 0 and top at P = 0: top + 1 steps
        int16_t sizeCode;
        int16_t status;
        int size;
    };
    const Case cases[] = {
        {253.0f, 0, 0, 1},     // 254 steps
        {254.0f, 0, 0, 2},     // 255 steps
        {31999.0f, 0, 0, 2},   // 32000 steps
        {32000.0f, 0, -1, 0},  // 32001 steps: too many unless two bytes are asked for
        {32000.0f, 2, 0, 2},   //
        {65534.0f, 2, 0, 2},   // the largest range two bytes carry
        {65535.0f, 2, -1, 0},  // range of 65535 quanta
        {10.0f, 1, 0, 1},      // size code 1 is a lower bound only
        {10.0f, 2, 0, 2},      // size switch on: always two bytes
        {300.0f, 1, 0, 2},     //
        {1.0e6f, 2, -1, 0},    //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.top);
        SCOPED_TRACE(c.sizeCode);
        const Compressed z = compress(lib, {0.0f, c.top}, offsetSettings(0, c.sizeCode));
        ASSERT_EQ(z.status, c.status);
        if (c.status != 0) continue;
        EXPECT_EQ(z.sizeCode, c.size);
        EXPECT_EQ(headerByte(z, 12), c.size);
        const auto top = static_cast<uint32_t>(c.top);
        const std::vector<int32_t> data =
            c.size == 1 ? std::vector<int32_t>{static_cast<int32_t>(top << 8)}
                        : std::vector<int32_t>{static_cast<int32_t>(top << 16)};
        EXPECT_EQ(z.data, data);
        EXPECT_EQ(restored(lib, z), (std::vector<float>{0.0f, c.top}));
    }
}

TEST(OffsetCoding, TheBaseSwitchFixesWhereOffsetsCountFrom) {
    LibraryState lib;
    // Base 10.4 rounds to 10 at P = 0: offsets 2 and 5, the header's base
    // is 10 and the caller's base stays.
    Settings on = offsetSettings();
    on.baseSwitch = true;
    on.base = 10.4f;
    const Compressed z = compress(lib, {12.0f, 15.0f}, on);
    ASSERT_EQ(z.status, 0);
    EXPECT_EQ(z.data, std::vector<int32_t>{0x0502});
    EXPECT_EQ(z.base, 10.4f);
    const Bytes header = bytesOf(z.header);
    EXPECT_EQ(Bytes(header.begin() + 13, header.begin() + 19),
              (Bytes{1, 4, 0, 0, 0x20, 0x41}));  // switch on, length 4, 10.0f
    EXPECT_EQ(restored(lib, z), (std::vector<float>{12.0f, 15.0f}));

    // Off: the smallest value becomes the base, returned to the caller.
    Settings off = offsetSettings();
    off.base = 10.4f;
    const Compressed w = compress(lib, {15.0f, 12.0f}, off);
    ASSERT_EQ(w.status, 0);
    EXPECT_EQ(w.base, 12.0f);
    EXPECT_EQ(w.data, std::vector<int32_t>{0x0003});
}

TEST(OffsetCoding, AValueBelowTheGivenBaseIsNotCoded) {
    LibraryState lib;
    // A negative offset would come back as a large one.
    Settings on = offsetSettings();
    on.baseSwitch = true;
    on.base = 10.0f;
    EXPECT_EQ(compress(lib, {12.0f, 5.0f}, on).status, -1);
    EXPECT_EQ(compress(lib, {10.0f, 12.0f}, on).status, 0);
}

TEST(OffsetCoding, MissingValuesAreAllOnes) {
    LibraryState lib;
    const float missing = -901.0f;
    const Compressed one = compress(lib, {missing, missing, missing}, offsetSettings(-3));
    ASSERT_EQ(one.status, 0);
    EXPECT_EQ(one.data, std::vector<int32_t>{0x00FFFFFF});
    EXPECT_EQ(one.base, 0.0f);  // both ends are 0 when every value is missing

    const Compressed two = compress(lib, {missing, 4.0f, missing}, offsetSettings(0, 2));
    ASSERT_EQ(two.status, 0);
    EXPECT_EQ(two.data, (std::vector<int32_t>{static_cast<int32_t>(0x0000FFFFu), 0xFFFF}));
    EXPECT_EQ(restored(lib, two), (std::vector<float>{missing, 4.0f, missing}));
}

TEST(OffsetCoding, TheLargestOffsetNeverReadsBackAsMissing) {
    LibraryState lib;
    // At P = -6 these two values lie 65535 quanta apart, but their
    // difference in single precision is 65534.99: its offset would be the
    // all-ones count, which reads back as missing.
    const Compressed z = compress(lib, {-0.299999f, -0.234464f}, offsetSettings(-6, 2));
    EXPECT_EQ(z.status, -1);
}

TEST(OffsetCoding, SettingsAndValuesItRefuses) {
    LibraryState lib;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::vector<float> values;
        Settings settings;
        int16_t status;
    };
    Settings p7 = offsetSettings(7), pm7 = offsetSettings(-7), p6 = offsetSettings(6),
             pm6 = offsetSettings(-6), code3 = offsetSettings(0, 3),
             codeNeg = offsetSettings(0, -1), tight = offsetSettings(-2);
    tight.maxData = 4;  // eight values would fit two words, but not more values than words
    const Case cases[] = {
        {"precision 7", {1.0f}, p7, -1},
        {"precision -7", {1.0f}, pm7, -1},
        {"precision 6", {1.0e6f}, p6, 0},
        {"precision -6", {1.0e-6f}, pm6, 0},
        {"size code 3", {1.0f}, code3, -1},
        {"size code -1", {1.0f}, codeNeg, -1},
        {"infinite value", {1.0f, inf}, offsetSettings(), -1},
        {"not a number", {nan}, offsetSettings(), -1},
        {"more values than data words", {1, 2, 3, 4, 5, 6, 7, 8}, tight, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(compress(lib, c.values, c.settings).status, c.status);
    }
}

TEST(OffsetCoding, RepeatsAreSuppressedBeforeCoding) {
    LibraryState lib;
    // Scheme 3 codes only the kept values 1, 3 (offsets 0, 2) in one word.
    Settings s = offsetSettings();
    s.scheme = 3;
    const Compressed z = compress(lib, {1.0f, 1.0f, 1.0f, 3.0f, 3.0f}, s);
    ASSERT_EQ(z.status, 0);
    EXPECT_EQ(z.data, std::vector<int32_t>{0x0200});
    EXPECT_EQ(restored(lib, z), (std::vector<float>{1.0f, 1.0f, 1.0f, 3.0f, 3.0f}));
}

}  // namespace
}  // namespace kavri::test
