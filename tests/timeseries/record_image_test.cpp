// The first record of a new file, word by word: the 72 hourly values of
// 1 January 1999, against the layout of the information block, the internal
// header and the data area.
#include <bit>
#include <cstdint>

#include "calendar_oracle.h"
#include "dbstore/options.h"
#include "series_window.h"
#include "store_calls.h"

namespace kavri::test {
namespace {

// Two characters of a packed text in the low half of a word.
int32_t lowHalf(int32_t word) {
    return word & 0xFFFF;
}
int32_t chars(const char* four) {
    uint32_t u = 0;
    for (int b = 0; b < 4; ++b)
        u |= static_cast<uint32_t>(static_cast<uint8_t>(four[b])) << (8 * b);
    return static_cast<int32_t>(u);
}

TEST_F(StoreTest, SeventyTwoHourlyValuesAsTheyLieOnTheDisk) {
    Table t{};
    open(t, "image");
    ZSET(lib, "RDAT", "05MAR99", 0);
    ZSET(lib, "RTIM", "10:11:12", 0);
    const ZptdtsResult stored = ZPTDTS(
        lib, t, windowOfABCF(dayOf(1999, 1, 1), 60, dayOf(1999, 1, 3), 1440, 60, counting(72)));
    ASSERT_EQ(stored.ISTAT, 0);
    flush(t);
    const FileWords f(path("IMAGE.RBX"));

    // A new medium file ends at word 2667; the record follows: an
    // information block of 7 + 28 words for the 25-character pathname, the
    // internal header of 5 words, no compression or user header, 744 values.
    const int32_t info = 2668;
    EXPECT_EQ(f.word(6), 2668 + 35 + 5 + 744);
    EXPECT_EQ(f.word(2), 1);
    EXPECT_EQ(f.word(info), -9753);
    EXPECT_EQ(f.word(info + 1), 1);
    EXPECT_EQ(f.word(info + 2), 25);
    EXPECT_EQ(f.word(info + 3), chars("/A/B"));
    EXPECT_EQ(f.word(info + 4), chars("/C/0"));
    EXPECT_EQ(f.word(info + 5), chars("1JAN"));
    EXPECT_EQ(f.word(info + 6), chars("1999"));
    EXPECT_EQ(f.word(info + 7), chars("/1HO"));
    EXPECT_EQ(f.word(info + 8), chars("UR/F"));
    EXPECT_EQ(lowHalf(f.word(info + 9)), lowHalf(chars("/   ")));  // odd length: one blank
    const int32_t n = info + 7 - 1;                                // word NPP + k is at n + k
    const int32_t expected[] = {
        0, 0,    2708, 744,  744, 1,     // NPP + 4 .. NPP + 9
        0, 0,    0,    0,    0,   0,     // program, date, time: below
        0, 0,    100,  0,    0,   2703,  // tag below; type, scheme, flags, internal header
        5, 2708, 0,    2708, 0,   0,     // its length; compression and user headers
        0};                              // NPP + 28
    const int skipped[] = {10, 11, 12, 13, 14, 15, 16, 17};
    for (int k = 4; k <= 28; ++k) {
        if (std::find(std::begin(skipped), std::end(skipped), k) != std::end(skipped)) continue;
        EXPECT_EQ(f.word(n + k), expected[k - 4]) << "NPP + " << k;
    }
    EXPECT_EQ(f.text(n + 10, 6), "KAVR  ");
    EXPECT_EQ(f.text(n + 12, 7), "05MAR99");
    EXPECT_EQ(f.text(n + 14, 8), "10:11:12");
    EXPECT_EQ(f.text(n + 16, 8), "T1      ");

    // Internal header: offset 0, units and type.
    EXPECT_EQ(f.word(2703), 0);
    EXPECT_EQ(f.word(2704), chars("IN  "));
    EXPECT_EQ(f.word(2705), chars("    "));
    EXPECT_EQ(f.word(2706), chars("PER-"));
    EXPECT_EQ(f.word(2707), chars("CUM "));

    // The values as IEEE singles, then -901.0 (sign 1, exponent 9 + 127,
    // fraction .110000101).
    EXPECT_EQ(f.word(2708), 0x3F800000);       // 1.0
    EXPECT_EQ(f.word(2709), 0x40000000);       // 2.0
    EXPECT_EQ(f.word(2708 + 71), 0x42900000);  // 72.0
    for (int k = 1; k <= 72; ++k) {
        EXPECT_EQ(f.word(2708 + k - 1), std::bit_cast<int32_t>(static_cast<float>(k))) << k;
    }
    for (int k = 73; k <= 744; ++k) {
        ASSERT_EQ(static_cast<uint32_t>(f.word(2708 + k - 1)), 0xC4614000u) << k;
    }
    EXPECT_EQ(f.word(2708 + 744), 0);
}

}  // namespace
}  // namespace kavri::test
