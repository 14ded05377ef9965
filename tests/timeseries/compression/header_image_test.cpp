// One small block per scheme: the header and data bytes against images
// worked out by hand from the layout, what DHINFO reads back, and the
// values DCPBLK restores.
#include <gtest/gtest.h>

#include "compression_helpers.h"
#include "dbstore/library_state.h"

namespace kavri::test {
namespace {

// Compresses one small block for each scheme and holds the result against worked-out images, so a
// change in the byte layout shows even when compression and restoring still agree with each other.
// The case list is the single source: each of the three looping tests compresses every case
// afresh, then compares the raw header and data, the fields DHINFO reports, or the restored
// values. The last test covers what compression hands back to its caller, which can differ from
// what the header stores.
constexpr int C = 'C', D = 'D', S = 'S', R = 'R', E = 'E';

// The cases fill this by position, so the order of the fields matters. The three empty braces in
// each case stand for settings, header and data, which are assigned afterwards.
struct ImageCase {
    const char* name;
    std::vector<float> values;
    Settings settings;
    Bytes header;
    std::vector<int32_t> data;
    // DHINFO
    int32_t kept;
    // Bytes per stored code as actually used, 0 where whole floats are kept. It matches byte 4 of
    // section D, not the size asked for in section S.
    int16_t size;
    int16_t precision;
    bool baseSwitch;
    // The base after rounding to the precision, as the header holds it; 0 for schemes without
    // offsets.
    float base;
    bool repeat, offset, digits;
    // Differs from the input wherever coding drops digits, e.g. 1.234 comes back as 1.23.
    std::vector<float> restored;
};

// Lets a header mix literal bytes with the four that floatBytes yields, which can't be spliced
// into one braced list.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

std::vector<ImageCase> imageCases() {
    const float missing = -901.0f;
    std::vector<ImageCase> cases;
    {
        // Value 2 repeats value 1: map bit 2 (byte 33 = 00000010).
        ImageCase c{"repeat", {5.0f, 5.0f, 7.0f}, {}, {}, {}, 2, 0, 0, false, 0.0f, true, false,
                    false,    {5.0f, 5.0f, 7.0f}};
        c.settings.scheme = 1;
        // Section R's length 12 counts 7 fixed bytes, 4 map bytes and the zero after the map. E
        // therefore lands on byte 38, and two zeros fill the tenth word. The 3 after that length
        // is the count modulo 32.
        c.header = {C, 16, 8,  1, 3,  0, 0, 0,                 // C
                    D, 16, 13, 0, 10, 0, 4, 0, 0, 0, 0, 0, 0,  // D
                    S, 16, 4,  0,                              // S
                    R, 16, 12, 3, 0,  0, 0,                    // R: 8 + 4 map bytes
                    2, 0,  0,  0,                              // map
                    0, E,  0,  0};
        c.data = {std::bit_cast<int32_t>(5.0f), std::bit_cast<int32_t>(7.0f)};
        cases.push_back(c);
    }
    {
        // 1.234, 2.5, missing at P = -2: lo 1.23, 128 steps, one byte each.
        ImageCase c{
            "offset", {1.234f, 2.5f, missing}, {}, {}, {}, 3, 1, -2, false, 1.23f, false, true,
            false,    {1.23f, 2.5f, missing}};
        c.settings.scheme = 2;
        c.settings.precision = -2;
        // Precision is stored plus 10, so -2 becomes 8. Section D holds the size chosen, 1, while
        // section S keeps the 0 that was asked for. Without a map, R shrinks to 7 bytes and its
        // count byte is 0.
        c.header = concat({{C, 16, 8, 2, 3, 0, 0, 0},
                           {D, 16, 13, 1, 8, 0, 4},
                           floatBytes(1.23f),
                           {0, 0},
                           {S, 16, 4, 0},
                           {R, 16, 7, 0, 0, 0, 0},
                           {E, 0, 0, 0}});
        // Codes fill a word from the low byte up: (2.50 - 1.23) / 0.01 = 127 = 7F sits in the
        // second byte, and the fourth stays 0.
        c.data = {0x00FF7F00};  // 0, 127, 255
        cases.push_back(c);
    }
    {
        // 2, 2, 3.5, 3.5, missing at P = -1 from the base 0.96 (rounded to
        // 1.0) with two bytes asked for: kept 2, 3.5, missing; offsets 10,
        // 25, 65535.
        ImageCase c{"repeat+offset",
                    {2.0f, 2.0f, 3.5f, 3.5f, missing},
                    {},
                    {},
                    {},
                    3,
                    2,
                    -1,
                    true,
                    1.0f,
                    true,
                    true,
                    false,
                    {2.0f, 2.0f, 3.5f, 3.5f, missing}};
        c.settings.scheme = 3;
        c.settings.precision = -1;
        c.settings.sizeCode = 2;
        c.settings.baseSwitch = true;
        c.settings.base = 0.96f;
        c.header = concat({{C, 16, 8, 3, 5, 0, 0, 0},
                           {D, 16, 13, 2, 9, 1, 4},
                           floatBytes(1.0f),
                           {0, 0},
                           {S, 16, 4, 2},
                           {R, 16, 12, 5, 0, 0, 0},
                           {10, 0, 0, 0},  // bits 2 and 4
                           {0, E, 0, 0}});
        // The first code takes the low half: 10 = 000A, 25 = 0019. The third opens a new word
        // whose upper half stays 0.
        c.data = {0x0019000A, 0x0000FFFF};
        cases.push_back(c);
    }
    {
        // Codes 18555 (123456 -> 123000), 46130 (-0.5), 1001 (zero).
        ImageCase c{
            "digits", {123456.0f, -0.5f, 0.0f}, {}, {}, {}, 3, 2, 0, false, 0.0f, false, false,
            true,     {123000.0f, -0.5f, 0.0f}};
        c.settings.scheme = 4;
        c.settings.sizeCode = 2;
        c.header = {C, 16, 8,  4, 3,  0, 0, 0,                 //
                    D, 16, 13, 2, 10, 0, 4, 0, 0, 0, 0, 0, 0,  //
                    S, 16, 4,  2,                              //
                    R, 16, 7,  0, 0,  0, 0,                    //
                    E, 0,  0,  0};
        // A code is 1024 x (exponent + 15) plus three digits, with the top bit as sign: 18 x 1024
        // + 123 = 18555 is 123 x 10^3, and 32768 + 13 x 1024 + 50 = 46130 is -50 x 10^-2. Zero
        // uses 1001, which no three digits can reach. The cast is needed because B432487B exceeds
        // the largest int32_t.
        c.data = {static_cast<int32_t>(0xB432487Bu), 0x000003E9};
        cases.push_back(c);
    }
    {
        // 0.25 three times and 1500: kept 0.25 (13 x 1024 + 25 = 13337) and
        // 1500 (16 x 1024 + 150 = 16534); bits 2 and 3.
        ImageCase c{"repeat+digits",
                    {0.25f, 0.25f, 0.25f, 1500.0f},
                    {},
                    {},
                    {},
                    2,
                    2,
                    0,
                    false,
                    0.0f,
                    true,
                    false,
                    true,
                    {0.25f, 0.25f, 0.25f, 1500.0f}};
        c.settings.scheme = 5;
        c.settings.sizeCode = 2;
        c.header = {C, 16, 8,  5, 4,  0, 0, 0,                 //
                    D, 16, 13, 2, 10, 0, 4, 0, 0, 0, 0, 0, 0,  //
                    S, 16, 4,  2,                              //
                    R, 16, 12, 4, 0,  0, 0,                    //
                    6, 0,  0,  0,                              //
                    0, E,  0,  0};
        c.data = {0x40963419};
        cases.push_back(c);
    }
    return cases;
}

TEST(CompressionHeaderImage, EverySchemeMatchesItsHandDerivedBytes) {
    LibraryState lib;
    for (const ImageCase& c : imageCases()) {
        SCOPED_TRACE(c.name);
        const Compressed z = compress(lib, c.values, c.settings);
        // A failed block ends the whole test here, so the cases after it don't run.
        ASSERT_EQ(z.status, 0);
        EXPECT_EQ(bytesOf(z.header), c.header);
        EXPECT_EQ(z.data, c.data);
    }
}

TEST(CompressionHeaderImage, DhinfoReadsBackWhatTheHeaderSays) {
    LibraryState lib;
    for (const ImageCase& c : imageCases()) {
        SCOPED_TRACE(c.name);
        const Compressed z = compress(lib, c.values, c.settings);
        ASSERT_EQ(z.status, 0);
        const DhinfoResult r = DHINFO(lib, z.header, static_cast<int32_t>(z.header.size()));
        ASSERT_EQ(r.status, 0);
        EXPECT_EQ(r.scheme, c.settings.scheme);
        EXPECT_EQ(r.count, static_cast<int32_t>(c.values.size()));
        EXPECT_EQ(r.kept, c.kept);
        EXPECT_EQ(r.size, c.size);
        EXPECT_EQ(r.precision, c.precision);
        EXPECT_EQ(r.baseSwitch, c.baseSwitch);
        // Exact comparison works because the header carries the base as the float's own four
        // bytes.
        EXPECT_EQ(r.base, c.base);
        EXPECT_EQ(r.repeat, c.repeat);
        EXPECT_EQ(r.offset, c.offset);
        EXPECT_EQ(r.digits, c.digits);
    }
}

TEST(CompressionHeaderImage, DcpblkRestoresTheValues) {
    LibraryState lib;
    for (const ImageCase& c : imageCases()) {
        SCOPED_TRACE(c.name);
        const Compressed z = compress(lib, c.values, c.settings);
        ASSERT_EQ(z.status, 0);
        EXPECT_EQ(restored(lib, z), c.restored);
    }
}

TEST(CompressionHeaderImage, OffsetCodingReturnsTheBaseAndTheSizeUsed) {
    LibraryState lib;
    Settings s;
    s.scheme = 2;
    s.precision = -2;
    const Compressed z = compress(lib, {1.234f, 2.5f, -901.0f}, s);
    // The smallest value, 1.234, rounded to two decimals.
    EXPECT_EQ(z.base, 1.23f);
    EXPECT_EQ(z.sizeCode, 1);

    // With the base switch on, the caller's base stays as given.
    Settings on;
    on.scheme = 3;
    on.precision = -1;
    on.sizeCode = 2;
    on.baseSwitch = true;
    on.base = 0.96f;
    const Compressed w = compress(lib, {2.0f, 3.5f}, on);
    // The header stores the rounded 1.0 instead, as the repeat+offset case shows.
    EXPECT_EQ(w.base, 0.96f);
    EXPECT_EQ(w.sizeCode, 2);
}

}  // namespace
}  // namespace kavri::test
