// ZPTREC on real files: fills, read avoidance, the byte image, refusals and
// fatal errors.
#include <array>
#include <filesystem>
#include <map>
#include <vector>

#include "dbstore/library_state.h"
#include "rbx_fixture.h"

namespace kavri::test {
namespace {

// Writes words through ZPTREC and checks both the buffer pool and the bytes that reach the disk. A
// write goes into a pool buffer, after a physical read if the record holds words that must
// survive, and reaches the file when the buffer is needed for another record or ZBDUMP runs. Tests
// therefore dump before they read the file, except where the point is that nothing was written or
// that a buffer was written on its own. Files filled with 9 make a kept word differ from a zeroed
// one.
class RecordWriteTest : public RbxTest {
  protected:
    // A file of the given records, every word 9.
    Table nines(const char* name, int records) {
        writeFile(path(name), fileImage(records, [](int64_t) { return 9; }));
        // The size is the next free word, so 4 records give 509, and the end address written
        // starts from the same value.
        return openTable(path(name), records * 127 + 1);
    }
    BufferPool& bufpol() { return lib.BUFPOL; }
};

TEST_F(RecordWriteTest, FillRequests) {
    Table t = nines("fill.rbx", 4);
    std::array<int32_t, 1> count = {-300};
    // A count of -1 asks for zeros, with their number given as a negative first value: 300 words
    // from 100 to 399. That value is used up and comes back as 0, so the caller's variable
    // changes.
    ZPTREC(lib, t, count, -1, 100, false);
    EXPECT_EQ(count[0], 0);
    std::array<int32_t, 1> five = {5};
    // Any other negative count repeats the first value, here 5 in the 8 words from 450 to 457, and
    // leaves the variable as it was.
    ZPTREC(lib, t, five, -8, 450, false);
    EXPECT_EQ(five[0], 5);
    ZBDUMP(lib, t, 1);
    const Bytes image = readFile(path("fill.rbx"));
    EXPECT_EQ(fileWord(image, 99), 9);
    for (int a = 100; a < 400; ++a) ASSERT_EQ(fileWord(image, a), 0) << a;
    EXPECT_EQ(fileWord(image, 400), 9);
    EXPECT_EQ(fileWord(image, 449), 9);
    for (int a = 450; a < 458; ++a) ASSERT_EQ(fileWord(image, a), 5) << a;
    EXPECT_EQ(fileWord(image, 458), 9);
}

TEST_F(RecordWriteTest, EndAddressWrittenOnlyRises) {
    Table t = nines("end.rbx", 4);  // end address written 509
    std::array<int32_t, 10> words{};
    ZPTREC(lib, t, words, 10, 100, false);
    // The write ends before 110, below the 509 already reached, so the mark stays. The next one
    // moves it to 600 + 10 = 610.
    EXPECT_EQ(iflWord(t, ifl::kEndWritten), 509);
    ZPTREC(lib, t, words, 10, 600, false);
    EXPECT_EQ(iflWord(t, ifl::kEndWritten), 610);
}

TEST_F(RecordWriteTest, ReadsOnlyWhatItMustKeep) {
    struct Case {
        int32_t endWritten;
        int32_t address;
        int32_t count;
        bool reads;
    };
    const std::vector<Case> cases = {
        {1000, 128, 127, false},                       // the whole record is replaced
        {1000, 130, 1, true},    {130, 130, 1, true},  // not from word 1 of its record
        {128, 128, 3, false},  // from word 1, nothing written beyond: the rest is zero
        {129, 128, 3, false},    {131, 128, 3, true},  // word 131 was written: keep it
    };
    for (const Case& c : cases) {
        startAfresh(lib);
        setMessageSink(lib, [this](int32_t unit, const std::string& l) {
            lines.push_back({unit, l});
        });
        lines.clear();
        Table t = nines("avoid.rbx", 3);
        // The file really holds 9s up to word 381. Lowering the mark makes the library believe
        // less was written, so a skipped read shows up as zeros in place of 9s.
        iflWord(t, ifl::kEndWritten) = c.endWritten;
        lib.messageLevel = 10;
        std::vector<int32_t> words(static_cast<std::size_t>(c.count), -1);
        ZPTREC(lib, t, words, c.count, c.address, false);
        EXPECT_EQ(physicalRecords(false),
                  c.reads ? std::vector<int32_t>{2} : std::vector<int32_t>{})
            << c.endWritten << " " << c.address;
        ZBDUMP(lib, t, 1);
        const Bytes image = readFile(path("avoid.rbx"));
        EXPECT_EQ(fileWord(image, c.address), -1);
        const int32_t after = c.address + c.count;
        if (after <= 254) {
            // A read keeps the 9 behind the written words, while a skipped one leaves zero from
            // the cleared buffer. The whole-record case ends at 255 and has no such word within
            // record 2.
            EXPECT_EQ(fileWord(image, after), c.reads || c.count == 127 ? 9 : 0) << c.address;
        }
        EXPECT_EQ(fileWord(image, 255), 9);  // record 3 untouched
    }
}

TEST_F(RecordWriteTest, RecordBeyondTheFileStartsFromZeros) {
    Table t = nines("short.rbx", 1);
    std::array<int32_t, 1> word{};
    // Leaves 9s in the buffer that the next write will use; without clearing, they would end up in
    // record 3.
    ZGTREC(lib, t, word, 1, 1, false);  // buffer 1 holds record 1, all 9s
    word[0] = -2;
    ZPTREC(lib, t, word, 1, 300, false);  // record 3, word 46: read, but the file has none
    // Confirms that the same buffer was taken again, without which the zeros below would prove
    // little.
    EXPECT_EQ(lib.BUFPOL.JBUFF, 1);
    ZBDUMP(lib, t, 1);
    const Bytes image = readFile(path("short.rbx"));
    EXPECT_EQ(fileWord(image, 300), -2);
    for (int a = 255; a <= 381; ++a) {
        if (a != 300) {
            ASSERT_EQ(fileWord(image, a), 0) << a;  // nothing of record 1
        }
    }
}

TEST_F(RecordWriteTest, SlotFillerFromThirtyMillionBytes) {
    struct Case {
        int32_t record;
        std::uintmax_t length;
    };
    // Record 58594 starts at byte 29,999,616, record 58595 at 30,000,128.
    for (const Case& c :
         std::vector<Case>{{58594, 29'999'616u + 508u}, {58595, 30'000'128u + 512u}}) {
        const auto p = path("far" + std::to_string(c.record) + ".rbx");
        Table t = openTable(p, 0);
        lib.messageLevel = 10;
        lines.clear();
        std::vector<int32_t> words(127);
        for (int i = 0; i < 127; ++i) words[static_cast<std::size_t>(i)] = -1000 - i;
        // 127 words from word 1 replace the whole record, so no read is tried at a place where the
        // file has nothing yet.
        ZPTREC(lib, t, words, 127, (c.record - 1) * 127 + 1, false);
        ZBDUMP(lib, t, 1);
        EXPECT_TRUE(physicalRecords(false).empty());
        EXPECT_EQ(std::filesystem::file_size(p), c.length) << c.record;
        // The slot holds the words from its first byte on; a filler is zero.
        const Bytes slot = readTail(p, (c.record - 1) * 512u);
        ASSERT_EQ(slot.size(), c.length - (c.record - 1) * 512u);
        EXPECT_EQ(fileWord(slot, 1), -1000);
        EXPECT_EQ(fileWord(slot, 127), -1126);
        // Runs only for the second case. A slot that starts below 30,000,000 bytes ends after its
        // 508 bytes of words; from there on 4 filler bytes complete the 512.
        for (std::size_t k = 508; k < slot.size(); ++k) EXPECT_EQ(slot[k], 0);
    }
}

TEST_F(RecordWriteTest, ReadOnlyFilesRefuseUntilTheFortieth) {
    Table a = nines("a.rbx", 2);
    Table b = nines("b.rbx", 2);
    iflWord(a, ifl::kReadOnly) = 1;
    iflWord(b, ifl::kReadOnly) = 1;
    iflWord(b, ifl::kUnit) = 72;
    const Bytes before = readFile(path("a.rbx"));
    std::array<int32_t, 1> word = {-3};
    // The refusals are counted across files: 20 for one and 19 for the other make 39, and the
    // next, on either file, ends the run. The different units tell the messages apart.
    for (int i = 0; i < 20; ++i) ZPTREC(lib, a, word, 1, 5, false);
    for (int i = 0; i < 19; ++i) ZPTREC(lib, b, word, 1, 5, false);
    EXPECT_EQ(countLines(
                  "-----RBX---ZPTREC;  Unit  71:  File has been Placed in a Read Access Only Mode"),
              20);
    EXPECT_EQ(countLines(
                  "-----RBX---ZPTREC;  Unit  72:  File has been Placed in a Read Access Only Mode"),
              19);
    // A refused write must not touch the pool or the end address, or a later dump could carry the
    // words to disk.
    for (const PoolBuffer& buffer : bufpol().buffers) EXPECT_EQ(buffer.currentRecord, -1);
    EXPECT_EQ(iflWord(a, ifl::kEndWritten), 255);
    ZBDUMP(lib, a, 1);
    EXPECT_EQ(readFile(path("a.rbx")), before);
    expectFault(130, "ZPTREC", [&] { ZPTREC(lib, b, word, 1, 5, false); });
    EXPECT_EQ(countLines(" *** Excess Write with Read Only Errors ***"), 1);
    // The fatal write also gives the ordinary refusal message first, hence 40 and not 39.
    EXPECT_EQ(countLines("Read Access Only Mode"), 40);
}

TEST_F(RecordWriteTest, CorruptTableStopsBeforeAnythingIsWritten) {
    Table t = nines("corrupt.rbx", 2);
    std::array<int32_t, 1> word = {-3};
    ZPTREC(lib, t, word, 1, 5, false);  // record 1 waits in the pool
    // Saved while the changed record is still only in the pool, so it would differ if the fatal
    // stop flushed the buffers.
    const Bytes before = readFile(path("corrupt.rbx"));
    lib.messageLevel = 10;
    iflWord(t, ifl::kNkeyMiddle) = 0;
    expectFault(50, "ZPTREC", [&] { ZPTREC(lib, t, word, 1, 200, false); });
    // The wording differs from that of ZGTREC in the case of one letter and in the key numbers,
    // and the checks are exact.
    EXPECT_EQ(countLines("  This is due to a program error (array overwritten)"), 1);
    EXPECT_EQ(countLines("  KEYS 1, 2, 3 ="), 1);
    EXPECT_TRUE(physicalRecords(true).empty());
    EXPECT_TRUE(physicalRecords(false).empty());
    EXPECT_EQ(readFile(path("corrupt.rbx")), before);
    EXPECT_EQ(bufpol().buffer(1).writeFlag, 1);  // not flushed on the way out
}

TEST_F(RecordWriteTest, AddressesBelowOneStopTheRun) {
    Table t = openTable(path("addr.rbx"), 0);
    std::array<int32_t, 1> word = {1};
    ZPTREC(lib, t, word, 1, 10'000, false);  // no upper bound for writes
    // (10000 - 1) / 127 is 78, so the word lies in record 79.
    EXPECT_EQ(bufpol().buffer(1).currentRecord, 79);
    expectFault(70, "ZPTREC", [&] { ZPTREC(lib, t, word, 1, 0, false); });
    EXPECT_EQ(countLines(" ZPTREC, Invalid address:"), 1);
}

TEST_F(RecordWriteTest, OperatingSystemErrors) {
    Table t = nines("os.rbx", 2);
    std::array<int32_t, 1> word = {1};
    ZPTREC(lib, t, word, 1, 5, false);
    Table other = nines("other.rbx", 2);
    lib.handles.DOSCLS(iflWord(t, ifl::kHandle));
    // Buffer 1 must be written before it takes the other file's record.
    expectFault(40, "ZPTREC", [&] { ZPTREC(lib, other, word, 1, 5, false); });
    EXPECT_EQ(countLines(" ROUTINE ZPTREC, Unit and Record:"), 1);

    lines.clear();
    startAfresh(lib);
    setMessageSink(lib, [this](int32_t unit, const std::string& l) { lines.push_back({unit, l}); });
    Table closed = nines("closed.rbx", 2);
    lib.handles.DOSCLS(iflWord(closed, ifl::kHandle));
    // One word at address 5 leaves the rest of record 1 to be kept, so the record is read first
    // and that read fails with code 30, before anything is written.
    expectFault(30, "ZPTREC", [&] { ZPTREC(lib, closed, word, 1, 5, false); });
    EXPECT_EQ(countLines(" ********* RBX ******** ERROR ON WRITE/READ REQUEST"), 1);
}

TEST_F(RecordWriteTest, AllPinnedGivesUpARecordBeyondMxrec) {
    struct Case {
        int32_t mxrec;
        int chosen;
    };
    // With all 6 buffers pinned, the first one whose record lies beyond MXREC is given up: with 3
    // it is record 4. When none lies beyond, as with 6, the last buffer is taken.
    for (const Case& c : std::vector<Case>{{3, 4}, {6, 6}, {0, 1}}) {
        startAfresh(lib);
        setMessageSink(lib, [this](int32_t unit, const std::string& l) {
            lines.push_back({unit, l});
        });
        Table t = openTable(path("pinned" + std::to_string(c.mxrec) + ".rbx"), 0);
        std::vector<int32_t> words(127);
        for (int32_t record = 1; record <= 6; ++record) {
            // Record n goes into buffer n and is filled with n, so the value found on disk below
            // identifies the buffer that was written.
            words.assign(127, record);
            ZPTREC(lib, t, words, 127, (record - 1) * 127 + 1, true);
        }
        iflWord(t, ifl::kMxrec) = c.mxrec;
        words.assign(127, 7);
        ZPTREC(lib, t, words, 127, 6 * 127 + 1, false);
        EXPECT_EQ(bufpol().JBUFF, c.chosen) << c.mxrec;
        EXPECT_EQ(bufpol().buffer(c.chosen).currentRecord, 7);
        const Bytes image = readFile(path("pinned" + std::to_string(c.mxrec) + ".rbx"));
        EXPECT_EQ(fileWord(image, (c.chosen - 1) * 127 + 1), c.chosen);  // written on the way
        EXPECT_EQ(iflWord(t, ifl::kMxrec), std::max(c.mxrec, c.chosen));
    }
}

TEST_F(RecordWriteTest, WordsReadBackAfterDumpAndAfterAFreshOpen) {
    const auto p = path("round.rbx");
    Table t = openTable(p, 0);
    // Runs of words anywhere: inside a record, across records, far out, and
    // more records than the pool holds; some pinned.
    struct Run {
        int32_t address;
        int32_t count;
        bool pin;
    };
    const std::vector<Run> runs = {{1, 69, true},     {70, 8, false},   {128, 300, false},
                                   {380, 252, true},  {1000, 5, false}, {5000, 127, false},
                                   {20000, 1, false}, {126, 3, false}};
    std::map<int32_t, int32_t> expected;
    for (const Run& r : runs) {
        std::vector<int32_t> words;
        for (int32_t i = 0; i < r.count; ++i) {
            // The value depends on the address alone and is never zero: word 1 gives -4. Runs that
            // overlap, such as 128 to 427 and 380 to 631, therefore agree on the shared words.
            words.push_back(-(r.address + i) * 3 - 1);
            expected[r.address + i] = words.back();
        }
        ZPTREC(lib, t, words, r.count, r.address, r.pin);
    }
    auto readBack = [&](Table& table, const char* when) {
        for (const auto& [address, value] : expected) {
            std::array<int32_t, 1> word{};
            ZGTREC(lib, table, word, 1, address, false);
            ASSERT_EQ(word[0], value) << when << " at " << address;
        }
    };
    // The table was opened with size 0, and reads are bounded by the file size plus 2000, so word
    // 20000 would be refused without this.
    permWord(t, perm::kFileSize) = 20001;
    readBack(t, "from the pool");
    // The dump leaves every buffer empty, so the second pass has to take the words from the file.
    ZBDUMP(lib, t, 1);
    for (const PoolBuffer& b : bufpol().buffers) EXPECT_EQ(b.currentRecord, -1);
    readBack(t, "after the dump");

    ZBDUMP(lib, t, 1);
    lib.handles.DOSCLS(iflWord(t, ifl::kHandle));
    startAfresh(lib);
    setMessageSink(lib, [this](int32_t unit, const std::string& l) { lines.push_back({unit, l}); });
    // The new table and the restarted library share nothing with the old ones but the file.
    Table reopened = openTable(p, 20001);
    readBack(reopened, "after a fresh open");

    // The byte image: word A little-endian at byte (record - 1) x 512 + (word - 1) x 4,
    // the file ending 508 bytes into the slot of the last record (158).
    const Bytes image = readFile(p);
    EXPECT_EQ(image.size(), 157u * 512u + 508u);
    for (const auto& [address, value] : expected) {
        ASSERT_EQ(fileWord(image, address), value) << address;
    }
    EXPECT_EQ(image[0], static_cast<uint8_t>(-4 & 0xFF));  // word 1 is -4: FC FF FF FF
    EXPECT_EQ(image[3], 0xFF);
    // The run from 1000 ends at 1004, and record 8 goes on to 1016.
    EXPECT_EQ(fileWord(image, 1005), 0);  // beyond what was written in record 8
}

}  // namespace
}  // namespace kavri::test
