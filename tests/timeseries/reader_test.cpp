// The reader: its statuses, the standard times it gives for calendar
// intervals, any D part, and what it takes from the first block it finds.
#include <vector>

#include "calendar_oracle.h"
#include "store_calls.h"

namespace kavri::test {
namespace {

// Reads windows given by a start date, a time and a count, and compares the status, values, times
// and header that come back. The fixture opens the file and then clears the captured lines, so
// messages from opening it are not counted; the tests then store what they need before reading. A
// position never stored comes back as this number, still with its standard time.
constexpr float M = -901.0f;

class Reader : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        open(t, "reader");
        lines.clear();
    }
    Table t{};
};

TEST_F(Reader, StatusesAsTheStoreGivesThem) {
    // The status alone does not tell the cases apart: a bad date and a bad time both give 15, so
    // the message is compared too.
    struct Case {
        std::string path;
        std::string date;
        std::string time;
        int16_t n;
        int16_t status;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"/A/B", "01JAN1999", "0100", 1, 24,
         " *****RBX*** READTS:  FATAL ERROR  - ILLEGAL PATHNAME"},
        {"/A/B/C//IR-DAY/F/", "01JAN1999", "0100", 1, 12, "NON-STANDARD TIME INTERVAL"},
        {"/A/B/C//1HOUR/F/", "01JAN1999", "0100", 0, 11, "NUMBER OF VALUES TO READ IS LESS THAN 1"},
        {"/A/B/C//1HOUR/F/", "01XYZ1999", "0100", 1, 15, "ILLEGAL STARTING DATE SPECIFIED"},
        {"/A/B/C//1HOUR/F/", "01JAN1999", "2500", 1, 15, "ILLEGAL STARTING TIME SPECIFIED"},
    };
    for (const Case& c : cases) {
        // Cleared for each case, so a count of 1 means that this very read reported its error, and
        // did so once.
        lines.clear();
        const RegularSeries s = readBack(lib, t, c.path, c.date, c.time, c.n, c.status);
        EXPECT_TRUE(s.values.empty()) << c.message;
        EXPECT_EQ(countLines(c.message), 1) << c.message;
    }
    // Nothing stored in the window: every value missing, times still given.
    const RegularSeries s = readBack(lib, t, "/A/B/C//1HOUR/F/", "01JAN1999", "2300", 3, 4);
    EXPECT_EQ(s.values, (std::vector<float>{M, M, M}));
    EXPECT_EQ(s.days,
              (std::vector<int32_t>{dayOf(1999, 1, 1), dayOf(1999, 1, 1), dayOf(1999, 1, 2)}));
    // 23:00 is minute 1380. The next hour is minute 1440 of the same day, not 0 of the following
    // one, and the third is minute 60 of 2 January.
    EXPECT_EQ(s.minutes, (std::vector<int16_t>{1380, 1440, 60}));
    EXPECT_EQ(s.blocksFound, 0);
}

TEST_F(Reader, CalendarIntervalsStandAtTheEndsOfMonthsAndYears) {
    ASSERT_EQ(store(lib, t, "/A/B/C//1MON/F/", "31JAN1990", "2400", {1.0f, 2.0f, 3.0f}), 0);
    // Any time of January stands for its end.
    RegularSeries s = readBack(lib, t, "/A/B/C/ANY/1MON/F/", "15JAN1990", "1200", 4);
    EXPECT_EQ(s.values, (std::vector<float>{1.0f, 2.0f, 3.0f, M}));
    EXPECT_EQ(s.days, (std::vector<int32_t>{dayOf(1990, 1, 31), dayOf(1990, 2, 28),
                                            dayOf(1990, 3, 31), dayOf(1990, 4, 30)}));
    EXPECT_EQ(s.minutes, (std::vector<int16_t>{1440, 1440, 1440, 1440}));
    const RecordInfo decade = recordOf(FileWords(path("READER.RBX")), "/A/B/C/01JAN1990/1MON/F/");
    // A monthly block spans ten years, 10 * 12 = 120 words, though only three values were stored.
    EXPECT_EQ(decade.ndata, 120);

    ASSERT_EQ(store(lib, t, "/A/B/C//1YEAR/F/", "31DEC1999", "2400", {7.0f, 8.0f}), 0);
    // Any time of the year stands for its end, so this start finds the value stored at 31 December
    // 24:00.
    s = readBack(lib, t, "/A/B/C//1YEAR/F/", "30DEC1999", "0100", 2);
    EXPECT_EQ(s.values, (std::vector<float>{7.0f, 8.0f}));
    EXPECT_EQ(s.days, (std::vector<int32_t>{dayOf(1999, 12, 31), dayOf(2000, 12, 31)}));
    // The years 1999 and 2000 lie on either side of a block boundary, so two values take two
    // blocks.
    EXPECT_EQ(s.blocksFound, 2);
}

TEST_F(Reader, HeaderOfTheFirstBlockFound) {
    StoreArgs feb;
    feb.units = "CFS";
    feb.type = "INST-VAL";
    ASSERT_EQ(store(lib, t, "/A/B/C//1HOUR/F/", "01FEB1999", "0100", {2.0f}, feb), 0);
    // The window starts in January, which has no block yet: its value is missing, and the units
    // and type come from the February block.
    RegularSeries s = readBack(lib, t, "/A/B/C//1HOUR/F/", "31JAN1999", "2400", 2);
    EXPECT_EQ(s.values, (std::vector<float>{M, 2.0f}));
    EXPECT_EQ(s.units, "CFS     ");
    EXPECT_EQ(s.type, "INST-VAL");
    EXPECT_EQ(s.blocksFound, 1);
    // 23:45 belongs to the hour ending at 24:00, 45 minutes after 23:00. January now has the first
    // block found, so its units and offset are returned instead of February's, while the time
    // stays the standard 1440.
    ASSERT_EQ(store(lib, t, "/A/B/C//1HOUR/F/", "31JAN1999", "2345", {1.0f}), 0);
    s = readBack(lib, t, "/A/B/C//1HOUR/F/", "31JAN1999", "2345", 2);
    EXPECT_EQ(s.values, (std::vector<float>{1.0f, 2.0f}));
    EXPECT_EQ(s.units, "IN      ");
    EXPECT_EQ(s.offset, 45);
    EXPECT_EQ(s.minutes[0], 1440);
}

}  // namespace
}  // namespace kavri::test
