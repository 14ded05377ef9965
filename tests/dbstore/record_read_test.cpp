// ZGTREC on real files: addresses, the pool, and its fatal errors.
#include <array>
#include <vector>

#include "dbstore/library_state.h"
#include "rbx_fixture.h"

namespace kavri::test {
namespace {

// Reads words through ZGTREC from files whose every word holds its own address, so a returned
// value tells where it came from. A call turns an address into a record and a word, takes the
// record from a pool of 6 buffers or reads it from disk, and copies words across record ends.
// Tests of disk traffic raise the message level to 10 before they list the physical records. Fatal
// errors are caught by expectFault, which names the code and the routine.
class RecordReadTest : public RbxTest {
  protected:
    // A file of the given records whose every word holds its own address.
    Table addressedFile(int records, int32_t fileSize) {
        // The file size given to the table is separate from the true length, so a test can leave
        // readable words beyond it.
        const auto p = path("words.rbx");
        writeFile(p, fileImage(records, [](int64_t a) { return static_cast<int32_t>(a); }));
        return openTable(p, fileSize);
    }
    BufferPool& bufpol() { return lib.BUFPOL; }
};

TEST_F(RecordReadTest, EmptyFileReadsRecordOneAsZerosOnly) {
    Table t = openTable(path("empty.rbx"), 0);
    // Filled with -5 first, so that the zeros must come from the read.
    std::vector<int32_t> words(69, -5);
    ZGTREC(lib, t, words, 69, 1, false);
    EXPECT_EQ(words, std::vector<int32_t>(69, 0));

    // Word 128 is the first of record 2. Only record 1 may be missing from a file; for any later
    // one the end of the file is fatal, with status -1.
    expectFault(30, "ZGTREC", [&] { ZGTREC(lib, t, words, 1, 128, false); });
    EXPECT_EQ(countLines(" ********* RBX ******** ERROR DURING READ"), 1);
    EXPECT_EQ(countLines(" ZGTREC, ADDRESS:         128  RECORD:       2  STATUS:    -1     0"), 1);
}

TEST_F(RecordReadTest, RunsOfWordsCrossRecords) {
    Table t = addressedFile(4, 508);
    struct Case {
        int32_t address;
        int32_t count;
    };
    // The runs meet record ends in different ways: 127 and 128 straddle one, 128 to 254 is exactly
    // record 2, and 2 to 382 ends on the first word of record 4.
    for (const Case& c : std::vector<Case>{{1, 200}, {100, 30}, {127, 2}, {128, 127}, {2, 381}}) {
        std::vector<int32_t> words(static_cast<std::size_t>(c.count) + 1, -7);
        ZGTREC(lib, t, words, c.count, c.address, false);
        for (int32_t i = 0; i < c.count; ++i) {
            ASSERT_EQ(words[static_cast<std::size_t>(i)], c.address + i) << c.address;
        }
        EXPECT_EQ(words.back(), -7) << "a word beyond the count was touched";
    }
}

TEST_F(RecordReadTest, AddressBounds) {
    // File size 2540 (record 21); the file has 40 records, through word 5080.
    Table t = addressedFile(40, 2540);
    std::array<int32_t, 1> word{};
    // The last address allowed is the file size plus 2000, and 4541 below is the first one
    // refused.
    ZGTREC(lib, t, word, 1, 2540 + 2000, false);
    EXPECT_EQ(word[0], 4540);
    for (int32_t bad : {0, -5, 2540 + 2001}) {
        // Each pass starts without lines, so the check after the loop sees those of the last
        // address, 4541; it has to stay last in the list.
        lines.clear();
        expectFault(70, "ZGTREC", [&] { ZGTREC(lib, t, word, 1, bad, false); });
        EXPECT_EQ(countLines(" ********** RBX ******** ERROR DURING READ"), 1) << bad;
    }
    const std::string tenBlanks(10, ' ');
    EXPECT_EQ(countLines(" ZGTREC, Invalid address:" + tenBlanks + "4541,  File Size:" + tenBlanks +
                         "2540"),
              1);
    iflWord(t, ifl::kKmult) = 0;  // no multi-user mode: no upper bound
    ZGTREC(lib, t, word, 1, 5000, false);
    EXPECT_EQ(word[0], 5000);
}

TEST_F(RecordReadTest, CorruptTableStopsBeforeReading) {
    for (int key : {ifl::kNkeyFirst, ifl::kNkeyMiddle, ifl::kNkeyLast}) {
        startAfresh(lib);
        setMessageSink(lib, [this](int32_t unit, const std::string& l) {
            lines.push_back({unit, l});
        });
        lib.messageLevel = 10;
        lines.clear();
        Table t = addressedFile(2, 254);
        // One key is spoiled per pass, which shows that each of the three is checked on its own.
        iflWord(t, key) = 1;
        std::array<int32_t, 1> word{};
        expectFault(50, "ZGTREC", [&] { ZGTREC(lib, t, word, 1, 1, false); });
        EXPECT_EQ(countLines(" ******** RBX: ERROR; IFLTAB HAS BECOME CORRUPT"), 1);
        EXPECT_EQ(countLines("  This is due to a program error (array Overwritten)"), 1);
        EXPECT_EQ(countLines("  KEYS 1, 3, 5 ="), 1);
        EXPECT_EQ(countLines(" Note: All keys must equal NKEY"), 1);
        // Level 10 would have reported a physical read, so an empty list shows that the stop came
        // first.
        EXPECT_TRUE(physicalRecords(false).empty());
    }
}

TEST_F(RecordReadTest, IllegalUnit) {
    for (int32_t unit : {0, 201}) {
        lines.clear();
        Table t = addressedFile(1, 127);
        iflWord(t, ifl::kUnit) = unit;
        std::array<int32_t, 1> word{};
        expectFault(20, "ZGTREC", [&] { ZGTREC(lib, t, word, 1, 1, false); });
        EXPECT_EQ(countLines(" ***** ILLEGAL UNIT NUMBER FOR RBX FILE:"), 1);
    }
}

TEST_F(RecordReadTest, OperatingSystemErrorIsAReadError) {
    Table t = addressedFile(1, 127);
    // The table itself stays sound, so the failure comes from the system and its status differs
    // from the -1 of an end of file.
    lib.handles.DOSCLS(iflWord(t, ifl::kHandle));
    std::array<int32_t, 1> word{};
    expectFault(30, "ZGTREC", [&] { ZGTREC(lib, t, word, 1, 1, false); });
    EXPECT_EQ(countLines("  STATUS:     6     0"), 1);  // invalid handle
}

TEST_F(RecordReadTest, PoolKeepsRecordsAndReadsEachOnce) {
    lib.messageLevel = 10;
    Table t = addressedFile(8, 1016);
    std::array<int32_t, 3> words{};
    ZGTREC(lib, t, words, 3, 130, false);
    ZGTREC(lib, t, words, 3, 140, false);
    ZGTREC(lib, t, words, 1, 1, false);  // goes to the lowest unpinned buffer, replacing record 2
    ZGTREC(lib, t, words, 1, 129, false);
    // Four calls cause three reads: 130 and 140 both lie in record 2, record 1 then takes its
    // buffer, and 129 needs record 2 again.
    EXPECT_EQ(physicalRecords(false), (std::vector<int32_t>{2, 1, 2}));
    EXPECT_EQ(bufpol().JBUFF, 1);
}

TEST_F(RecordReadTest, PinnedBuffersAreReleasedWhenAllArePinned) {
    lib.messageLevel = 10;
    Table t = addressedFile(8, 1016);
    std::array<int32_t, 1> word{};
    for (int32_t record = 1; record <= 6; ++record) {
        ZGTREC(lib, t, word, 1, (record - 1) * 127 + 1, true);
        EXPECT_EQ(bufpol().JBUFF, record);
    }
    // The seventh record finds no free buffer. The pool is dumped once, the pins are dropped, and
    // the record goes into buffer 1 while the others stay empty.
    ZGTREC(lib, t, word, 1, 6 * 127 + 5, false);
    EXPECT_EQ(word[0], 6 * 127 + 5);
    EXPECT_EQ(bufpol().buffer(1).currentRecord, 7);
    for (int n = 2; n <= 6; ++n) {
        EXPECT_EQ(bufpol().buffer(n).currentRecord, -1) << n;
        EXPECT_FALSE(bufpol().buffer(n).saveRecord) << n;
    }
    EXPECT_EQ(countLines("-----RBX---ZBDUMP:  Dump Buffers for unit:"), 1);
}

TEST_F(RecordReadTest, DirtyBufferIsWrittenBeforeReuse) {
    Table t = addressedFile(3, 381);
    std::array<int32_t, 1> value = {-42};
    ZPTREC(lib, t, value, 1, 5, false);    // record 1, buffer 1, dirty
    ZGTREC(lib, t, value, 1, 300, false);  // record 3 replaces it
    // Read without a dump, so the value can be on disk only because the buffer was written when
    // record 3 took it over.
    const Bytes image = readFile(path("words.rbx"));
    EXPECT_EQ(fileWord(image, 5), -42);
    EXPECT_EQ(iflWord(t, ifl::kMxrec), 1);
    EXPECT_EQ(bufpol().buffer(1).currentRecord, 3);
    EXPECT_EQ(bufpol().buffer(1).writeFlag, 0);
}

TEST_F(RecordReadTest, TracesAtLevelFourteen) {
    Table t = addressedFile(1, 127);
    std::array<int32_t, 1> word{};
    lib.messageLevel = 13;
    // Level 13 is the last silent one for this routine, which fixes the threshold at 14 from both
    // sides.
    ZGTREC(lib, t, word, 1, 1, false);
    EXPECT_EQ(countLines("ZGTREC"), 0);
    lib.messageLevel = 14;
    ZGTREC(lib, t, word, 1, 1, false);
    EXPECT_EQ(countLines("----RBX---Debug:  Enter ZGTREC;  Unit:"), 1);
    EXPECT_EQ(countLines("Read Address:"), 1);
    EXPECT_EQ(countLines("-----RBX---Debug:  Exit ZGTREC"), 1);
    EXPECT_EQ(countLines(" Current Record:"), 2);
    EXPECT_EQ(countLines(" Save Record:"), 1);
}

}  // namespace
}  // namespace kavri::test
