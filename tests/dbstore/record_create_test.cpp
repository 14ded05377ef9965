// ZNWRIT and ZNWBIN: the first record of a file word by word, bins handed
// out and chained, new blocks of bins, and default tags.
#include <array>
#include <map>
#include <set>
#include <vector>

#include "dbstore/options.h"
#include "rbx_fixture.h"
#include "rbx_image.h"

namespace kavri::test {
namespace {

// Creates records in small files and checks the outcome in three places: the state left in the
// library's tables, the words of the file on disk, and the findings of the independent image
// reader. Where a test writes records, each pathname is looked up first and then written, and
// ZBDUMP runs before the file is read from disk, because written words may still wait in the
// buffer pool. Addresses count from 1, records hold 127 words and bins 63, so the expected numbers
// follow by addition. The last test runs the tag routine alone on a bare table.
constexpr std::string_view kPms = "//BASIN/PRECIP-INC//15MIN/PMS/";  // 30 characters, code 1 of 8

class RecordCreateTest : public RbxTest {
  protected:
    Table tiny(const std::string& name) {
        ZSET(lib, "SIZE", "TINY", 0);
        return zopen(name);
    }
    // ZCHECK, then ZNWRIT when not found.
    void create(Table& t, std::string_view p, int32_t nihead, int32_t ndata) {
        const auto n = static_cast<int32_t>(p.size());
        ASSERT_FALSE(ZCHECK(lib, t, {.CPATH = p, .NPATH = n}).LFOUND) << p;
        ZNWRIT(lib, t, {.CPATH = p, .NPATH = n, .NIHEAD = nihead, .NDATA = ndata});
    }
    // Pathnames of the given length under distinct (or one) hash codes of 8.
    static std::vector<std::string> paths(std::size_t count, bool sameCode, std::size_t length) {
        std::vector<std::string> out;
        std::set<int32_t> codes;
        for (int i = 0; out.size() < count && i < 100000; ++i) {
            std::string p = "/P/" + std::to_string(i) + "/";
            p += std::string(length - p.size() - 1, 'X') + "/";
            const int32_t code = oracleHash(p, 8);
            if (sameCode ? code == 1 : codes.insert(code).second) out.push_back(p);
        }
        return out;
    }
};

TEST_F(RecordCreateTest, FirstRecordOfATinyFile) {
    Table t = tiny("first");
    ZSET(lib, "TYPE", "", 100);
    ZSET(lib, "PRGN", "KAVR", 0);
    create(t, kPms, 5, 96);
    // The information block the caller writes the parts from.
    const auto& block = lib.infoBuffer;
    // Block word NPP + n is at index NPP + n - 1 of the buffer. 30 characters take 8 words, so the
    // block has 28 + 8 = 36 words and the internal header follows at 380 + 36 = 416. Its 5 words
    // end before 421, which the empty headers and the data then share.
    EXPECT_EQ(block[8 + 21 - 1], 416);
    EXPECT_EQ(block[8 + 23 - 1], 421);
    EXPECT_EQ(block[8 + 25 - 1], 421);
    EXPECT_EQ(block[8 + 6 - 1], 421);
    // The file size is the next free word: 421 + 96 = 517.
    EXPECT_EQ(permWord(t, perm::kFileSize), 517);
    ZBDUMP(lib, t, 1);
    const Bytes image = readFile(path("FIRST.RBX"));

    std::map<int64_t, int32_t> expected;
    const std::vector<int32_t> name = packedWords(kPms);  // 8 words
    // Hash table word 69 + 1, then the entry at 128.
    expected[70] = 128;
    expected[128] = 1;
    expected[129] = 30;
    for (int i = 0; i < 8; ++i) expected[130 + i] = name[static_cast<std::size_t>(i)];
    expected[138] = 380;  // information block
    expected[139] = 0;    // NUHEAD
    expected[140] = 96;   // NDATA
    expected[141] = 96;   // logical number of values
    expected[142] = 100;  // data type
    expected[143] = textWord("T1  ");
    expected[144] = textWord("    ");
    expected[145] = 1;  // hash code
    // The information block at 380, 36 words.
    expected[380] = -9753;
    expected[381] = 1;
    expected[382] = 30;
    for (int i = 0; i < 8; ++i) expected[383 + i] = name[static_cast<std::size_t>(i)];
    const int64_t b = 379 + 8;  // block word NPP + n is at b + n
    expected[b + 6] = 421;
    expected[b + 7] = 96;
    expected[b + 8] = 96;
    expected[b + 9] = 1;
    expected[b + 10] = textWord("KAVR");
    // The program name is blank-filled to 6 characters and its last two bytes are zero, not blank.
    // The 7-character date below ends in one zero byte in the same way.
    expected[b + 11] = textWord(std::string_view("  \0\0", 4));
    expected[b + 12] = textWord("05MA");
    expected[b + 13] = textWord(std::string_view("R99\0", 4));
    expected[b + 14] = textWord("14:0");
    expected[b + 15] = textWord("7:09");
    expected[b + 16] = textWord("T1  ");
    expected[b + 17] = textWord("    ");
    expected[b + 18] = 100;
    expected[b + 21] = 416;
    expected[b + 22] = 5;
    expected[b + 23] = 421;
    expected[b + 25] = 421;
    // An address absent from the map must hold zero, so a stray write anywhere between the hash
    // table and the end of the file is caught.
    for (int64_t a = 70; a < 517; ++a) {
        const auto it = expected.find(a);
        ASSERT_EQ(fileWord(image, a), it == expected.end() ? 0 : it->second) << "word " << a;
    }
    // The section: one record, tag T1, one bin of the block handed out.
    const std::map<int, int32_t> section = {{2, 1},  {3, 1},  {6, 517}, {18, 3}, {21, 191},
                                            {38, 1}, {39, 1}, {40, 0},  {41, 0}};
    for (const auto& [w, v] : section) EXPECT_EQ(fileWord(image, w), v) << "permanent " << w;
    EXPECT_EQ(iflWord(t, ifl::kLastNpath), -1);
    EXPECT_EQ(lib.LIBSET.dataType, 0);  // one-shot settings are reset
}

TEST_F(RecordCreateTest, FourthBinEndsTheBlockAndTheFifthStartsANewOne) {
    Table t = tiny("bins");
    const std::vector<std::string> p = paths(5, false, 13);
    ASSERT_EQ(p.size(), 5u);
    const std::array<int32_t, 4> bins = {128, 191, 254, 317};
    for (int i = 0; i < 4; ++i) {
        create(t, p[static_cast<std::size_t>(i)], 5, 10);
        EXPECT_EQ(lib.lookup.binAddress, bins[static_cast<std::size_t>(i)]);
        EXPECT_EQ(permWord(t, perm::kBinsRemaining), 3 - i);
    }
    EXPECT_EQ(permWord(t, perm::kNextBin), 317);  // stays at the last bin handed out
    const int32_t size = permWord(t, perm::kFileSize);
    // A new block of bins starts on the first word of a record. Each of the four records took 32 +
    // 5 + 10 = 47 words, so the size is 380 + 4 x 47 = 568, and the next record starts at 5 x 127
    // + 1 = 636.
    const int32_t block = (size - 1) % 127 == 0 ? size : ((size - 1) / 127 + 1) * 127 + 1;
    create(t, p[4], 5, 10);
    EXPECT_EQ(lib.lookup.binAddress, block);
    EXPECT_EQ(permWord(t, perm::kBinsRemaining), 3);
    EXPECT_EQ(permWord(t, perm::kNextBin), block + 63);
    EXPECT_EQ(permWord(t, perm::kBinsInUse), 5);
    // The fifth bin serves a new hash code, so it counts as a bin in use but not as an overflow
    // bin.
    EXPECT_EQ(permWord(t, perm::kOverflowBins), 0);
    // Block of 4 bins, then the fifth record's block and parts.
    EXPECT_EQ(permWord(t, perm::kFileSize), block + 4 * 63 + 28 + 4 + 15);
    ZBDUMP(lib, t, 1);
    const Bytes image = readFile(path("BINS.RBX"));
    EXPECT_EQ(fileWord(image, 317 + 62), block);  // word 63 of the fourth bin
    EXPECT_EQ(fileWord(image, 69 + oracleHash(p[4], 8)), block);
    EXPECT_TRUE(inspectImage(image).faults.empty());
}

TEST_F(RecordCreateTest, ThreeEntriesThenAChainedBin) {
    Table t = tiny("chain");
    const std::vector<std::string> p = paths(5, true, 30);
    ASSERT_EQ(p.size(), 5u);
    const std::array<int32_t, 3> positions = {1, 20, 39};
    for (int i = 0; i < 3; ++i) {
        create(t, p[static_cast<std::size_t>(i)], 5, 10);
        EXPECT_EQ(lib.lookup.JPNBIN, positions[static_cast<std::size_t>(i)]);
        EXPECT_EQ(permWord(t, perm::kMaxEntries), i);  // entries met before this one
    }
    // A fourth would need 58 + 8 + 13 = 79 > 63 words.
    create(t, p[3], 5, 10);
    EXPECT_EQ(lib.lookup.binAddress, 191);
    EXPECT_EQ(lib.lookup.JPNBIN, 1);
    EXPECT_EQ(permWord(t, perm::kMaxEntries), 3);
    EXPECT_EQ(permWord(t, perm::kMaxEntriesHash), 1);
    create(t, p[4], 5, 10);  // three entries, the chain mark and one entry
    EXPECT_EQ(permWord(t, perm::kMaxEntries), 5);
    EXPECT_EQ(permWord(t, perm::kHashCodesInUse), 1);
    EXPECT_EQ(permWord(t, perm::kBinsInUse), 2);
    EXPECT_EQ(permWord(t, perm::kOverflowBins), 1);
    ZBDUMP(lib, t, 1);
    const Bytes image = readFile(path("CHAIN.RBX"));
    EXPECT_EQ(fileWord(image, 128 + 57), -1);
    EXPECT_EQ(fileWord(image, 128 + 61), 191);  // word NBSIZE - 1 of the full bin
    EXPECT_EQ(fileWord(image, 191), 1);
    EXPECT_EQ(fileWord(image, 191 + 19), 1);
    const ImageReport report = inspectImage(image);
    EXPECT_TRUE(report.faults.empty());
    EXPECT_EQ(report.records.size(), 5u);
    for (const std::string& name : p) {
        const ZcheckResult check = ZCHECK(lib, t, {.CPATH = name, .NPATH = 30});
        EXPECT_TRUE(check.LFOUND) << name;
        EXPECT_EQ(check.NDATA, 10);
    }
}

TEST_F(RecordCreateTest, StableFileCountsItsBins) {
    ZSET(lib, "TABL", "STABLE", 0);
    Table t = tiny("stable");
    create(t, kPms, 5, 10);
    EXPECT_EQ(lib.lookup.binAddress, 128);  // bin of code 1
    EXPECT_EQ(permWord(t, perm::kBinsInUse), 1);
    EXPECT_EQ(permWord(t, perm::kHashCodesInUse), 1);
    // A stable file sets aside one bin for each of the 8 codes at once, 504 words from 128 on,
    // where the hashed file above begins with a block of 4.
    EXPECT_EQ(permWord(t, perm::kFileSize), 128 + 8 * 63 + 28 + 8 + 15);
    ZBDUMP(lib, t, 1);
    EXPECT_TRUE(inspectImage(readFile(path("STABLE.RBX"))).faults.empty());
}

TEST_F(RecordCreateTest, DefaultTags) {
    Table t = tiny("tags");
    const std::vector<std::string> p = paths(4, false, 13);
    auto tagOf = [&] {
        const auto& block = lib.infoBuffer;
        std::string tag;
        for (int w = 0; w < 2; ++w) {
            const auto u = static_cast<uint32_t>(block[static_cast<std::size_t>(4 + 16 - 1 + w)]);
            // Characters are packed with the first one in the lowest byte, so the word is unpacked
            // from the low end up.
            for (int c = 0; c < 4; ++c) tag += static_cast<char>((u >> (8 * c)) & 0xFF);
        }
        return tag;
    };
    create(t, p[0], 5, 10);
    EXPECT_EQ(tagOf(), "T1      ");
    ZSET(lib, "TAG ", "MINE", 0);
    create(t, p[1], 5, 10);
    EXPECT_EQ(tagOf(), "MINE    ");
    // The TAG setting served one record only, and that record did not use up a number, so the next
    // default is T2 and not T3.
    create(t, p[2], 5, 10);
    EXPECT_EQ(tagOf(), "T2      ");
    EXPECT_EQ(permWord(t, perm::kTagCounter), 2);
}

TEST_F(RecordCreateTest, TagSchemes) {
    Table t{};
    t[0] = 6;
    struct Case {
        std::vector<int32_t> scheme;  // pairs (code, position)
        std::string_view path;
        std::string tag;
    };
    const std::vector<Case> cases = {
        {{1, 1, 2, 1}, "/ABC/DEF/GHI/JKL/MNO/PQR/", "AD"},
        {{1, 3, 1, 4, 6, 2}, "/ABC/DEF/GHI/JKL/MNO/PQR/", "CQ"},  // A has no fourth
        {{65, 0, -3, 1, -3, 2}, "//BASIN/PRECIP-INC//15MIN/PMS/", "AIN"},
        {{3, 0, -3, 4, -4, 1, -7, 1}, "//BASIN/PRECIP-INC//15MIN/PMS/", ""},
        {{65, 0, -5, -3, -5, 0}, "//BASIN/PRECIP-INC//15MIN/PMS/", "A"},  // 15MIN: no separator
        {{4, 1, 5, 1, 5, 2, 5, 3, 5, 4, 5, 5, 6, 1, 6, 3},
         "/A/B/C/01JAN1999/15MIN/PMS/",
         "015MINPS"},
    };
    for (const Case& c : cases) {
        // Clears the room for 8 pairs, so that a longer scheme of an earlier case cannot leak into
        // a shorter one.
        for (int w = 22; w <= 37; ++w) permWord(t, w) = 0;
        for (std::size_t i = 0; i < c.scheme.size(); ++i) {
            permWord(t, 22 + static_cast<int>(i)) = c.scheme[i];
        }
        std::string tag;
        ZTAGGN(tag, c.path, t);
        EXPECT_EQ(tag, c.tag + std::string(10 - c.tag.size(), ' ')) << c.path;
        // A tag made by a scheme leaves the counter for default tags alone, even when the scheme
        // yields nothing but blanks.
        EXPECT_EQ(permWord(t, perm::kTagCounter), 0);
    }
    // A scheme is only in force when its first code is above 0.
    permWord(t, 22) = -3;
    permWord(t, 23) = 1;
    std::string tag;
    ZTAGGN(tag, "//BASIN/PRECIP-INC//15MIN/PMS/", t);
    EXPECT_EQ(tag, "T1        ");
}

}  // namespace
}  // namespace kavri::test
