// Statuses and messages of the store: argument errors that write nothing,
// errors met at a block, the level filter, the release of the file and the
// clearing of the tolerance on every return, and the fatal stops.
#include <vector>

#include "calendar_oracle.h"
#include "common/stop.h"
#include "dbstore/options.h"
#include "series_window.h"
#include "store_calls.h"

namespace kavri::test {
namespace {

// Checks what a caller sees when a store fails, stops early or only reports: the status, the
// message lines and the state left behind. Each test starts with an open, empty file and a cleared
// list of lines, so that messages from opening are not counted. The tests then store through the
// shared helpers and look at lines, at the file on disk or at values read back. expectReleased
// gathers the conditions that hold after a return, whether the store succeeded or not. Tests that
// change the message level or another option do so before the call it should affect.
class StoreStatus : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        open(t, "status");
        lines.clear();
    }
    // The file is released: unlocked, and every buffer written out.
    void expectReleased() {
        // The lock word is read from the open table, while the buffers belong to the library; a
        // store has to leave both settled before it returns.
        EXPECT_EQ(iflWord(t, ifl::kKlock), kUnlocked);
        for (int b = 1; b <= kBufferCount; ++b) {
            EXPECT_EQ(lib.BUFPOL.buffer(b).writeFlag, 0) << "buffer " << b;
        }
        // The tolerance is spent by the store that follows it, even if that store is refused.
        EXPECT_FALSE(lib.options.toleranceSet);
    }
    std::vector<std::string> since(std::size_t first) const {
        std::vector<std::string> out;
        for (std::size_t i = first; i < lines.size(); ++i) out.push_back(lines[i].text);
        return out;
    }
    Table t{};
};

TEST_F(StoreStatus, ArgumentErrorsWriteNothing) {
    // One good record comes first, so that a refused store has something it could damage.
    ASSERT_EQ(store(lib, t, "/A/B/C//1HOUR/F/", "01JAN1999", "0100", {1.0f}), 0);
    struct Case {
        std::string path;
        std::string date;
        std::string time;
        int nvals;
        int16_t jcomp;
        int16_t precision;
        int16_t status;
        std::string message;
    };
    // Each row spoils one argument of the store above and leaves the others valid, so the status
    // can be traced to that argument. The two compression texts differ only in the case of one
    // letter; it is the status, 51 or 52, that tells a bad scheme from a bad precision.
    const std::string p = "/A/B/C//1HOUR/F/";
    const std::vector<Case> cases = {
        {p, "01JAN1999", "0100", 0, 0, 0, 11, "NUMBER OF VALUES TO STORE IS LESS THAN 1"},
        {"/A/B/C//IR-DAY/F/", "01JAN1999", "0100", 1, 0, 0, 12, "NON-STANDARD TIME INTERVAL"},
        {p, "32JAN1999", "0100", 1, 0, 0, 15, "ILLEGAL STARTING DATE SPECIFIED"},
        {p, "1999", "0100", 1, 0, 0, 15, "ILLEGAL STARTING DATE SPECIFIED"},
        {p, "01JAN1999", "2401", 1, 0, 0, 15, "ILLEGAL STARTING TIME SPECIFIED"},
        {p, "01JAN1999", "1A00", 1, 0, 0, 15, "ILLEGAL STARTING TIME SPECIFIED"},
        {"A/B/C", "01JAN1999", "0100", 1, 0, 0, 24, "ILLEGAL PATHNAME OR PATHAME LENGTH"},
        {p, "01JAN1999", "0100", 1, 6, 0, 51, " *** ERROR:  ZSRTSX;  Illegal Data compression"},
        {p, "01JAN1999", "0100", 1, 2, 7, 52, " *** ERROR:  ZSRTSX;  Illegal Data Compression"},
        {p, "01JAN1999", "0100", 1, 3, -7, 52, " *** ERROR:  ZSRTSX;  Illegal Data Compression"},
    };
    // The size is taken after a flush, so that the comparison in the loop starts from what is
    // really on disk.
    flush(t);
    const int32_t size = FileWords(path("STATUS.RBX")).word(6);
    for (const Case& c : cases) {
        lines.clear();
        // The tolerance is set again before every case because each refused store has to clear it.
        ZSET(lib, "TOL", "", 2);
        StoreArgs a;
        a.jcomp = c.jcomp;
        a.precision = c.precision;
        // A count of 0 gives an empty vector, which is how the first case reaches status 11.
        const std::vector<float> values(static_cast<std::size_t>(c.nvals), 2.0f);
        EXPECT_EQ(store(lib, t, c.path, c.date, c.time, values, a), c.status) << c.message;
        EXPECT_EQ(countLines(c.message), 1) << c.message;
        expectReleased();
        const FileWords f(path("STATUS.RBX"));
        EXPECT_EQ(f.word(6), size) << c.message;
        EXPECT_EQ(f.word(2), 1) << c.message;
    }
    // The cases tried to store 2.0 at this same time, so reading 1.0 shows that no refused value
    // got through.
    EXPECT_EQ(readBack(lib, t, p, "01JAN1999", "0100", 1).values[0], 1.0f);

    // The date may have blanks around it; the precision matters only to
    // offset coding.
    StoreArgs digits;
    digits.jcomp = 4;
    digits.precision = 7;
    EXPECT_EQ(store(lib, t, p, "  02JAN1999  ", "0100", {3.0f}, digits), 0);
    EXPECT_EQ(readBack(lib, t, p, "02JAN1999", "0100", 1).values[0], 3.0f);
}

TEST_F(StoreStatus, FatalMessagesAreFilteredAtLevelZero) {
    EXPECT_EQ(store(lib, t, "A/B", "01JAN1999", "0100", {1.0f}), 24);
    EXPECT_EQ(texts(),
              (std::vector<std::string>{
                  "", " *****RBX*** ZSRTS:  FATAL ERROR  - ILLEGAL PATHNAME OR PATHAME LENGTH",
                  " Length:    3", " Pathname: A/B"}));
    lines.clear();
    ZSET(lib, "MLEV", "", 0);
    // Level 0 silences the text only: the caller still gets 24 and 11.
    EXPECT_EQ(store(lib, t, "A/B", "01JAN1999", "0100", {1.0f}), 24);
    EXPECT_EQ(store(lib, t, "/A/B/C//1HOUR/F/", "01JAN1999", "0100", {}), 11);
    EXPECT_TRUE(lines.empty());
}

TEST_F(StoreStatus, MessagesOfAStoreAtLevelsZeroFourAndFifteen) {
    const std::string p = "/A/B/C//1HOUR/F/";
    // 31 January 01:00 to 2 March 24:00: February lies inside the window.
    const std::vector<float> values = counting(24 + 28 * 24 + 48);
    ZSET(lib, "MLEV", "", 0);
    // This silent store creates the three blocks, which is why the next one reports version 2 for
    // each.
    EXPECT_EQ(store(lib, t, p, "31JAN1999", "0100", values), 0);
    EXPECT_TRUE(lines.empty());

    ZSET(lib, "MLEV", "", 4);
    EXPECT_EQ(store(lib, t, p, "31JAN1999", "0100", values), 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           " -----RBX---ZWRITE Unit  71; Vers.   2:/A/B/C/01JAN1999/1HOUR/F/",
                           " -----RBX---ZWRITE Unit  71; Vers.   2:/A/B/C/01FEB1999/1HOUR/F/",
                           " -----RBX---ZWRITE Unit  71; Vers.   2:/A/B/C/01MAR1999/1HOUR/F/"}));

    lines.clear();
    // This option replaces the long write message by a short one without unit and version. A
    // single value keeps the store inside January, so one line is expected.
    ZSET(lib, "80CO", "ON", 0);
    EXPECT_EQ(store(lib, t, p, "31JAN1999", "0100", {1.0f}), 0);
    EXPECT_EQ(texts(), (std::vector<std::string>{" --ZWRITE: /A/B/C/01JAN1999/1HOUR/F/"}));
    ZSET(lib, "80CO", "OFF", 0);

    lines.clear();
    ZSET(lib, "MLEV", "", 15);
    EXPECT_EQ(store(lib, t, p, "31JAN1999", "0100", values), 0);
    EXPECT_EQ(countLines("----- Enter ZSRTS for unit  71,  IPLAN:  0"), 1);
    // Only February qualifies: January and March are covered in part, and their remaining values
    // have to be kept.
    EXPECT_EQ(countLines("Bypass Read because time window spans entire block"), 1);
    EXPECT_EQ(countLines("----- Exit ZSRTS, Number of data values stored:   744   0"), 1);
    EXPECT_EQ(countLines("-----RBX---ZWRITE Unit"), 3);
    EXPECT_EQ(countLines("----- ENTERING ZMOVBK "), 0);  // every block is updated in place
    EXPECT_EQ(countLines("----RBX---Debug:  Enter ZUPRTS;  Unit:  71"), 3);

    // A refused store leaves through a different exit message, one that names the status instead
    // of the count.
    lines.clear();
    EXPECT_EQ(store(lib, t, "A/B", "01JAN1999", "0100", {1.0f}), 24);
    EXPECT_EQ(countLines("----- Exit ZSRTS, Error return; Status:  24"), 1);
}

TEST_F(StoreStatus, ReadOnlyFile) {
    ZCLOSE(lib, t);
    // Read access has to be set before the file is opened again, as it is the reopened file that
    // must refuse the store.
    ZSET(lib, "READ", "ON", 0);
    int32_t status = -1;
    ZOPEN(lib, t, path("status").string(), status);
    ASSERT_EQ(status, 0);
    lines.clear();
    EXPECT_EQ(store(lib, t, "/A/B/C//1HOUR/F/", "01JAN1999", "0100", {1.0f}), 30);
    EXPECT_EQ(texts(),
              (std::vector<std::string>{" -----RBX---ZSRTSX:  ERROR;  File has Read Access Only",
                                        " Pathname: /A/B/C//1HOUR/F/"}));
    expectReleased();
}

TEST_F(StoreStatus, ABlockDateThatCannotBeWrittenEndsTheStoreThere) {
    // Yearly values from 9990 to 10009: the century block 9900 is written,
    // the block 10000 has no date text.
    EXPECT_EQ(store(lib, t, "/A/B/C//1YEAR/F/", "31DEC9990", "2400", counting(20)), 15);
    EXPECT_EQ(countLines("UNABLE TO GENERATE BLOCK DATE"), 1);
    expectReleased();
    const FileWords f(path("STATUS.RBX"));
    const RecordInfo r = recordOf(f, "/A/B/C/01JAN9900/1YEAR/F/");
    ASSERT_EQ(r.ndata, 100);
    // The position before the first value, 9989, is filled as missing because the new block is
    // written whole.
    EXPECT_EQ(f.real(r.data + 89), -901.0f);
    EXPECT_EQ(f.real(r.data + 90), 1.0f);  // 9990 is position 91
    EXPECT_EQ(f.real(r.data + 99), 10.0f);
    EXPECT_EQ(checkFile(f).records.size(), 1u);
}

TEST_F(StoreStatus, ToleranceAppliesToOneStore) {
    const std::string p = "/A/B/C//1HOUR/F/";
    ASSERT_EQ(store(lib, t, p, "01JAN1999", "0100", {10.0f}), 0);
    ZSET(lib, "TOL", "", 2);
    // A tolerance of 2 means 0.006, and 10.004 differs from the stored 10.0 by only 0.004, so the
    // old value stays.
    ASSERT_EQ(store(lib, t, p, "01JAN1999", "0100", {10.004f}), 0);
    expectReleased();
    EXPECT_EQ(readBack(lib, t, p, "01JAN1999", "0100", 1).values[0], 10.0f);
    // The same store without a new tolerance now replaces the value, which proves that the setting
    // did not survive the first call.
    ASSERT_EQ(store(lib, t, p, "01JAN1999", "0100", {10.004f}), 0);
    EXPECT_EQ(readBack(lib, t, p, "01JAN1999", "0100", 1).values[0], 10.004f);
}

TEST_F(StoreStatus, ATableOfAnotherVersionStopsTheRun) {
    // The first word of the table is what the store checks, so changing it in memory is enough;
    // the file itself is not touched.
    t[0] = 5;
    bool stopped = false;
    try {
        store(lib, t, "/A/B/C//1HOUR/F/", "01JAN1999", "0100", {1.0f});
    } catch (const AbortRun&) {
        stopped = true;
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(countLines(" ZSRTSX, INCORRECT RBX VERSION (NOT 6):       5"), 1);
    EXPECT_EQ(countLines(" Error Code    1,  occuring in subroutine ZSRTSX"), 1);
}

TEST_F(StoreStatus, AStoredBlockOfAnotherPathnameIsADamagedFile) {
    const std::string p = "/A/B/C//1HOUR/F/";
    ASSERT_EQ(store(lib, t, p, "01JAN1999", "0100", {1.0f}), 0);
    // The file can be read without a flush here, since the preceding store has already written its
    // buffers out.
    const RecordInfo r = recordOf(FileWords(path("STATUS.RBX")), "/A/B/C/01JAN1999/1HOUR/F/");
    std::vector<int32_t> word = {0x422F582F};  // "/X/B" where "/A/B" was
    ZPTREC(lib, t, word, 1, r.info + 3, false);
    // The changed word is forced to disk before the next store, so the damage is in the file and
    // not just in a buffer.
    ZBDUMP(lib, t, 1);
    bool stopped = false;
    try {
        // Hour 2 falls in the same January block, so the store has to read the stored record and
        // compares its pathname with the one it asked for.
        store(lib, t, p, "01JAN1999", "0200", {2.0f});
    } catch (const AbortRun&) {
        stopped = true;
    }
    EXPECT_TRUE(stopped);
    EXPECT_EQ(countLines(" Pathname read: /X/B/C/01JAN1999/1HOUR/F/"), 1);
    EXPECT_EQ(countLines(" Error Code   11,  occuring in subroutine ZSRTSX"), 1);
}

TEST_F(StoreStatus, ConvenienceEntryChecksItsWindow) {
    std::vector<float> values(40000, 1.0f);
    const ZptdtsResult badInterval =
        ZPTDTS(lib, t, windowOfABCF(dayOf(1999, 1, 1), 60, dayOf(1999, 1, 3), 1440, 7, values));
    EXPECT_EQ(badInterval.ISTAT, 12);
    EXPECT_EQ(texts(),
              (std::vector<std::string>{" -----RBX---ZPTDTS;  ERROR:  Unrecognizable Time Interval",
                                        " Interval Specified:       7"}));

    // An end before the start is reported whatever the level.
    lines.clear();
    ZSET(lib, "MLEV", "", 0);
    const ZptdtsResult backwards =
        ZPTDTS(lib, t, windowOfABCF(dayOf(1999, 1, 3), 60, dayOf(1999, 1, 2), 0, 60, values));
    EXPECT_EQ(backwards.ISTAT, 15);
    EXPECT_EQ(backwards.NVALS, 0);
    EXPECT_EQ(texts(),
              (std::vector<std::string>{" -----RBX---ZPTDTS;  ERROR:  Illegal Time Window Given",
                                        " Number of Values:     -24",
                                        " Starting Date: 03JAN1999,  Time: 0100     36162",
                                        " Ending Date: 01JAN1999,  Time: 2400     36160"}));

    // More values than a store can count.
    const ZptdtsResult tooMany =
        ZPTDTS(lib, t, windowOfABCF(dayOf(1999, 1, 1), 60, dayOf(1999, 3, 1), 60, 2, values));
    // 59 days of 720 two-minute steps plus the first value make 42481, beyond the 32767 that a
    // 16-bit count can hold.
    EXPECT_EQ(tooMany.ISTAT, 15);
    EXPECT_EQ(checkFile(FileWords(path("STATUS.RBX"))).records.size(), 0u);
}

}  // namespace
}  // namespace kavri::test
