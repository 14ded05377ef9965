// Characters in word arrays: memory order, little-endian words.
#include "dbstore/packing.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <stdexcept>
#include <string>

#include "dbstore/library_state.h"

namespace kavri {
namespace {

TEST(Packing, FileTagHasItsFirstLetterInTheLowByte) {
    LibraryState lib;
    std::array<int32_t, 1> w{};
    WPACK(lib, "ZRBX", w, 2);
    // 'Z' 0x5A, 'R' 0x52, 'B' 0x42, 'X' 0x58 from the lowest byte up.
    EXPECT_EQ(w[0], 0x5842525A);
}

TEST(Packing, HalfWordsLeaveTheRestOfTheLastWord) {
    LibraryState lib;
    std::array<int32_t, 3> w;
    w.fill(0x7F7F7F7F);
    WPACK(lib, "ABCDE", w, 3);  // the text is short: its sixth character counts as a blank
    EXPECT_EQ(w[0], 0x44434241);
    EXPECT_EQ(w[1], 0x7F7F2045);
    EXPECT_EQ(w[2], 0x7F7F7F7F);

    std::string text = "123456789";
    WUNPK(lib, w, text, 3);
    EXPECT_EQ(text, "ABCDE 789");
    std::string shorter;
    WUNPK(lib, w, shorter, 2);
    EXPECT_EQ(shorter, "ABCD");
}

TEST(Packing, SingleBytes) {
    LibraryState lib;
    std::array<int32_t, 2> w = {-1, 0};
    int value = 0;
    WGETB(lib, w, 3, value);
    EXPECT_EQ(value, 255);    // bytes are unsigned
    WPUTB(lib, w, 6, 0x1C8);  // only the low byte is stored
    EXPECT_EQ(w[1], 0x0000C800);
    WPUTB(lib, w, 1, 0);
    EXPECT_EQ(w[0], static_cast<int32_t>(0xFFFFFF00u));
    WGETB(lib, w, 6, value);
    EXPECT_EQ(value, 0xC8);
}

TEST(Packing, MovesAscendOneByteAtATime) {
    LibraryState lib;
    std::array<int32_t, 2> w{};
    WPACK(lib, "ABCDEFGH", w, 4);
    // Within one array a forward overlapping move repeats the first byte.
    WMOVB(lib, w, 1, 4, w, 2);
    std::string text;
    WUNPK(lib, w, text, 4);
    EXPECT_EQ(text, "AAAAAFGH");

    std::array<int32_t, 2> target{};
    WMOVB(lib, w, 5, 3, target, 2);
    std::string moved;
    WUNPK(lib, target, moved, 2);
    EXPECT_EQ(moved, std::string("\0AFG", 4));
}

TEST(Packing, BytesToText) {
    LibraryState lib;
    std::array<int32_t, 2> w{};
    WPACK(lib, "21DEC89 ", w, 4);
    std::string text = "**********";
    WTOCH(lib, w, 3, 5, text, 2);
    EXPECT_EQ(text, "*DEC89****");
    std::string grown = "xy";
    WTOCH(lib, w, 1, 7, grown, 2);
    EXPECT_EQ(grown, "x21DEC89");
    EXPECT_EQ(getChars(lib, w, 1, 7), "21DEC89");

    putChars("KAVR", 5, w, 2);  // blank-padded to 5; bytes 1, 7 and 8 stay
    EXPECT_EQ(getChars(lib, w, 1, 8), "2KAVR 9 ");
}

TEST(Packing, PositionsOutsideTheArrayAreRefused) {
    LibraryState lib;
    std::array<int32_t, 2> w{};
    int value = 0;
    EXPECT_THROW(WGETB(lib, w, 0, value), std::out_of_range);
    EXPECT_THROW(WGETB(lib, w, 9, value), std::out_of_range);
    EXPECT_THROW(WPUTB(lib, w, 9, 1), std::out_of_range);
    EXPECT_THROW(WPACK(lib, "ABCDEFGHIJ", w, 5), std::out_of_range);
    EXPECT_NO_THROW(WGETB(lib, w, 8, value));
}

}  // namespace
}  // namespace kavri
