// Compression in the store: every scheme as the caller gives it, the
// fallback to uncompressed blocks, the scheme kept from a stored block, the
// file's table of defaults, and a stored block that cannot be decoded.
#include <bit>
#include <cmath>
#include <vector>

#include "dbstore/options.h"
#include "store_calls.h"

namespace kavri::test {
namespace {

// Stores short series under various compression settings and compares both sides of the result:
// the scheme and sizes of the record on the disk, and the values read back, where M fills the
// positions that hold no value. Two tests also write words straight into the file with ZPTREC, one
// to plant a table of defaults, the other to damage compression headers. The table stays open
// through a test, so later stores meet the blocks, defaults and message level that earlier ones
// left behind.
constexpr float M = -901.0f;

// The allowance is 1e-5 of the expected value plus 1e-6. For 1.23 that is about 0.000013, which
// absorbs float rounding but still fails an unrounded 1.234. Values beyond the end of the expected
// list are not looked at.
void expectNear(const std::vector<float>& got, const std::vector<float>& expected,
                const std::string& what) {
    ASSERT_GE(got.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(got[i], expected[i], 1e-5 * std::fabs(expected[i]) + 1e-6)
            << what << " value " << i + 1;
    }
}

// A table of compression defaults: entries one after the other, chained in
// order and ended by a zero word. Each pattern is (part number, text).
struct DefaultEntry {
    int scheme;
    // A power of ten, written with 50 added so that a negative one fits an unsigned byte: -1
    // becomes 49.
    int precision;
    std::vector<std::pair<int, std::string>> patterns;
    float base = 0.0f;
    int baseFlag = 0;
};

std::vector<int32_t> defaultsTable(const std::vector<DefaultEntry>& entries) {
    std::vector<int32_t> words;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const DefaultEntry& d = entries[e];
        std::vector<int> bytes = {d.scheme, d.baseFlag, 0, d.precision + 50,
                                  static_cast<int>(d.patterns.size())};
        for (const auto& [part, text] : d.patterns) {
            bytes.push_back(part);
            bytes.push_back(static_cast<int>(text.size()));
            for (const char c : text) bytes.push_back(static_cast<unsigned char>(c));
        }
        const auto start = words.size();
        // Two words for the link and the base, then the bytes rounded up to whole words. An entry
        // with the patterns PRECIP@ and OBS has 5 + 9 + 5 = 19 bytes, so 2 + 5 = 7 words; as the
        // first entry its link is 0 + 7 + 1 = 8, the next entry counted from 1.
        const std::size_t length = 2 + (bytes.size() + 3) / 4;
        words.resize(start + length, 0);
        words[start] = static_cast<int32_t>(start + length + 1);  // the next entry, or the end
        words[start + 1] = std::bit_cast<int32_t>(d.base);
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // Bytes fill each word from the low end. The resize above zeroed the words, so OR is
            // enough and the padding after the last byte stays zero.
            auto& w = words[start + 2 + i / 4];
            w = static_cast<int32_t>(static_cast<uint32_t>(w) |
                                     (static_cast<uint32_t>(bytes[i]) << (8 * (i % 4))));
        }
    }
    // The link of the last entry leads to this word.
    words.push_back(0);
    return words;
}

class StoreCompression : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        open(t, "packed");
        // Drops whatever opening the file printed, so the tests count only the messages of their
        // own calls.
        lines.clear();
    }
    FileWords disk() {
        flush(t);
        return FileWords(path("PACKED.RBX"));
    }
    void expectSound() {
        for (const std::string& p : checkFile(disk()).problems) ADD_FAILURE() << p;
    }
    // Lays the table after the file's last word and points permanent words
    // 43 and 44 at it.
    void addDefaults(std::vector<int32_t> table) {
        // The size word doubles as the address of the first free word. The table takes at to at +
        // n - 1 and the size moves on to at + n, so that later records go behind the table and not
        // over it.
        const int32_t at = permWord(t, perm::kFileSize);
        const auto n = static_cast<int32_t>(table.size());
        ZPTREC(lib, t, table, n, at, false);
        permWord(t, perm::kFileSize) = at + n;
        permWord(t, perm::kCompressionArea) = at;
        permWord(t, perm::kCompressionAreaLength) = n;
        // Written after the size and both pointers have changed in memory; an earlier write would
        // leave the old ones in the file.
        ZPTREC(lib, t, permSection(t), kPermWords, 1, false);
        ZBDUMP(lib, t, 1);
    }
    Table t{};
};

TEST_F(StoreCompression, EverySchemeAsTheCallerGivesIt) {
    const std::vector<float> a = {1.234f, 2.5f, M, 2.5f, 2.5f, 0.0f, 3.14159f};
    const std::vector<float> b = {123456.0f, -0.5f, 0.0f, 1.234f, M};
    struct Case {
        int16_t scheme;
        int16_t precision;
        // Asks for two-byte offsets where one byte would do: the same values then take 372 words,
        // not 186.
        bool sizeSwitch;
        std::vector<float> values;
        std::vector<float> expected;  // followed by -901.0
        // The repeat map has one bit per value, and 744 bits round up to 24 words, hence 9 + 24 =
        // 33.
        int32_t nchead;
        // Without repeats, list a leaves 7 values: 1.234, 2.5, M, 2.5, 0, 3.14159 and the M that
        // fills the block. That is 7 words for scheme 1 and 7 bytes, or 2 words, for scheme 3. Up
        // to 3.14 there are 314 steps of 0.01, so scheme 2 needs two bytes each, 744 * 2 / 4 = 372
        // words; 31 steps of 0.1 fit one byte, 186 words. List b leaves 5 digit codes, 10 bytes in
        // 3 words.
        int32_t ndata;
    };
    // Repeat map: 9 + 744 / 32 words. Offsets of 744 values: 1 byte for at
    // most 254 steps, else 2. Digit codes: 2 bytes each.
    const std::vector<Case> cases = {
        {1, 0, false, a, a, 33, 7},
        {2, -2, false, a, {1.23f, 2.5f, M, 2.5f, 2.5f, 0.0f, 3.14f}, 9, 372},
        {2, -1, false, a, {1.2f, 2.5f, M, 2.5f, 2.5f, 0.0f, 3.1f}, 9, 186},
        {2, -1, true, a, {1.2f, 2.5f, M, 2.5f, 2.5f, 0.0f, 3.1f}, 9, 372},
        {3, -1, false, a, {1.2f, 2.5f, M, 2.5f, 2.5f, 0.0f, 3.1f}, 33, 2},
        {4, 0, false, b, {123000.0f, -0.5f, 0.0f, 1.23f, M}, 9, 372},
        {5, 0, false, b, {123000.0f, -0.5f, 0.0f, 1.23f, M}, 33, 3},
    };
    int n = 0;
    for (const Case& c : cases) {
        // A C part of its own for each case keeps a scheme already stored from influencing the
        // next one.
        const std::string p = "/A/B/S" + std::to_string(++n) + "//1HOUR/F/";
        StoreArgs args;
        args.jcomp = c.scheme;
        args.precision = c.precision;
        args.sizeSwitch = c.sizeSwitch;
        ASSERT_EQ(store(lib, t, p, "01JAN1999", "0100", c.values, args), 0);
        const RecordInfo r = recordOf(disk(), "/A/B/S" + std::to_string(n) + "/01JAN1999/1HOUR/F/");
        const std::string what = "scheme " + std::to_string(c.scheme);
        EXPECT_EQ(r.scheme, c.scheme) << what;
        EXPECT_EQ(r.nchead, c.nchead) << what;
        EXPECT_EQ(r.ndata, c.ndata) << what;
        EXPECT_EQ(r.logical, 744) << what;
        std::vector<float> expected = c.expected;
        // January has 31 * 24 = 744 hours, and those after the listed values must read back as
        // missing.
        expected.resize(744, M);
        expectNear(readBack(lib, t, p, "01JAN1999", "0100", 744).values, expected, what);
    }
    EXPECT_EQ(countLines("WARNING"), 0);
    expectSound();
}

TEST_F(StoreCompression, ABlockThatCannotBeCompressedIsStoredAsItIs) {
    struct Case {
        int16_t precision;
        bool baseSwitch;
        float base;
        std::vector<float> values;
    };
    // Neither case fits an offset: 1000 in steps of 0.000001 is far beyond two bytes, and 150 -
    // 200 is negative.
    const std::vector<Case> cases = {
        {-6, false, 0.0f, {0.0f, 1000.0f}},  // a billion steps
        {0, true, 200.0f, {150.0f}},         // a value below the caller's base
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string p = "/A/B/F" + std::to_string(++n) + "//1HOUR/F/";
        StoreArgs args;
        args.jcomp = 2;
        args.precision = c.precision;
        args.baseSwitch = c.baseSwitch;
        args.base = c.base;
        // The fallback is silent at level 2 and gives a warning at level 3. The status is 0 both
        // times, because the values are stored all the same.
        ZSET(lib, "MLEV", "", 2);
        ASSERT_EQ(store(lib, t, p, "01JAN1999", "0100", c.values, args), 0);
        EXPECT_EQ(countLines("WARNING"), 0);
        ZSET(lib, "MLEV", "", 3);
        ASSERT_EQ(store(lib, t, p, "01JAN1999", "0100", c.values, args), 0);
        EXPECT_EQ(
            countLines(" -----RBX---ZSRTSX;  WARNING:  Unable to Compress Data.  Status:  -1"), 1);
        // The next case expects no warning at level 2, so this one's must not be left in the list.
        lines.clear();
        const RecordInfo r = recordOf(disk(), "/A/B/F" + std::to_string(n) + "/01JAN1999/1HOUR/F/");
        EXPECT_EQ(r.scheme, 0);
        EXPECT_EQ(r.nchead, 0);
        EXPECT_EQ(
            readBack(lib, t, p, "01JAN1999", "0100", static_cast<int16_t>(c.values.size())).values,
            c.values);
    }
    // With the base respected, offsets count from it.
    StoreArgs based;
    // Precision stays 0, so one step is 1: 150 - 100 = 50 and 160 - 100 = 60.
    based.jcomp = 2;
    based.baseSwitch = true;
    based.base = 100.0f;
    ASSERT_EQ(store(lib, t, "/A/B/BASE//1HOUR/F/", "01JAN1999", "0100", {150.0f, 160.0f}, based),
              0);
    const FileWords f = disk();
    const RecordInfo r = recordOf(f, "/A/B/BASE/01JAN1999/1HOUR/F/");
    EXPECT_EQ(r.scheme, 2);
    // Nine words of four bytes; byte n of the header is header[n - 1].
    const std::string header = f.text(r.chead, 36);
    EXPECT_EQ(header[13], 1);  // byte 14: base switch
    uint32_t base = 0;         // bytes 16..19
    for (int b = 0; b < 4; ++b)
        base |= static_cast<uint32_t>(static_cast<uint8_t>(header[15 + b])) << (8 * b);
    EXPECT_EQ(std::bit_cast<float>(base), 100.0f);
    EXPECT_EQ(f.word(r.data) & 0xFFFF, 50 | (60 << 8));  // offsets 50 and 60, one byte each
    expectSound();
}

TEST_F(StoreCompression, TheStoredSchemeIsKeptUnlessTheCallerSaysNone) {
    const std::string p = "/A/B/C//1HOUR/F/";
    const std::string block = "/A/B/C/01JAN1999/1HOUR/F/";
    StoreArgs repeat;
    repeat.jcomp = 1;
    ASSERT_EQ(store(lib, t, p, "01JAN1999", "0100", {1.0f, 1.0f, 2.0f}, repeat), 0);
    // Here jcomp is 0, so scheme 1 of the stored block stays in force.
    ASSERT_EQ(store(lib, t, p, "01JAN1999", "0400", {3.0f}), 0);
    EXPECT_EQ(recordOf(disk(), block).scheme, 1);
    StoreArgs none;
    none.jcomp = -1;
    ASSERT_EQ(store(lib, t, p, "01JAN1999", "0500", {4.0f}, none), 0);
    const RecordInfo r = recordOf(disk(), block);
    EXPECT_EQ(r.scheme, 0);
    // One word per hour again: the values stored earlier under scheme 1 are rewritten uncompressed
    // with the new one.
    EXPECT_EQ(r.ndata, 744);
    EXPECT_EQ(readBack(lib, t, p, "01JAN1999", "0100", 6).values,
              (std::vector<float>{1.0f, 1.0f, 2.0f, 3.0f, 4.0f, M}));
    expectSound();
}

TEST_F(StoreCompression, LongBlocksAndQualityFlagsAreNotCompressed) {
    StoreArgs repeat;
    repeat.jcomp = 1;
    ZSET(lib, "MLEV", "", 1);
    ASSERT_EQ(store(lib, t, "/A/B/C//1MIN/F/", "05MAR1999", "0001", {1.0f}, repeat), 0);
    EXPECT_TRUE(lines.empty());
    ZSET(lib, "MLEV", "", 2);
    ASSERT_EQ(store(lib, t, "/A/B/C//1MIN/F/", "05MAR1999", "0001", {1.0f}, repeat), 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           " -----RBX---ZSRTSX:  Unable to compress data with this time interval;",
                           " Pathname: /A/B/C/05MAR1999/1MIN/F/"}));
    // A day of 2-minute values has 720 of them and is compressed; the 1-minute day above has 1440
    // and is not.
    ASSERT_EQ(store(lib, t, "/A/B/C//2MIN/F/", "05MAR1999", "0002", {1.0f}, repeat), 0);
    repeat.flags = {7};
    ASSERT_EQ(store(lib, t, "/A/B/C//1HOUR/F/", "05MAR1999", "0100", {1.0f}, repeat), 0);
    // Still the two lines of the 1-minute store: with flags the scheme is dropped without a
    // message.
    EXPECT_EQ(lines.size(), 2u);
    const FileWords f = disk();
    EXPECT_EQ(recordOf(f, "/A/B/C/05MAR1999/1MIN/F/").scheme, 0);
    EXPECT_EQ(recordOf(f, "/A/B/C/05MAR1999/2MIN/F/").scheme, 1);
    EXPECT_EQ(recordOf(f, "/A/B/C/01MAR1999/1HOUR/F/").scheme, 0);
    EXPECT_EQ(recordOf(f, "/A/B/C/01MAR1999/1HOUR/F/").quality, 1);
}

TEST_F(StoreCompression, TheFilesDefaultsChooseByPathname) {
    // The first entry whose patterns all match decides. PRECIP@ takes both PRECIP-INC and PRECIP,
    // and an entry without patterns fits any pathname, so the last one catches the rest. The
    // scheme 0 entry is passed over, or the BASIN path would never reach scheme 4.
    addDefaults(defaultsTable({
        {2, -1, {{3, "PRECIP@"}, {6, "OBS"}}},
        {0, 0, {}},  // never chosen
        {4, 0, {{1, "BASIN"}}},
        {1, 0, {}},
    }));
    struct Case {
        std::string path;
        int16_t jcomp;
        int32_t scheme;
        // 1.2 also shows that the precision comes from the entry, since the caller leaves it at 0.
        float expected;
    };
    // The order matters: the fifth case stores over the block of the first and the sixth over that
    // of the third, and there the caller's jcomp outranks the stored scheme and the table.
    const std::vector<Case> cases = {
        {"/A/B/PRECIP-INC//1HOUR/OBS/", 0, 2, 1.2f},
        {"/BASIN/B/PRECIP-INC//1HOUR/RUN/", 0, 4, 1.23f},
        {"/A/B/FLOW//1HOUR/OBS/", 0, 1, 1.234f},
        {"/A/B/PRECIP//1HOUR/OBS/", 0, 2, 1.2f},
        {"/A/B/PRECIP-INC//1HOUR/OBS/", -1, 0, 1.234f},  // stored again: uncompressed
        {"/A/B/FLOW//1HOUR/OBS/", 5, 5, 1.23f},
    };
    for (const Case& c : cases) {
        StoreArgs args;
        args.jcomp = c.jcomp;
        ASSERT_EQ(store(lib, t, c.path, "01JAN1999", "0100", {1.234f}, args), 0) << c.path;
        // Puts the block date into the empty D part: /A/B/FLOW//1HOUR/OBS/ becomes
        // /A/B/FLOW/01JAN1999/1HOUR/OBS/.
        const std::string block = c.path.substr(0, c.path.find("//") + 1) + "01JAN1999" +
                                  c.path.substr(c.path.find("//") + 1);
        EXPECT_EQ(recordOf(disk(), block).scheme, c.scheme) << c.path;
        expectNear(readBack(lib, t, c.path, "01JAN1999", "0100", 1).values, {c.expected}, c.path);
    }
    expectSound();
}

TEST_F(StoreCompression, AStoredBlockThatCannotBeDecodedIsNotWrittenOver) {
    const std::string p = "/A/B/C//1HOUR/F/";
    StoreArgs repeat;
    repeat.jcomp = 1;
    // The two values straddle the month: 1.0 is the last hour of January's block and 2.0 the first
    // of February's, so one block can be damaged while the other stays readable.
    ASSERT_EQ(store(lib, t, p, "31JAN1999", "2400", {1.0f, 2.0f}, repeat), 0);
    const RecordInfo r = recordOf(disk(), "/A/B/C/01JAN1999/1HOUR/F/");
    // Byte 2 of the header (the format code 16) becomes 15.
    const int32_t first = FileWords(path("PACKED.RBX")).word(r.chead);
    std::vector<int32_t> word = {(first & ~0xFF00) | (15 << 8)};
    ZPTREC(lib, t, word, 1, r.chead, false);
    ZBDUMP(lib, t, 1);
    lines.clear();

    // The new hour has to be merged with January's stored hours, which no longer decode. Version 1
    // below shows that the block was left alone.
    EXPECT_EQ(store(lib, t, p, "31JAN1999", "2300", {5.0f}), 53);
    EXPECT_EQ(countLines("UNABLE TO DECOMPRESS STORED DATA"), 1);
    EXPECT_EQ(recordOf(disk(), "/A/B/C/01JAN1999/1HOUR/F/").version, 1);

    // The reader reports the block and still reads the next one.
    const RegularRead read = readRegularTimeSeries(
        lib, t, {.pathname = p, .startDate = "31JAN1999", .startTime = "2400", .NVALS = 2});
    const RegularSeries& s = read.series;
    const int16_t istat = read.ISTAT;
    EXPECT_EQ(istat, 53);
    // The hour in the damaged block comes back as missing, not as 1.0.
    EXPECT_EQ(s.values, (std::vector<float>{M, 2.0f}));

    // A count of 0 values in February's header: the header reader says so on
    // the standard output, not on the message unit.
    const RecordInfo feb = recordOf(disk(), "/A/B/C/01FEB1999/1HOUR/F/");
    std::vector<int32_t> zero = {0};
    ZPTREC(lib, t, zero, 1, feb.chead + 1, false);
    ZBDUMP(lib, t, 1);
    lines.clear();
    ::testing::internal::CaptureStdout();
    // A fatal ASSERT here would leave the test with standard output still captured.
    EXPECT_EQ(store(lib, t, p, "01FEB1999", "0200", {5.0f}), 53);
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("ERROR: NELMS IS LESS THAN 1"), std::string::npos) << out;
    EXPECT_EQ(countLines("NELMS"), 0);
    EXPECT_EQ(countLines("UNABLE TO DECOMPRESS STORED DATA"), 1);
}

}  // namespace
}  // namespace kavri::test
