// Repeat suppression (scheme 1, and the map of schemes 3 and 5): the bit
// order of the map, the header's growth with the count, and the kept values.
#include <gtest/gtest.h>

#include <set>

#include "compression_helpers.h"
#include "dbstore/library_state.h"

namespace kavri::test {
namespace {

Settings repeatSettings() {
    Settings s;
    s.scheme = 1;
    return s;
}

// Map bytes expected when exactly the given bits are set: bit n is bit
// (n - 1) mod 8 of map byte (n - 1) / 8 + 1.
Bytes mapBytes(const std::set<int>& bits, int bytes) {
    Bytes map(static_cast<std::size_t>(bytes), 0);
    for (const int n : bits) map.at(static_cast<std::size_t>((n - 1) / 8)) |= 1 << ((n - 1) % 8);
    return map;
}

// count values 1, 2, 3, ... except that value n repeats value n - 1 for
// every n in repeats.
std::vector<float> seriesWithRepeats(int count, const std::set<int>& repeats) {
    std::vector<float> v;
    for (int n = 1; n <= count; ++n) v.push_back(repeats.count(n) ? v.back() : float(n));
    return v;
}

TEST(RepeatSuppression, MapBitsAndHeaderGrowth) {
    LibraryState lib;
    struct Case {
        int count;
        std::set<int> repeats;
    };
    const Case cases[] = {
        {10, {8, 9}},    // bit 8 = top bit of byte 33, bit 9 = low bit of byte 34
        {32, {2, 32}},   // one map word
        {33, {33}},      // bit 33 opens a second map word
        {64, {17, 64}},  //
        {1, {}},         // a single value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        const std::vector<float> values = seriesWithRepeats(c.count, c.repeats);
        const Compressed z = compress(lib, values, repeatSettings());
        ASSERT_EQ(z.status, 0);
        const int words = (c.count + 31) / 32;
        const int b = 4 * words;
        ASSERT_EQ(z.header.size(), static_cast<std::size_t>(9 + words));
        const Bytes h = bytesOf(z.header);
        EXPECT_EQ(h[27], 8 + b);         // length of section R
        EXPECT_EQ(h[28], c.count % 32);  // byte 29
        EXPECT_EQ(Bytes(h.begin() + 32, h.begin() + 32 + b), mapBytes(c.repeats, b));
        EXPECT_EQ(h[static_cast<std::size_t>(32 + b)], 0);
        EXPECT_EQ(h[static_cast<std::size_t>(33 + b)], 'E');
        EXPECT_EQ(z.data.size(), static_cast<std::size_t>(c.count) - c.repeats.size());
        EXPECT_EQ(restored(lib, z), values);
    }
}

TEST(RepeatSuppression, AFullHourlyBlockOfMissingValuesKeepsOneValue) {
    LibraryState lib;
    const std::vector<float> values(744, -901.0f);
    const Compressed z = compress(lib, values, repeatSettings());
    ASSERT_EQ(z.status, 0);
    EXPECT_EQ(z.header.size(), 33u);  // 9 + 24
    EXPECT_EQ(z.data, std::vector<int32_t>{std::bit_cast<int32_t>(-901.0f)});
    std::set<int> bits;
    for (int n = 2; n <= 744; ++n) bits.insert(n);
    const Bytes h = bytesOf(z.header);
    EXPECT_EQ(h[27], 104);
    EXPECT_EQ(h[28], 744 % 32);
    EXPECT_EQ(Bytes(h.begin() + 32, h.begin() + 128), mapBytes(bits, 96));
    EXPECT_EQ(h[129], 'E');
    EXPECT_EQ(restored(lib, z), values);
}

TEST(RepeatSuppression, OnlyExactlyEqualValuesRepeat) {
    LibraryState lib;
    // -0.0 equals 0.0.
    const std::vector<float> values{1.0f, 1.0000001f, 1.0000001f, -901.0f, -901.0f, 0.0f, -0.0f};
    const Compressed z = compress(lib, values, repeatSettings());
    ASSERT_EQ(z.status, 0);
    EXPECT_EQ(bytesOf(z.header)[32], 0b1010100);  // bits 3, 5 and 7
    EXPECT_EQ(z.data.size(), 4u);
}

TEST(RepeatSuppression, TheMapMustFitTheHeaderMaximum) {
    LibraryState lib;
    Settings s = repeatSettings();
    s.maxHeader = 10;  // room for a map of one word: 32 values
    EXPECT_EQ(compress(lib, std::vector<float>(32, 1.0f), s).status, 0);
    EXPECT_EQ(compress(lib, std::vector<float>(33, 1.0f), s).status, -1);
    s.maxData = 2;  // kept values are data words
    EXPECT_EQ(compress(lib, {1.0f, 2.0f, 2.0f}, s).status, 0);
    EXPECT_EQ(compress(lib, {1.0f, 2.0f, 3.0f}, s).status, -1);
}

}  // namespace
}  // namespace kavri::test
