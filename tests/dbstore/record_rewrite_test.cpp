// ZOWRIT: rewriting in place with the same or fewer words, moving a grown
// record to the end of the file, and the damaged-file stop.
#include <array>
#include <vector>

#include "dbstore/options.h"
#include "rbx_fixture.h"
#include "rbx_image.h"

namespace kavri::test {
namespace {

constexpr std::string_view kPath = "/A/B/C/D/E/F/";  // 13 characters, NPP 4, code 3 of 8
constexpr int32_t kNpath = 13;
constexpr int32_t kEntry = 128;         // its entry, in the first bin
// Four bins of 63 words begin at 128, so the first word after them is 128 + 252 = 380.
constexpr int32_t kBlock = 380;         // its first information block
// For example, the version (n = 9) is at 383 + 9 = 392.
constexpr int64_t kB = kBlock - 1 + 4;  // block word NPP + n is at kB + n

// Each test starts from one record already stored in a tiny file, with its image kept in before.
// ZOWRIT goes on from the lookup that ZCHECK left in the library state and the table, so a lookup
// that finds the record must come first.
class RecordRewriteTest : public RbxTest {
  protected:
    void SetUp() override {
        RbxTest::SetUp();
        ZSET(lib, "SIZE", "TINY", 0);
        t = zopen("rewrite");
        check(false);
        // Parts at 412, 417, 417 and 419; size 439.
        ZNWRIT(lib, t, {.CPATH = kPath, .NPATH = kNpath, .NIHEAD = 5, .NUHEAD = 2, .NDATA = 20});
        ZBDUMP(lib, t, 1);
        before = readFile(path("REWRITE.RBX"));
    }
    // A failed ASSERT returns from check() only; the caller still runs on.
    void check(bool expectFound) {
        ASSERT_EQ(ZCHECK(lib, t, {.CPATH = kPath, .NPATH = kNpath}).LFOUND, expectFound);
    }
    // The lines are cleared and the level raised after the lookup, so the counts cover the trace
    // of ZOWRIT alone.
    Bytes rewrite(int32_t nihead, int32_t nuhead, int32_t ndata) {
        check(true);
        lib.messageLevel = 14;
        lines.clear();
        ZOWRIT(
            lib, t,
            {.CPATH = kPath, .NPATH = kNpath, .NIHEAD = nihead, .NUHEAD = nuhead, .NDATA = ndata});
        lib.messageLevel = 4;
        ZBDUMP(lib, t, 1);
        return readFile(path("REWRITE.RBX"));
    }
    Table t{};
    Bytes before;
};

// Equal lengths leave every part at its address, so the bin entry needs no update. The root needs
// none either: SetUp already made the first write of this opening.
TEST_F(RecordRewriteTest, SameLengthsRewriteTheBlockOnly) {
    ZSET(lib, "PRGN", "OTHER", 0);
    const Bytes after = rewrite(5, 2, 20);
    EXPECT_EQ(countLines("-ZOWRIT:  new size, update bin"), 0);
    EXPECT_EQ(countLines("-ZOWRIT:  Update root"), 0);
    EXPECT_EQ(countLines("-ZOWRIT:  Store info block"), 1);
    // The fixture's clock stands still, so the date and time words must match too; only the
    // version and the two words of the program name may differ.
    for (int64_t a = 1; a < 439; ++a) {
        if (a == kB + 9 || a == kB + 10 || a == kB + 11) continue;
        ASSERT_EQ(fileWord(after, a), fileWord(before, a)) << a;
    }
    EXPECT_EQ(fileWord(after, kB + 9), 2);  // version
    EXPECT_EQ(fileWord(after, kB + 10), textWord("OTHE"));
    EXPECT_EQ(fileWord(after, kB + 16), textWord("T1  "));  // the tag stays
    EXPECT_EQ(iflWord(t, ifl::kLastNpath), kNpath);         // the lookup still holds
    EXPECT_EQ(permWord(t, perm::kFileSize), 439);
}

// The parts now need 5 + 2 + 30 = 37 words and the old ones had 27, so a new block and parts start
// at the old end, 439.
TEST_F(RecordRewriteTest, GrownRecordMovesToTheEnd) {
    const Bytes after = rewrite(5, 2, 30);
    EXPECT_EQ(fileWord(after, kBlock + 1), -1);       // old block obsolete
    EXPECT_EQ(fileWord(after, 7), 28 + 4 + 27);       // inactive: the old block and parts
    EXPECT_EQ(fileWord(after, kEntry + 4 + 2), 439);  // entry: the new block
    EXPECT_EQ(fileWord(after, kEntry + 4 + 4), 30);
    EXPECT_EQ(fileWord(after, kEntry + 4 + 5), 30);
    // The parts follow the block without gaps: 439 + 32 = 471, + 5 = 476, + 2 = 478, and + 30 =
    // 508, the new file size.
    const int64_t nb = 439 - 1 + 4;
    EXPECT_EQ(fileWord(after, 439), -9753);
    EXPECT_EQ(fileWord(after, 440), 1);
    EXPECT_EQ(fileWord(after, nb + 21), 471);  // internal header after the 32-word block
    EXPECT_EQ(fileWord(after, nb + 23), 476);
    EXPECT_EQ(fileWord(after, nb + 25), 476);
    EXPECT_EQ(fileWord(after, nb + 26), 2);
    EXPECT_EQ(fileWord(after, nb + 6), 478);
    EXPECT_EQ(fileWord(after, nb + 7), 30);
    EXPECT_EQ(fileWord(after, nb + 8), 30);
    EXPECT_EQ(fileWord(after, nb + 9), 2);
    EXPECT_EQ(fileWord(after, 6), 508);
    // The remembered lookup is void once the record has left 380; the next check finds it at 439.
    EXPECT_EQ(iflWord(t, ifl::kLastNpath), 0);
    EXPECT_EQ(countLines("-ZOWRIT: Store old obsolete info"), 1);
    check(true);
    EXPECT_EQ(iflWord(t, ifl::kLastInfoAddress), 439);
    const ImageReport report = inspectImage(after);
    EXPECT_TRUE(report.faults.empty());
}

// The 17 words are packed from 412 again: with no user header the data start at 417 and end at
// 428. Words 429 to 438 become inactive, and the file keeps its size.
TEST_F(RecordRewriteTest, FewerWordsStayInPlace) {
    const Bytes after = rewrite(5, 0, 12);
    EXPECT_EQ(fileWord(after, 7), 10);  // 27 - 17 inactive
    EXPECT_EQ(fileWord(after, kEntry + 4 + 2), kBlock);
    EXPECT_EQ(fileWord(after, kEntry + 4 + 3), 0);
    EXPECT_EQ(fileWord(after, kEntry + 4 + 4), 12);
    EXPECT_EQ(fileWord(after, kEntry + 4 + 5), 12);
    EXPECT_EQ(fileWord(after, kB + 21), 412);
    EXPECT_EQ(fileWord(after, kB + 23), 417);
    EXPECT_EQ(fileWord(after, kB + 25), 417);
    EXPECT_EQ(fileWord(after, kB + 26), 0);
    EXPECT_EQ(fileWord(after, kB + 6), 417);
    EXPECT_EQ(fileWord(after, kB + 7), 12);
    EXPECT_EQ(fileWord(after, kB + 8), 20);  // the block's logical count is left
    EXPECT_EQ(fileWord(after, 6), 439);
    // The block has not moved, but the entry's counts have changed, so the lookup is dropped here
    // too.
    EXPECT_EQ(iflWord(t, ifl::kLastNpath), 0);
    EXPECT_EQ(countLines("-ZOWRIT:  new size, update bin"), 1);
    EXPECT_EQ(countLines("-ZOWRIT:  Update root"), 1);
}

// The lengths are unchanged, so the one root update comes from the reopening.
TEST_F(RecordRewriteTest, FirstWriteOfAnOpeningStampsTheSection) {
    ZCLOSE(lib, t);
    t = zopen("rewrite");
    // A different date tells the last write, word 10, from the creation, word 8.
    lib.LIBSET.dateText = "06MAR99   ";
    const Bytes after = rewrite(5, 2, 20);
    EXPECT_EQ(countLines("-ZOWRIT:  Update root"), 1);
    EXPECT_EQ(fileWord(after, 10), textWord("06MA"));
    EXPECT_EQ(fileWord(after, 8), textWord("05MA"));  // created the day before
    EXPECT_EQ(iflWord(t, ifl::kStampPending), 0);
}

TEST_F(RecordRewriteTest, BlockWithAnotherPathnameStopsTheRun) {
    check(true);
    std::array<int32_t, 1> other = {textWord("/X/B")};
    // Word 383 holds the first four characters of the pathname. The bin entry stays intact, so the
    // mismatch only shows when ZRDINF reads the block.
    ZPTREC(lib, t, other, 1, kBlock + 3, false);  // the block's pathname changes
    expectFault(11, "ZRDINF", [&] {
        ZOWRIT(lib, t, {.CPATH = kPath, .NPATH = kNpath, .NIHEAD = 5, .NUHEAD = 2, .NDATA = 20});
    });
    EXPECT_EQ(countLines(" RBX Debug Information:"), 1);
    EXPECT_EQ(countLines("  JPNBIN:     1  Hash:     3  Bin Address:       128"), 1);
    EXPECT_EQ(countLines(" Pathname read: /X/B/C/D/E/F/"), 1);
    EXPECT_EQ(countLines(" -----RBX***  Error:  RBX Data Base File is Damaged ***"), 1);
}

}  // namespace
}  // namespace kavri::test
