// ZBDUMP: the order of the three passes, what stays cached, and failures.
#include <array>
#include <vector>

#include "dbstore/library_state.h"
#include "rbx_fixture.h"

namespace kavri::test {
namespace {

// Fills the buffer pool through ZPTREC, lets ZBDUMP empty it, and judges the result from the
// traced writes, the buffers' state and the bytes in the file. The words of a record written by
// pool() all hold that record's number, so one word read back tells which record landed there. The
// pool belongs to the library and not to a table, so one call also writes what other open files
// have left in it.
class DumpTest : public RbxTest {
  protected:
    // Records written whole and pinned, so that they take buffers 1..6 in order.
    Table pool(const std::vector<int32_t>& records, int32_t mxrec, const char* name = "dump.rbx") {
        Table t = openTable(path(name), 0);
        for (int32_t record : records) {
            std::vector<int32_t> words(127, record);
            ZPTREC(lib, t, words, 127, (record - 1) * 127 + 1, true);
        }
        // Set after the writes, so that the case decides which records extend the file: with 15,
        // records 20 and 21 do.
        iflWord(t, ifl::kMxrec) = mxrec;
        return t;
    }
    BufferPool& bufpol() { return lib.BUFPOL; }
};

TEST_F(DumpTest, WritesExtendingRecordsThenPairsThenTheRestDownwards) {
    struct Case {
        std::vector<int32_t> records;
        int32_t mxrec;
        int32_t minb;
        std::vector<int32_t> order;
        int32_t mxrecAfter;
    };
    // The first pass goes in buffer order and raises the mark as it writes. In the third case 9,
    // 10, 11 and 30 each pass the mark, but 2 comes after 11 and 4 after 30, so both wait for the
    // downward pass.
    const std::vector<Case> cases = {
        // 20 and 21 extend the file; 12 goes before 13; then 3, 13, 1.
        {{1, 12, 13, 3, 20, 21}, 15, 1, {20, 21, 12, 3, 13, 1}, 21},
        // A pair counts only above record 10: 11 before 12, but not 9 before 10.
        {{9, 10, 5, 6, 11, 12}, 20, 1, {11, 12, 6, 5, 10, 9}, 20},
        {{9, 10, 11, 2, 30, 4}, 0, 2, {9, 10, 11, 30, 4, 2}, 30},
    };
    for (const Case& c : cases) {
        startAfresh(lib);
        setMessageSink(lib, [this](int32_t unit, const std::string& l) {
            lines.push_back({unit, l});
        });
        Table t = pool(c.records, c.mxrec);
        // Raised after the pool is filled, so that the trace holds ZBDUMP's writes alone.
        lib.messageLevel = 10;
        lines.clear();
        ZBDUMP(lib, t, c.minb);
        EXPECT_EQ(physicalRecords(true), c.order);
        EXPECT_EQ(iflWord(t, ifl::kMxrec), c.mxrecAfter);
        EXPECT_EQ(countLines("After Statement 120"), 1);
        EXPECT_EQ(countLines("-----RBX---ZBDUMP:  Exit"), 1);
        const Bytes image = readFile(path("dump.rbx"));
        for (int32_t record : c.records) {
            EXPECT_EQ(fileWord(image, (record - 1) * 127 + 64), record);
        }
    }
}

TEST_F(DumpTest, MinimumTwoKeepsBufferOneCached) {
    Table t = pool({1, 2, 3, 4, 5, 6}, 0);
    ZBDUMP(lib, t, 2);
    // Buffer 1 is written as well, hence the clear write flag; the minimum just keeps its record
    // in memory.
    EXPECT_EQ(bufpol().buffer(1).currentRecord, 1);
    EXPECT_EQ(bufpol().buffer(1).writeFlag, 0);
    for (int n = 2; n <= 6; ++n) {
        EXPECT_EQ(bufpol().buffer(n).currentRecord, -1) << n;
        EXPECT_FALSE(bufpol().buffer(n).saveRecord) << n;
        EXPECT_EQ(bufpol().buffer(n).writeFlag, 0) << n;
    }
    lib.messageLevel = 10;
    std::array<int32_t, 1> word{};
    // Word 3 lies in record 1, so it must come from the buffer without a physical read.
    ZGTREC(lib, t, word, 1, 3, false);
    EXPECT_EQ(word[0], 1);
    EXPECT_TRUE(physicalRecords(false).empty());
}

TEST_F(DumpTest, IllegalMinimumCountsAsOne) {
    for (int32_t minb : {0, -1, 7}) {
        startAfresh(lib);
        setMessageSink(lib, [this](int32_t unit, const std::string& l) {
            lines.push_back({unit, l});
        });
        lines.clear();
        Table t = pool({1, 2}, 0);
        ZBDUMP(lib, t, minb);
        for (const PoolBuffer& b : bufpol().buffers) EXPECT_EQ(b.currentRecord, -1) << minb;
        // Zero is taken as one silently; -1 and 7 are reported.
        const int expected = minb == 0 ? 0 : 1;
        EXPECT_EQ(countLines("ZBDUMP:  Illegal Arguments"), expected) << minb;
    }
    EXPECT_EQ(texts().at(0), "ZBDUMP:  Illegal Arguments       7");
}

TEST_F(DumpTest, WritesEveryFilesBuffers) {
    Table a = openTable(path("a.rbx"), 0);
    Table b = openTable(path("b.rbx"), 0, 72);
    std::vector<int32_t> words(127, 11);
    ZPTREC(lib, a, words, 127, 1, false);
    words.assign(127, 22);
    ZPTREC(lib, b, words, 127, 128, true);
    ZBDUMP(lib, a, 1);
    EXPECT_EQ(fileWord(readFile(path("a.rbx")), 1), 11);
    const Bytes image = readFile(path("b.rbx"));
    // Record 2 starts at byte 512 and holds 127 words of 4 bytes, with no filler after the last
    // record.
    EXPECT_EQ(image.size(), 512u + 508u);
    EXPECT_EQ(fileWord(image, 128), 22);
    EXPECT_EQ(fileWord(image, 1), 0);  // the gap before record 2
}

TEST_F(DumpTest, FailedWriteStopsTheRun) {
    Table t = pool({1}, 0);
    // Closes the handle behind the library's back while record 1 still waits in the pool, so the
    // write must fail.
    lib.handles.DOSCLS(iflWord(t, ifl::kHandle));
    expectFault(40, "ZBDUMP", [&] { ZBDUMP(lib, t, 1); });
    EXPECT_EQ(countLines(" ROUTINE ZBDUMP, UNIT, RECORD ="), 1);
    EXPECT_EQ(countLines("  Current Records: "), 1);
}

}  // namespace
}  // namespace kavri::test
