// The store on real files, read back through the reader and from the disk:
// which blocks a series goes to, at which positions, with which offset, and
// how a second run merges into a stored block.
#include <vector>

#include "calendar_oracle.h"
#include "dbstore/options.h"
#include "series_window.h"
#include "store_calls.h"

namespace kavri::test {
namespace {

// What a position holds when no value was stored there, and what a caller passes for a gap.
constexpr float kMissing = -901.0f;

class StoreExamples : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        open(t, "series");
    }
    // Checks the structure of the whole file, not just the records a test wrote; each problem
    // found is a failure of its own.
    void expectSound() {
        flush(t);
        const FileCheck check = checkFile(FileWords(path("SERIES.RBX")));
        for (const std::string& p : check.problems) ADD_FAILURE() << p;
    }
    // Flushes first, because the words are read from the disk and not from the library. Record
    // addresses taken from one snapshot should be used with that same snapshot.
    FileWords disk() {
        flush(t);
        return FileWords(path("SERIES.RBX"));
    }
    Table t{};
};

// Times are minutes of the day, with 1440 for 24:00, so the window from 01:00 on 1 January to
// 24:00 on 3 January holds 3 x 24 = 72 hours. The block still gets all 31 x 24 = 744 positions,
// the unused ones filled with the missing value.
TEST_F(StoreExamples, SeventyTwoHourlyValuesFillOneJanuaryBlock) {
    const std::vector<float> values = counting(72);
    const ZptdtsResult stored =
        ZPTDTS(lib, t, windowOfABCF(dayOf(1999, 1, 1), 60, dayOf(1999, 1, 3), 1440, 60, values));
    EXPECT_EQ(stored.ISTAT, 0);
    EXPECT_EQ(stored.NVALS, 72);

    const FileWords f = disk();
    const FileCheck check = checkFile(f);
    ASSERT_EQ(check.records.size(), 1u);
    const RecordInfo& r = check.records[0];
    EXPECT_EQ(r.path, "/A/B/C/01JAN1999/1HOUR/F/");
    EXPECT_EQ(r.ndata, 744);
    EXPECT_EQ(r.logical, 744);
    for (int k = 1; k <= 744; ++k) {
        // Position k lies at data + k - 1. The assertion ends the test at the first wrong word,
        // which spares hundreds of equal failures.
        ASSERT_EQ(f.real(r.data + k - 1), k <= 72 ? static_cast<float>(k) : kMissing) << k;
    }

    // The whole block through the reader, from its first position.
    const RegularSeries s = readBack(lib, t, "/A/B/C/XXX/1HOUR/F/", "1 JAN 1999", "0100", 744);
    EXPECT_EQ(s.values[0], 1.0f);
    EXPECT_EQ(s.values[71], 72.0f);
    EXPECT_EQ(s.values[72], kMissing);
    EXPECT_EQ(s.days[0], dayOf(1999, 1, 1));
    EXPECT_EQ(s.minutes[0], 60);
    EXPECT_EQ(s.days[743], dayOf(1999, 1, 31));
    EXPECT_EQ(s.minutes[743], 1440);
    // Units and type come back padded with blanks to 8 characters.
    EXPECT_EQ(s.units, "IN      ");
    EXPECT_EQ(s.type, "PER-CUM ");
    EXPECT_EQ(s.offset, 0);
    EXPECT_EQ(s.blocksFound, 1);
    expectSound();
}

// 31 January has 24 of the 72 hours, which take positions 721 to 744, and the other 48 open the
// February block of 28 x 24 = 672. The words on both sides of each run are checked, as a shift by
// one position would show there first.
TEST_F(StoreExamples, ARunOverTheEndOfJanuaryIsSplit) {
    const ZptdtsResult stored = ZPTDTS(
        lib, t, windowOfABCF(dayOf(1999, 1, 31), 60, dayOf(1999, 2, 2), 1440, 60, counting(72)));
    EXPECT_EQ(stored.ISTAT, 0);
    EXPECT_EQ(stored.NVALS, 72);
    const FileWords f = disk();
    const RecordInfo jan = recordOf(f, "/A/B/C/01JAN1999/1HOUR/F/");
    const RecordInfo feb = recordOf(f, "/A/B/C/01FEB1999/1HOUR/F/");
    EXPECT_EQ(jan.ndata, 744);
    EXPECT_EQ(feb.ndata, 672);
    EXPECT_EQ(f.real(jan.data + 719), kMissing);  // 30 January 24:00
    EXPECT_EQ(f.real(jan.data + 720), 1.0f);      // 31 January 01:00
    EXPECT_EQ(f.real(jan.data + 743), 24.0f);
    EXPECT_EQ(f.real(feb.data), 25.0f);
    EXPECT_EQ(f.real(feb.data + 47), 72.0f);
    EXPECT_EQ(f.real(feb.data + 48), kMissing);
    const RegularSeries s = readBack(lib, t, "/A/B/C//1HOUR/F/", "31JAN1999", "0100", 72);
    EXPECT_EQ(s.values, counting(72));
    EXPECT_EQ(s.blocksFound, 2);
    expectSound();
}

// 10:15 lies in the hour that ends at 11:00, so the value goes to the position of 11:00 and the 15
// minutes past 10:00 are kept once for the block, in the first header word. The reader hands back
// the standard time, 11 x 60 = 660, and the offset apart from it.
TEST_F(StoreExamples, AStartBetweenStandardTimesKeepsItsOffset) {
    EXPECT_EQ(store(lib, t, "/A/B/C//1HOUR/F/", "05MAR1999", "1015", {1.0f, 2.0f, 3.0f}), 0);
    const FileWords f = disk();
    const RecordInfo r = recordOf(f, "/A/B/C/01MAR1999/1HOUR/F/");
    EXPECT_EQ(f.word(r.ihead), 15);
    // 5 March 11:00 is position 4 x 24 + 11.
    EXPECT_EQ(f.real(r.data + 105), kMissing);
    EXPECT_EQ(f.real(r.data + 106), 1.0f);
    EXPECT_EQ(f.real(r.data + 108), 3.0f);
    const RegularSeries s = readBack(lib, t, "/A/B/C//1HOUR/F/", "05MAR1999", "1015", 3);
    EXPECT_EQ(s.values, (std::vector<float>{1.0f, 2.0f, 3.0f}));
    EXPECT_EQ(s.offset, 15);
    EXPECT_EQ(s.minutes[0], 660);
}

// Positions 1 to 10 hold 1 to 10, and the second run starts at position 9. Plan 0 writes
// everything, so its gap wipes out the stored 10. Plan 1 fills only positions that are missing: 9
// and 10 stay, 11 and 12 take 300 and 400. Plan 4 skips gaps in the new values, so 10 survives
// between 100 and 300.
TEST_F(StoreExamples, ASecondRunMergesByItsPlan) {
    struct Case {
        int16_t iplan;
        std::vector<float> second;    // from 1 January 09:00
        std::vector<float> expected;  // positions 8..13
    };
    const std::vector<Case> cases = {
        {0, {100.0f, kMissing, 300.0f, 400.0f}, {8.0f, 100.0f, kMissing, 300.0f, 400.0f, kMissing}},
        {1, {100.0f, 200.0f, 300.0f, 400.0f}, {8.0f, 9.0f, 10.0f, 300.0f, 400.0f, kMissing}},
        {4,
         {100.0f, kMissing, 300.0f, kMissing},
         {8.0f, 100.0f, 10.0f, 300.0f, kMissing, kMissing}},
    };
    for (const Case& c : cases) {
        const std::string path = "/A/B/PLAN" + std::to_string(c.iplan) + "//1HOUR/F/";
        ASSERT_EQ(store(lib, t, path, "01JAN1999", "0100", counting(10)), 0);
        StoreArgs a;
        a.iplan = c.iplan;
        ASSERT_EQ(store(lib, t, path, "01JAN1999", "0900", c.second, a), 0);
        const RegularSeries s = readBack(lib, t, path, "01JAN1999", "0800", 6);
        EXPECT_EQ(s.values, c.expected) << "IPLAN " << c.iplan;
        // A merge rewrites the stored block, so the hours before the second run are checked as
        // well.
        const RegularSeries before = readBack(lib, t, path, "01JAN1999", "0100", 7);
        EXPECT_EQ(before.values, counting(7)) << "IPLAN " << c.iplan;
    }
    expectSound();
}

// Daily values lie in blocks of a year. 31 December 1999 at 24:00 is position 365, the last of its
// block, and the next day is the first of a leap year's 366.
TEST_F(StoreExamples, TwoDailyValuesOverTheYearEnd) {
    EXPECT_EQ(store(lib, t, "/A/B/C//1DAY/F/", "31DEC1999", "2400", {1.0f, 2.0f}), 0);
    const FileWords f = disk();
    const RecordInfo y1999 = recordOf(f, "/A/B/C/01JAN1999/1DAY/F/");
    const RecordInfo y2000 = recordOf(f, "/A/B/C/01JAN2000/1DAY/F/");
    EXPECT_EQ(y1999.ndata, 365);
    EXPECT_EQ(y2000.ndata, 366);
    EXPECT_EQ(f.real(y1999.data + 363), kMissing);
    EXPECT_EQ(f.real(y1999.data + 364), 1.0f);
    EXPECT_EQ(f.real(y2000.data), 2.0f);
    EXPECT_EQ(f.real(y2000.data + 1), kMissing);
    // 0000 of 1 January is the same time as 2400 of 31 December.
    const RegularSeries s = readBack(lib, t, "/A/B/C//1DAY/F/", "01JAN2000", "0000", 2);
    EXPECT_EQ(s.values, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(s.days[0], dayOf(1999, 12, 31));
    expectSound();
}

// A week ends on Saturday at 24:00, and a block holds the weeks that end in its decade. From 31
// December 1989 to 26 December 1999 are 3647 days, or 521 weeks. The week that ends on 1 January
// 2000 begins in 1999 but is the first of the block of 2000.
TEST_F(StoreExamples, WeeklyBlocksBeginOnTheirSunday) {
    // Saturdays 6 and 13 January 1990 and 1 January 2000, at 24:00.
    EXPECT_EQ(store(lib, t, "/A/B/C//1WEEK/F/", "06JAN1990", "2400", {1.0f, 2.0f}), 0);
    EXPECT_EQ(store(lib, t, "/A/B/C//1WEEK/F/", "01JAN2000", "2400", {3.0f}), 0);
    const FileWords f = disk();
    const RecordInfo d1990 = recordOf(f, "/A/B/C/01JAN1990/1WEEK/F/");
    const RecordInfo d2000 = recordOf(f, "/A/B/C/01JAN2000/1WEEK/F/");
    // Sunday 31 December 1989 to Sunday 26 December 1999.
    EXPECT_EQ(d1990.ndata, (dayOf(1999, 12, 26) - dayOf(1989, 12, 31)) / 7);
    EXPECT_EQ(f.real(d1990.data), 1.0f);
    EXPECT_EQ(f.real(d1990.data + 1), 2.0f);
    EXPECT_EQ(f.real(d2000.data), 3.0f);
    // Saturday 25 December 1999 is the last position of the 1990 block.
    const RegularSeries s = readBack(lib, t, "/A/B/C//1WEEK/F/", "25DEC1999", "2400", 2);
    EXPECT_EQ(s.values, (std::vector<float>{kMissing, 3.0f}));
    EXPECT_EQ(s.days[1], dayOf(2000, 1, 1));
    expectSound();
}

// 1HOURLY is handled as an hourly interval but stays in the pathname as written. An interval the
// regular store does not take gives status 12, and a pathname it cannot use gives 24.
TEST_F(StoreExamples, IntervalNamesAndPathnameLengths) {
    EXPECT_EQ(store(lib, t, "/A/B/C//1HOURLY/F/", "01JAN1999", "0100", {5.0f}), 0);
    EXPECT_EQ(recordOf(disk(), "/A/B/C/01JAN1999/1HOURLY/F/").ndata, 744);
    const RegularSeries s = readBack(lib, t, "/A/B/C//1HOURLY/F/", "01JAN1999", "0100", 1);
    EXPECT_EQ(s.values[0], 5.0f);

    EXPECT_EQ(store(lib, t, "/A/B/C//IR-DAY/F/", "01JAN1999", "0100", {5.0f}), 12);
    EXPECT_EQ(store(lib, t, "/A/B/C//7HOUR/F/", "01JAN1999", "0100", {5.0f}), 12);
    // The pathname of a block adds a 9-character date: 7 slashes, 32 + 27
    // characters of A and B and 1HOUR make exactly 80.
    const std::string fits = "/" + std::string(32, 'A') + "/" + std::string(27, 'B') + "///1HOUR//";
    EXPECT_EQ(store(lib, t, fits, "01JAN1999", "0100", {5.0f}), 0);
    const std::string block =
        "/" + std::string(32, 'A') + "/" + std::string(27, 'B') + "//01JAN1999/1HOUR//";
    ASSERT_EQ(block.size(), 80u);
    EXPECT_EQ(recordOf(disk(), block).ndata, 744);
    // One more character in B makes the block's pathname 81 long, though the pathname as given has
    // only 72.
    const std::string tooLong =
        "/" + std::string(32, 'A') + "/" + std::string(28, 'B') + "///1HOUR//";
    EXPECT_EQ(store(lib, t, tooLong, "01JAN1999", "0100", {5.0f}), 24);
    // Here the total is well under 80, so it is the single part of 33 characters that is refused;
    // 32 was accepted above.
    const std::string part33 = "/A/" + std::string(33, 'B') + "/C//1HOUR/F/";
    EXPECT_EQ(store(lib, t, part33, "01JAN1999", "0100", {5.0f}), 24);
    // The block's date would replace this long part, so the pathname is judged as it was given.
    const std::string chars81 = "/A/B/C/" + std::string(65, 'D') + "/1HOUR/F/";
    ASSERT_EQ(chars81.size(), 81u);
    EXPECT_EQ(store(lib, t, chars81, "01JAN1999", "0100", {5.0f}), 24);
    EXPECT_EQ(store(lib, t, "/", "01JAN1999", "0100", {5.0f}), 24);
    EXPECT_EQ(store(lib, t, "/A/B/C/D/1HOUR/", "01JAN1999", "0100", {5.0f}), 24);
    // The refused stores must not have left anything half written.
    expectSound();
}

}  // namespace
}  // namespace kavri::test
