// What CMPBLK and DCPBLK refuse, where DCPBLK places the values, and the
// store's block sizes.
#include <gtest/gtest.h>

#include <iostream>
#include <random>
#include <sstream>

#include "compression_helpers.h"
#include "dbstore/library_state.h"

namespace kavri::test {
namespace {

// Drives CMPBLK and DCPBLK to the edges of what they accept, mostly through compress and expand
// from the helpers. The compression tests vary scheme, count and room and look at the status. The
// decompression tests first compress a small valid block, then spoil one thing, such as the room,
// the position, the data length or a header byte, and expect status -1. Each test has its own
// LibraryState, so none depends on another.
TEST(CompressionLimits, InvalidSchemesAndArguments) {
    LibraryState lib;
    struct Case {
        const char* name;
        int16_t scheme;
        int count;
        int32_t maxData;
        int32_t maxHeader;
    };
    // The last row fails by one word: the header without a map takes 9 words, and only 8 are
    // offered.
    const Case cases[] = {
        {"scheme 0", 0, 3, 10, 100},
        {"scheme -1", -1, 3, 10, 100},
        {"scheme 6 (offset with digits)", 6, 3, 10, 100},
        {"scheme 7", 7, 3, 10, 100},
        {"scheme 8", 8, 3, 10, 100},
        {"no values", 1, 0, 10, 100},
        {"no data words", 1, 3, 0, 100},
        {"no room for the fixed header", 4, 3, 10, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        s.scheme = c.scheme;
        s.sizeCode = 2;
        s.maxData = c.maxData;
        s.maxHeader = c.maxHeader;
        EXPECT_EQ(
            compress(lib, std::vector<float>(static_cast<std::size_t>(c.count), 1.0f), s).status,
            -1);
    }
}

TEST(CompressionLimits, PrecisionMattersOnlyToOffsetCoding) {
    LibraryState lib;
    Settings s;
    s.scheme = 1;
    s.precision = 9;
    const Compressed z = compress(lib, {1.0f, 1.0f}, s);
    ASSERT_EQ(z.status, 0);
    // Index 12 is header byte 13, as bytesOf counts from 0. Scheme 1 stores the precision 9 there
    // as 19 and still succeeds.
    EXPECT_EQ(bytesOf(z.header)[12], 19);  // P + 10
}

TEST(CompressionLimits, MoreValuesThanTheHeaderCountCanCarryAreRefused) {
    LibraryState lib;
    // The count is read back from its low 16 bits only.
    Settings s;
    s.scheme = 4;
    s.sizeCode = 2;
    s.maxData = 20000;
    // Two codes share a word, so both counts need 16384 data words, well within 20000. The second
    // is therefore refused for its count and not for lack of room: 32768 is 0x8000, which reads
    // back as -32768 in 16 signed bits.
    EXPECT_EQ(compress(lib, std::vector<float>(32767, 1.0f), s).status, 0);
    EXPECT_EQ(compress(lib, std::vector<float>(32768, 1.0f), s).status, -1);
}

TEST(CompressionLimits, TheStoreBlocksOf744ValuesFitItsBuffers) {
    LibraryState lib;
    // 744 different values: scheme 1 keeps all in 1656 data words; the
    // header with its map stays below 100 words; 745 values fit the room
    // the store gives DCPBLK.
    for (const int count : {744, 745}) {
        SCOPED_TRACE(count);
        std::vector<float> values;
        // The signs alternate (0, 0.5, -1, 1.5, -2), so no value equals the one before it and the
        // repeat map saves nothing. That makes this the fullest block for its count.
        for (int n = 0; n < count; ++n) values.push_back(0.5f * float(n % 2 ? n : -n));
        for (const int16_t scheme : {1, 3, 5}) {
            Settings s;
            s.scheme = scheme;
            s.sizeCode = 2;
            s.precision = -1;
            const Compressed z = compress(lib, values, s);
            ASSERT_EQ(z.status, 0) << scheme;
            // Nine fixed words and a map of one bit per value: 744 / 32 and 745 / 32 both round up
            // to 24 words.
            EXPECT_EQ(z.header.size(), 9u + 24u);
            EXPECT_EQ(restored(lib, z).size(), static_cast<std::size_t>(count));
        }
    }
}

TEST(Decompression, PlacesTheValuesFromTheFirstPosition) {
    LibraryState lib;
    Settings s;
    s.scheme = 1;
    const Compressed z = compress(lib, {4.0f, 4.0f, 6.0f}, s);
    // Positions count from 1, so three values from position 3 in a room of six fill positions 3 to
    // 5. Positions 1, 2 and 6 must keep the fill of -1. The second 4 is restored from the map, as
    // only 4 and 6 are kept in the data.
    const Expanded e = expand(lib, z.data, z.header, 6, 3, -1.0f);
    ASSERT_EQ(e.status, 0);
    EXPECT_EQ(e.count, 3);
    EXPECT_EQ(e.values, (std::vector<float>{-1.0f, -1.0f, 4.0f, 4.0f, 6.0f, -1.0f}));
}

TEST(Decompression, RefusesWhatDoesNotFitAndLeavesTheValues) {
    LibraryState lib;
    Settings s;
    s.scheme = 2;
    s.precision = 0;
    const Compressed z =
        compress(lib, {1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, s);  // one byte each: 2 words
    ASSERT_EQ(z.status, 0);
    ASSERT_EQ(z.data.size(), 2u);

    struct Case {
        const char* name;
        int32_t room;
        int32_t first;
        std::vector<int32_t> data;
        int32_t maxData;
    };
    // In the second row, five values from position 2 would end at position 6, one past the room.
    // The last row passes both data words but states a maximum of one.
    const Case cases[] = {
        {"room for four values", 4, 1, z.data, 2},
        {"five values from position 2 in five", 5, 2, z.data, 2},
        {"first position 0", 10, 0, z.data, 2},
        {"one data word for two", 10, 1, {z.data[0]}, 1},
        {"more data words than the maximum", 10, 1, z.data, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The fill 7 is none of the compressed values 1 to 5, so a value written before the
        // refusal would show in the comparison below.
        std::vector<float> values(static_cast<std::size_t>(c.room), 7.0f);
        const DcpblkResult d = DCPBLK(lib, {.values = values,
                                            .maxValues = c.room,
                                            .first = c.first,
                                            .data = c.data,
                                            .NRB = static_cast<int32_t>(c.data.size()),
                                            .maxData = c.maxData,
                                            .header = z.header,
                                            .headerLength = static_cast<int32_t>(z.header.size())});
        EXPECT_EQ(d.status, -1);
        EXPECT_EQ(values, std::vector<float>(static_cast<std::size_t>(c.room), 7.0f));
    }

    // An offset size other than 1 or 2 in the header.
    for (const int size : {0, 3}) {
        std::vector<int32_t> header = z.header;
        // Index 2 is word 3, which holds header bytes 9 to 12. Its high byte is byte 12, so the
        // mask clears only that one and the neighbours keep their values.
        header[2] = (header[2] & ~0xFF000000) | (size << 24);  // byte 12
        EXPECT_EQ(expand(lib, z.data, header).status, -1) << size;
    }
}

TEST(Decompression, AMapThatAsksForMoreKeptValuesThanStoredFails) {
    LibraryState lib;
    Settings s;
    s.scheme = 1;
    const Compressed z = compress(lib, {5.0f, 5.0f, 7.0f}, s);  // bit 2 set, two kept values
    std::vector<int32_t> header = z.header;
    // Index 8 is word 9, the first word of the map, and its lowest bit belongs to the first value.
    // With two of three values now marked as repeats, the map leaves one kept value while the data
    // still hold two words.
    header[8] |= 1;  // bit 1 as well: the map now counts one kept value
    EXPECT_EQ(expand(lib, z.data, header).status, -1);
}

TEST(Decompression, DamagedHeadersAndDataAreRefusedNotRead) {
    LibraryState lib;
    // Headers of every scheme with random bytes changed, cut to random
    // lengths, over random data: DCPBLK either restores or refuses.
    std::ostringstream printed;  // DHINFO's messages on standard output
    std::streambuf* const saved = std::cout.rdbuf(printed.rdbuf());
    // A fixed seed repeats the same damage on each run with the same standard library, so a
    // failure can be reproduced.
    std::mt19937 g(5);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> word(0, 40);
    for (int16_t scheme = 1; scheme <= 5; ++scheme) {
        Settings s;
        s.scheme = scheme;
        s.sizeCode = 2;
        s.precision = -1;
        const Compressed z = compress(lib, {1.0f, 1.0f, 2.5f, -901.0f, 7.0f, 7.0f, 7.0f, 0.0f}, s);
        ASSERT_EQ(z.status, 0);
        for (int trial = 0; trial < 400; ++trial) {
            std::vector<int32_t> header = z.header;
            // Between one and four bytes are overwritten, by trial number. The same byte may be
            // hit twice or get its old value back, so a header can also come through undamaged.
            for (int k = trial % 4; k >= 0; --k) {
                const auto n = static_cast<std::size_t>(word(g)) % header.size();
                const int shift = 8 * (word(g) % 4);
                header[n] =
                    static_cast<int32_t>((static_cast<uint32_t>(header[n]) & ~(0xFFu << shift)) |
                                         (static_cast<uint32_t>(byte(g)) << shift));
            }
            // The new length is 0 to 12 words. A header of 9 or 10 words is thus cut short, kept
            // whole or lengthened with zero words, and an empty one is among the cases.
            header.resize(static_cast<std::size_t>(word(g) % 13));
            std::vector<int32_t> data(static_cast<std::size_t>(word(g) % 6));
            for (int32_t& w : data) w = static_cast<int32_t>(g());
            Expanded e;
            EXPECT_NO_THROW(e = expand(lib, data, header, 20));
            // Expanded starts with status 99, so a call that threw before giving a result fails
            // here too.
            EXPECT_TRUE(e.status == 0 || e.status == -1);
        }
    }
    std::cout.rdbuf(saved);
}

}  // namespace
}  // namespace kavri::test
