// rbxmnt check: files the library writes check clean; each deliberate
// corruption of one is found.
#include <filesystem>
#include <fstream>

#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "rbxmnt_fixture.h"

namespace kavri::test {
namespace {

constexpr float kMissing = -901.0f;

// The word holding four characters, the first in the low byte.
int32_t textWord(std::string_view four) {
    uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | static_cast<unsigned char>(four[static_cast<std::size_t>(i)]);
    return static_cast<int32_t>(u);
}

void tiny(LibraryState& lib) {
    ZSET(lib, "SIZE", "TINY", 0);
}

class CheckTest : public RbxmntTest {
  protected:
    Outcome check(const std::string& name) { return rbxmnt({"check", file(name)}); }
};

// Files of every shape the library gives them: many records in a small
// file (chained bins, later blocks of bins), stable tables, quality flags,
// every compression scheme, records rewritten larger and smaller, calendar
// intervals, user headers, and no records at all.
TEST_F(CheckTest, FilesWrittenByTheLibraryCheckClean) {
    Series flagged = series("/A/B/C//1HOUR/Q/", "01JAN1999", "0100", counting(30));
    flagged.flags = std::vector<int32_t>(30, 3);
    Series withHeader = series("/A/B/C//1DAY/U/", "01JAN1999", "2400", counting(3));
    withHeader.userHeader = {1, 2, 3};
    const std::vector<Series> shapes = {
        series("/A/B/C//15MIN/MANY/", "01JAN1999", "0015", counting(40 * 96)),
        flagged,
        withHeader,
        series("/A/B/C//15MIN/S1/", "05MAR1999", "0015", std::vector<float>(96, 2.0f), 1),
        series("/A/B/C//15MIN/S2/", "05MAR1999", "0015", counting(96, 0.25f), 2),
        series("/A/B/C//15MIN/S3/", "05MAR1999", "0015", counting(50), 3),
        series("/A/B/C//15MIN/S4/", "05MAR1999", "0015", counting(96, -3.0f), 4),
        series("/A/B/C//15MIN/S5/", "05MAR1999", "0015", {kMissing, 1.0f, 1.0f}, 5),
        // Rewritten larger (moves to the end) and smaller (stays in place).
        series("/A/B/C//15MIN/S1/", "05MAR1999", "0015", counting(96), -1),
        series("/A/B/C//15MIN/S4/", "05MAR1999", "0015", std::vector<float>(96, 1.0f), 1),
        series("/A/B/C//1WEEK/F/", "06JAN1990", "2400", counting(600)),
        series("/A/B/C//1MON/F/", "31JAN1990", "2400", counting(130)),
        series("/A/B/C//1YEAR/F/", "31DEC1999", "2400", counting(3)),
        series("/A/B/C//1MIN/F/", "05MAR1999", "2359", counting(3)),
    };
    struct File {
        std::string name;
        std::function<void()> setUp;
        std::vector<Series> writes;
    };
    const std::vector<File> files = {
        {"TINY.RBX", [this] { tiny(lib); }, shapes},
        {"STABLE.RBX",
         [this] {
             tiny(lib);
             ZSET(lib, "TABL", "STABLE", 0);
         },
         shapes},
        {"XSMALL.RBX", [this] { ZSET(lib, "SIZE", "EXTRA SMALL", 0); }, shapes},
        {"EMPTY.RBX", {}, {}},
    };
    for (const File& f : files) {
        writeSeries(f.name, f.writes, f.setUp);
        const Outcome run = check(f.name);
        EXPECT_EQ(run.status, 0) << f.name << "\n" << run.out;
        // 40 days of MANY, one block each of Q, U and S1..S5, and two each of
        // the weekly, monthly, yearly and minute series.
        const int records = f.writes.empty() ? 0 : 40 + 1 + 1 + 5 + 2 * 4;
        EXPECT_EQ(run.out,
                  file(f.name) + ": " + std::to_string(records) + " records, no problems found\n");
    }
}

// One record of 744 hourly values in a new TINY file: the hash table at
// 70..77, four bins of 63 words at 128, 191, 254 and 317, the entry at word
// 1 of bin 128 and the information block at 380 (the size of the new file),
// followed by the internal header at 415 and the data at 420..1163.
class CorruptionTest : public CheckTest {
  protected:
    static constexpr const char* kPath = "/A/B/C/01JAN1999/1HOUR/F/";  // 25 characters, 7 words
    static constexpr int kEntry = 128;
    static constexpr int kInfo = 380;
    static constexpr int kNpp = 7;

    void SetUp() override {
        CheckTest::SetUp();
        damagesFiles = true;
        writeSeries("GOOD.RBX", {series("/A/B/C//1HOUR/F/", "01JAN1999", "0100", counting(3))},
                    [this] { tiny(lib); });
        ZHASH(lib, kPath, 25, 8, hash);
    }
    int entryWord(int offset) const { return kEntry + offset; }
    int infoWord(int field) const { return kInfo + kNpp + field - 1; }

    int32_t hash = 0;
};

TEST_F(CorruptionTest, TheGoodFileIsGood) {
    EXPECT_EQ(wordAt("GOOD.RBX", 6), 1164);
    EXPECT_EQ(wordAt("GOOD.RBX", 69 + hash), kEntry);
    EXPECT_EQ(wordAt("GOOD.RBX", entryWord(1)), 25);
    EXPECT_EQ(wordAt("GOOD.RBX", entryWord(kNpp + 2)), kInfo);
    const Outcome run = check("GOOD.RBX");
    EXPECT_EQ(run.status, 0) << run.out;
    EXPECT_EQ(run.out, file("GOOD.RBX") + ": 1 record, no problems found\n");
}

TEST_F(CorruptionTest, EachCorruptionIsFound) {
    struct Case {
        int64_t address;
        int32_t value;
        std::string found;
    };
    const int otherCode = hash % 8 + 1;
    const std::vector<Case> cases = {
        {1, 0, "no ZRBX tag"},
        {5, textWord("5-FO"), "version is not this library's"},
        {4, 9, "size class"},
        {15, 16, "hash size, bin size and bins per block"},
        {16, 3, "KTABLE"},
        {20, 129, "first bin (permanent word 20) is 129, expected 128"},
        {6, 300, "ends before the first block of bins"},
        {6, -1357, "was not closed"},
        {2, 2, "number of records (permanent word 2) is 2; the bins give 1"},
        {39, 2, "hash codes in use"},
        {38, 3, "bins in use"},
        {40, 1, "overflow bins"},
        {41, 5, "longest scan"},
        {7, 10, "inactive words (permanent word 7) is 10"},
        {18, 5, "bins remaining (permanent word 18) is 5"},
        {21, 128, "next bin (permanent word 21) is 128, expected 191"},
        {69 + hash, 999, "leads to 999"},
        {69 + otherCode, kEntry, "on another chain"},
        {entryWord(0), 7, "entry status 7"},
        {entryWord(0), 0, "words after the end of the list are not zero"},
        {entryWord(1), 0, "pathname length 0"},
        {entryWord(2), textWord("/X/B"), "its hash code is"},
        {entryWord(2), textWord("/X/B"), "carries another pathname"},
        {entryWord(kNpp + 9), hash % 8 + 1, "the entry carries hash code"},
        {entryWord(kNpp + 10), 5, "last word is not zero"},
        {entryWord(kNpp + 2), 5000, "lies outside the records"},
        {entryWord(kNpp + 2), kInfo + 1, "no information block at 381"},
        {entryWord(kNpp + 4), 1, "the bin entry and the information block disagree"},
        {kInfo, 0, "no information block at 380"},
        {kInfo + 1, -1, "information block status -1"},
        {kInfo + 3, textWord("/X/B"), "carries another pathname"},
        {infoWord(4), 5, "reserved words"},
        {infoWord(6), 419, "do not follow the information block"},
        {infoWord(7), 10, "10 data words for 744 values"},
        {infoWord(8), 10, "10 values, but its block holds 744"},
        {infoWord(9), 0, "version 0"},
        {infoWord(19), 9, "compression scheme 9"},
        {infoWord(20), 3, "quality-flag indicator 3"},
        {infoWord(22), 4, "an internal header of 4 words"},
        {415, 2147483647, "a time offset of 2147483647 minutes, outside 0..59 for 1HOUR"},
        {415, 60, "a time offset of 60 minutes"},
        {415, -1, "a time offset of -1 minutes"},
        {infoWord(7), 100000000, "outside the record's place in the file or beyond its end"},
        // The data end in record 10, which is written whole: 10 x 127 words.
        {6, 100000000, "the file on disk ends at word 1270, before its size 100000000"},
        {44, 100000, "the table of compression defaults (permanent words 43, 44) of 100000"},
        {191, 1, "the bin at 191 is not handed out but holds data"},
        {128 + 61, 191, "bin 128 has a chain address but no continuation mark"},
        {317 + 62, 381, "links to a block of bins at 381"},
    };
    for (const Case& c : cases) {
        std::filesystem::copy_file(path("GOOD.RBX"), path("BAD.RBX"),
                                   std::filesystem::copy_options::overwrite_existing);
        patchWord("BAD.RBX", c.address, c.value);
        const Outcome run = check("BAD.RBX");
        EXPECT_EQ(run.status, 1) << c.found;
        EXPECT_NE(run.out.find(file("BAD.RBX") + ": "), std::string::npos);
        EXPECT_NE(run.out.find(c.found), std::string::npos)
            << "word " << c.address << " = " << c.value << ":\n"
            << run.out;
        EXPECT_NE(run.out.find(" found\n"), std::string::npos) << run.out;
    }
}

TEST_F(CorruptionTest, ATruncatedFile) {
    std::filesystem::resize_file(path("GOOD.RBX"), 4000);
    const Outcome run = check("GOOD.RBX");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("the file on disk ends at word"), std::string::npos) << run.out;
}

TEST_F(CorruptionTest, ASecondEntryOfThePathname) {
    for (int k = 0; k < 18; ++k)
        patchWord("GOOD.RBX", kEntry + 18 + k, wordAt("GOOD.RBX", kEntry + k));
    const Outcome run = check("GOOD.RBX");
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.out.find("a second active entry of the pathname (bin 128 word 19)"),
              std::string::npos)
        << run.out;
}

// A 15-minute day compressed by repeat suppression: its compression header
// of 9 + 3 words follows the internal header, at 420.
TEST_F(CorruptionTest, CompressedDataThatDoNotDecode) {
    writeSeries("Z.RBX", {series("/A/B/C//15MIN/F/", "05MAR1999", "0015", counting(96), 1)},
                [this] { tiny(lib); });
    ASSERT_EQ(wordAt("Z.RBX", infoWord(24)), 12);
    ASSERT_EQ(check("Z.RBX").status, 0);
    std::filesystem::copy_file(path("Z.RBX"), path("Y.RBX"));
    // Byte 2 of the header must be 16.
    patchWord("Z.RBX", 420, wordAt("Z.RBX", 420) ^ (1 << 8));
    const Outcome header = check("Z.RBX");
    EXPECT_EQ(header.status, 1);
    EXPECT_NE(header.out.find("the compression header does not decode"), std::string::npos)
        << header.out;
    // Fewer data words than the values kept.
    patchWord("Y.RBX", infoWord(7), 90);
    patchWord("Y.RBX", entryWord(kNpp + 4), 90);
    const Outcome data = check("Y.RBX");
    EXPECT_EQ(data.status, 1);
    EXPECT_NE(data.out.find("the compressed data do not decode"), std::string::npos) << data.out;
}

TEST_F(CheckTest, FilesThatAreNotDatabaseFiles) {
    damagesFiles = true;
    std::ofstream(path("TEXT.RBX")) << "some text\n";
    std::ofstream(path("EMPTY.RBX")).flush();
    for (const auto& [name, found] :
         {std::pair<std::string, std::string>{"TEXT.RBX", "no ZRBX tag"}, {"EMPTY.RBX", "empty"}}) {
        const Outcome run = check(name);
        EXPECT_EQ(run.status, 1);
        EXPECT_NE(run.out.find(found), std::string::npos) << run.out;
    }
    EXPECT_EQ(check("NONE.RBX").status, 1);
}

}  // namespace
}  // namespace kavri::test
