// ZDUMPW: one line per word, across a record boundary, to the unit asked for.
#include <cstdio>
#include <vector>

#include "dbstore/library_state.h"
#include "rbx_fixture.h"

namespace kavri::test {
namespace {

class DumpWordsTest : public RbxTest {};

std::string row(int address, int record, int word, int offset, int32_t value, const char* chars,
                const char* real, int low, int high, std::vector<int> bytes) {
    char text[200];
    std::snprintf(text, sizeof text, "%10d%6d%5d%8d%14d  %s%12s%8d%7d %4d%4d%4d%4d", address,
                  record, word, offset, value, chars, real, low, high, bytes[0], bytes[1], bytes[2],
                  bytes[3]);
    return text;
}

TEST_F(DumpWordsTest, ListsEveryWord) {
    // "ZRBX", the information-block flag, and 1.0 as a REAL (0x3F800000).
    const std::vector<int32_t> words = {0x5842525A, -9753, 0x3F800000};
    ZDUMPW(lib, 17, words, 126, 3);
    ASSERT_EQ(lines.size(), 4u);
    for (const Line& l : lines) EXPECT_EQ(l.unit, 17);
    EXPECT_EQ(lines[0].text,
              "   Address   Rec Word  Offset     Large Int  Char        Real     Small Ints"
              "            Bytes");
    // 0x5842525A is about 8.5e14: too wide for F12.2. -9753 = 0xFFFFD9E7 is a NaN.
    EXPECT_EQ(lines[1].text, row(126, 1, 126, 1, 1480741466, "ZRBX", "************", 0x525A, 0x5842,
                                 {0x5A, 0x52, 0x42, 0x58}));
    EXPECT_EQ(lines[2].text,
              row(127, 1, 127, 2, -9753, "~~~~", "NaN", -9753, -1, {0xE7, 0xD9, 0xFF, 0xFF}));
    EXPECT_EQ(lines[3].text,
              row(128, 2, 1, 3, 1065353216, "~~~?", "1.00", 0, 0x3F80, {0, 0, 0x80, 0x3F}));
}

TEST_F(DumpWordsTest, NeverBeyondTheWordsGiven) {
    const std::vector<int32_t> words = {1, 2};
    ZDUMPW(lib, 6, words, 1, 5);
    EXPECT_EQ(lines.size(), 3u);
}

}  // namespace
}  // namespace kavri::test
