// ZCHECK: lookups in new files, found records, the remembered last lookup,
// deleted entries with and without the force setting, and damaged tables.
#include <array>
#include <vector>

#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "rbx_fixture.h"
#include "rbx_image.h"

namespace kavri::test {
namespace {

constexpr std::string_view kPath = "/A/B/C/D/E/F/";  // code 3 of 8

class LookupTest : public RbxTest {
  protected:
    Table tiny(const std::string& name, bool stable = false) {
        ZSET(lib, "SIZE", "TINY", 0);
        if (stable) ZSET(lib, "TABL", "STABLE", 0);
        return zopen(name);
    }
    bool check(Table& t, std::string_view p, int32_t* ndata = nullptr) {
        const ZcheckResult r =
            ZCHECK(lib, t, {.CPATH = p, .NPATH = static_cast<int32_t>(p.size())});
        if (ndata != nullptr) *ndata = r.NDATA;
        return r.LFOUND;
    }
    // Physical reads of the lookup, from an empty pool.
    std::vector<int32_t> readsOf(Table& t, std::string_view p) {
        ZBDUMP(lib, t, 1);
        lib.messageLevel = 10;
        lines.clear();
        check(t, p);
        lib.messageLevel = 4;
        return physicalRecords(false);
    }
};

TEST_F(LookupTest, NewDynamicFileHasNoBins) {
    Table t = tiny("dyn");
    // Code 3 has its hash-table word at 69 + 3 = 72, in record 1. It is zero, so there is no bin
    // to read.
    EXPECT_EQ(readsOf(t, kPath), std::vector<int32_t>{1});  // the hash-table word only
    EXPECT_EQ(countLines("Table address:         0"), 1);
    EXPECT_FALSE(lib.lookup.inTable);
    EXPECT_EQ(iflWord(t, ifl::kLastFound), 0);
    EXPECT_EQ(iflWord(t, ifl::kLastInTable), 0);
    EXPECT_EQ(iflWord(t, ifl::kLastNpath), 13);
    const std::vector<int32_t> packed = packedWords(kPath);
    // Thirteen characters take four words. The first three are compared whole, the fourth just in
    // its low half, which holds the last slash and its padding blank.
    for (std::size_t i = 0; i < packed.size() - 1; ++i) {
        EXPECT_EQ(iflWord(t, 110 + static_cast<int>(i)), packed[i]);
    }
    EXPECT_EQ(iflWord(t, 113) & 0xFFFF, textWord("/ ") & 0xFFFF);  // odd length: one blank
}

TEST_F(LookupTest, NewStableFileReadsTheEmptyBin) {
    Table t = tiny("stab", true);
    // Bin 3 at 254..316 lies across records 2 and 3.
    EXPECT_EQ(readsOf(t, kPath), (std::vector<int32_t>{2, 3}));
    const LookupState& look = lib.lookup;
    // The code counts as in the table although its bin is empty, and position 1 is where a first
    // entry would go.
    EXPECT_TRUE(look.inTable);
    EXPECT_EQ(look.JPNBIN, 1);
    EXPECT_EQ(look.binAddress, 128 + 2 * 63);
    EXPECT_EQ(iflWord(t, ifl::kLastInTable), 1);
}

TEST_F(LookupTest, FoundRecordAndTheRememberedLookup) {
    Table t = tiny("found");
    ASSERT_FALSE(check(t, kPath));
    ZSET(lib, "TYPE", "", 100);
    ZNWRIT(lib, t, {.CPATH = kPath, .NPATH = 13, .NIHEAD = 5, .NUHEAD = 3, .NDATA = 40});
    int32_t ndata = 0;
    EXPECT_TRUE(check(t, kPath, &ndata));
    EXPECT_EQ(ndata, 40);
    EXPECT_EQ(iflWord(t, ifl::kLastInfoAddress), 380);
    EXPECT_EQ(iflWord(t, ifl::kLastDataType), 100);
    EXPECT_EQ(iflWord(t, ifl::kLastBinAddress), 128);
    EXPECT_EQ(iflWord(t, ifl::kLastBinPosition), 1);
    EXPECT_EQ(iflWord(t, ifl::kLastNuhead), 3);
    EXPECT_EQ(iflWord(t, ifl::kLastNdata), 40);
    EXPECT_EQ(iflWord(t, ifl::kLastFound), 1);
    EXPECT_EQ(iflWord(t, ifl::kLastInTable), 1);

    // Full lookup: hash-table word and bin; again: the bin only.
    iflWord(t, ifl::kLastNpath) = -1;
    EXPECT_EQ(readsOf(t, kPath), (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(readsOf(t, kPath), std::vector<int32_t>{2});
    EXPECT_EQ(countLines("-*- Record Previously Checked: Found  -*-"), 0);  // level 10
    // A pathname not found, asked twice: nothing is read the second time.
    const std::string other = "/A/B/C/D/E/G/";
    readsOf(t, other);
    EXPECT_TRUE(readsOf(t, other).empty());
    // Case counts.
    EXPECT_FALSE(check(t, "/a/b/c/d/e/f/"));
}

TEST_F(LookupTest, RepeatedNotFoundKeepsWhatTheScanMet) {
    Table t = tiny("again");
    // Two pathnames under one hash code.
    std::vector<std::string> same;
    for (int i = 0; same.size() < 2; ++i) {
        const std::string p = "/Q/" + std::to_string(i) + "/C/D/E/F/";
        if (oracleHash(p, 8) == 5) same.push_back(p);
    }
    ASSERT_FALSE(check(t, same[0]));
    ZNWRIT(
        lib, t,
        {.CPATH = same[0], .NPATH = static_cast<int32_t>(same[0].size()), .NIHEAD = 5, .NDATA = 4});
    ASSERT_FALSE(check(t, same[1]));
    ASSERT_FALSE(check(t, same[1]));  // answered from the remembered lookup
    ZNWRIT(
        lib, t,
        {.CPATH = same[1], .NPATH = static_cast<int32_t>(same[1].size()), .NIHEAD = 5, .NDATA = 4});
    EXPECT_EQ(permWord(t, perm::kHashCodesInUse), 1);
    EXPECT_EQ(permWord(t, perm::kMaxEntries), 1);
    ZBDUMP(lib, t, 1);
    EXPECT_TRUE(inspectImage(readFile(path("AGAIN.RBX"))).faults.empty());
}

TEST_F(LookupTest, RememberedLookupIsPerFile) {
    Table a = tiny("filea");
    Table b = tiny("fileb");
    ASSERT_FALSE(check(a, kPath));
    ASSERT_FALSE(check(b, "/X/Y/Z/"));
    ASSERT_FALSE(check(a, kPath));  // not taken from the other file's lookup
    EXPECT_EQ(lib.lookup.ownerHandle, iflWord(a, ifl::kHandle));
    ZNWRIT(lib, a, {.CPATH = kPath, .NPATH = 13, .NIHEAD = 5, .NDATA = 4});
    ZBDUMP(lib, a, 1);
    const ImageReport report = inspectImage(readFile(path("FILEA.RBX")));
    EXPECT_TRUE(report.faults.empty());
    EXPECT_EQ(report.records.count(std::string(kPath)), 1u);
    EXPECT_TRUE(check(a, kPath));
}

TEST_F(LookupTest, DeletedEntries) {
    for (bool force : {false, true}) {
        SCOPED_TRACE(force);
        startAfresh(lib);
        setMessageSink(lib, [this](int32_t unit, const std::string& l) {
            lines.push_back({unit, l});
        });
        Table t = tiny(force ? "forced" : "plain");
        ASSERT_FALSE(check(t, kPath));
        ZNWRIT(lib, t, {.CPATH = kPath, .NPATH = 13, .NIHEAD = 5, .NDATA = 4});
        ASSERT_TRUE(check(t, kPath));
        // Deleted as a maintenance program deletes: entry and block status 2.
        std::array<int32_t, 1> deleted = {2};
        ZPTREC(lib, t, deleted, 1, 128, false);
        ZPTREC(lib, t, deleted, 1, 381, false);
        lib.LIBSET.forceFullLookup = force;
        EXPECT_FALSE(check(t, kPath));  // the remembered "found" is checked again
        EXPECT_FALSE(check(t, kPath));
        ZBDUMP(lib, t, 1);
        const Bytes image = readFile(path(force ? "FORCED.RBX" : "PLAIN.RBX"));
        EXPECT_EQ(fileWord(image, 128), force ? 4 : 2);
        EXPECT_EQ(fileWord(image, 381), force ? 4 : 2);
        EXPECT_EQ(iflWord(t, ifl::kLastFound), 0);
        EXPECT_TRUE(lib.lookup.inTable);
    }
}

TEST_F(LookupTest, TableKindThatIsNeither) {
    Table t = tiny("kind");
    // The table kinds are 1 for dynamic and 2 for stable. The value is changed in the table in
    // memory, not in the file.
    permWord(t, perm::kKtable) = 3;
    expectFault(100, "ZCHECK", [&] { check(t, kPath); });
    EXPECT_EQ(countLines(" IFLTAB CORRUPT IN ZCHECK, KTABLE DOES NOT MATCH"), 1);
}

TEST_F(LookupTest, LoopingChainIsADamagedFile) {
    Table t = tiny("loop");
    // One whole bin: the -1 in its first word sends the scan on, and word 62 gives the address of
    // the next bin.
    std::array<int32_t, 63> bin{};
    bin[0] = -1;
    bin[61] = 128;  // continues in itself
    ZPTREC(lib, t, bin, 63, 128, false);
    // Hash-table word 72 leads code 3 to this bin. A scan that did not notice the repetition would
    // never end.
    std::array<int32_t, 1> first = {128};
    ZPTREC(lib, t, first, 1, 69 + 3, false);
    expectFault(11, "ZCHECK", [&] { check(t, kPath); });
}

TEST_F(LookupTest, TracesAtLevelTwelve) {
    Table t = tiny("trace");
    lines.clear();
    lib.messageLevel = 12;
    check(t, kPath);
    check(t, kPath);
    const std::string unit = "Unit:  71";
    // The whole list is compared, so order and absence count too: the second lookup shows no ZHASH
    // line and no physical read, as it is answered from the remembered result.
    EXPECT_EQ(
        texts(),
        (std::vector<std::string>{
            "-----RBX---Debug:  Enter ZCHECK;  " + unit + ",  NPATH:  13",
            "Pathname: /A/B/C/D/E/F/",
            "-----RBX---Debug:  Exit ZHASH;  Maximum Hash:     8,  Computed Hash:     3",
            "Path: /A/B/C/D/E/F/", "+++++RBX+++Debug: Physical  Read;  Unit   5  Record       1",
            "Table address:         0",
            "-----RBX---Debug:  Exit ZCHECK;  " + unit + "  Found: F  In table: F",
            "-----RBX---Debug:  Enter ZCHECK;  " + unit + ",  NPATH:  13",
            "Pathname: /A/B/C/D/E/F/", "-*- Record Previously Checked: NOT Found  -*-",
            "-----RBX---Debug:  Exit ZCHECK;  " + unit + "  Found: F  In table: F"}));
}

}  // namespace
}  // namespace kavri::test
