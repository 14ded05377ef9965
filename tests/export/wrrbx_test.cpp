// The database write: the pathname each ZW card gives (parts kept from write
// to write, B afresh), the times of the values, the values themselves as
// stored, a rewrite of the same series, and files the library refuses.
#include "export/wrrbx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/stop.h"
#include "common/text.h"
#include "export_run.h"
#include "stored_series.h"

namespace kavri::test {
namespace {

// n values that differ from each other and from their neighbours' order.
std::vector<float> hyetograph(int n, float scale) {
    // With k * 7 % 11 the main term runs 0, 7, 3, 10, 6 and so on, so values stored out of place
    // show up. It repeats after 11 steps, and the small term in k keeps the repeats apart: at k =
    // 0 and k = 11 the values differ by 0.143.
    std::vector<float> v;
    for (int k = 0; k < n; ++k) v.push_back(scale * static_cast<float>((k * 7) % 11) + 0.013f * k);
    return v;
}

struct Write {
    std::string columns;  // the ZW card from column 3
    std::string name;     // the basin name
    // Minutes between values. The table test derives the number of values from it, so that each
    // write covers 4320 minutes.
    float tint;
};

struct Expected {
    std::string block;  // pathname of the (first) block
    std::string date;   // date and time of the first value
    std::string time;
    int year;
    unsigned month;
    unsigned day;
    // Counted from midnight at the beginning of the start day. A value is timed at the end of its
    // interval, so this equals the interval in the cases below.
    int minutes;  // of the first value
    int interval;
    int count;
};

struct Case {
    std::string what;
    std::vector<Write> writes;
    std::vector<Expected> stored;  // one per write
    // Records in the file after all the writes of the case. It can exceed the number of writes,
    // because one series may lie in several blocks: 144 half-hour values fill three daily blocks
    // of 48.
    int records;
};

class Wrrbx : public ExportRun {};

TEST_F(Wrrbx, PathnamesAndTimesOfSuccessiveWrites) {
    const std::vector<Case> cases = {
        {"no keyword: all defaults, B from the basin name",
         {{"", "   DFLT ", 360.0f}},
         {{"//DFLT/PRECIP-INC/01JAN1999/6HOUR//", "01JAN1999", "0600", 1999, 1, 1, 360, 360, 12}},
         1},
        {"A kept for the next basin; B from the card, or the name when B is empty",
         {{"A=RIVER", "   ONE  ", 360.0f},
          {"B=GAGE1", "   TWO  ", 360.0f},
          {"F=RUN 2, B=", "  THREE ", 360.0f}},
         {{"/RIVER/ONE/PRECIP-INC/01JAN1999/6HOUR//", "01JAN1999", "0600", 1999, 1, 1, 360, 360,
           12},
          {"/RIVER/GAGE1/PRECIP-INC/01JAN1999/6HOUR//", "01JAN1999", "0600", 1999, 1, 1, 360, 360,
           12},
          {"/RIVER/THREE/PRECIP-INC/01JAN1999/6HOUR/RUN 2/", "01JAN1999", "0600", 1999, 1, 1, 360,
           360, 12}},
         3},
        {"a start date with a leading blank and blanks inside, kept for the next basin; hourly",
         {{"D= 15 MAR 1990", "   ONE  ", 60.0f}, {"C=RAIN", "   TWO  ", 360.0f}},
         {{"//ONE/PRECIP-INC/01MAR1990/1HOUR//", "15MAR1990", "0100", 1990, 3, 15, 60, 60, 72},
          {"//TWO/RAIN/01MAR1990/6HOUR//", "15MAR1990", "0600", 1990, 3, 15, 360, 360, 12}},
         2},
        {"parts longer than their fields are cut; E is not used",
         {{"A=ABCDEFGHIJKLMNOPQRST,C=PRECIPITATION,E=1DAY,F=ABCDEFGHIJKLMNOPQRSTUVWXYZ", "  LONG  ",
           360.0f}},
         {{"/ABCDEFGHIJKLMNOP/LONG/PRECIPITATIO/01JAN1999/6HOUR/ABCDEFGHIJKLMNOPQRSTUVWX/",
           "01JAN1999", "0600", 1999, 1, 1, 360, 360, 12}},
         1},
        {"half-hour values from the last day of a month lie in three daily blocks",
         {{"D=31JAN1999", "  SPLIT ", 30.0f}},
         {{"//SPLIT/PRECIP-INC/31JAN1999/30MIN//", "31JAN1999", "0030", 1999, 1, 31, 30, 30, 144}},
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs a new run, since parts of the pathname carry over between writes, and no
        // file from the case before, since old records would change the record count and could
        // raise the versions above 1.
        startRun();
        std::filesystem::remove(databaseFile());
        std::vector<std::vector<float>> written;
        for (std::size_t i = 0; i < c.writes.size(); ++i) {
            const Write& w = c.writes[i];
            // Adding 0.5 before the cast rounds to the nearest whole count: 360 minutes give 12
            // values, 60 give 72 and 30 give 144.
            written.push_back(hyetograph(static_cast<int>(4320.0f / w.tint + 0.5f),
                                         0.1f * static_cast<float>(i + 1)));
            write(w.columns, w.name, w.tint, written.back());
        }
        // Closed before the check, so that the reader opens the file as the finished run leaves
        // it.
        closeDatabase();

        StoredFile file(databaseFile());
        EXPECT_EQ(file.records(), c.records);
        // The writes are checked only after all of them are done, which also shows that a later
        // write leaves the earlier series intact. Entry i of stored belongs to entry i of written.
        for (std::size_t i = 0; i < c.stored.size(); ++i) {
            const Expected& e = c.stored[i];
            SCOPED_TRACE(e.block);
            EXPECT_TRUE(file.holds(e.block));
            const StoredSeries s =
                file.read(e.block, e.date, e.time, static_cast<int16_t>(e.count));
            // A failed read ends the whole test here, the remaining cases included.
            ASSERT_EQ(s.status, 0);
            EXPECT_EQ(s.series.values, written[i]);  // stored as given, nothing scaled
            std::vector<int32_t> days;
            std::vector<int16_t> minutes;
            const int32_t first = dayOf(e.year, e.month, e.day);
            for (int k = 0; k < e.count; ++k) {
                // Taking 1 off before the division and adding it back after makes midnight minute
                // 1440 of the day that ends, not minute 0 of the next. With 6-hour steps, k = 3
                // gives 1439, so the start day and minute 1440; k = 4 gives 1799, so the next day
                // and minute 360.
                const int at = e.minutes + k * e.interval - 1;  // minutes after the start day
                days.push_back(first + at / 1440);
                minutes.push_back(static_cast<int16_t>(at % 1440 + 1));
            }
            EXPECT_EQ(s.series.days, days);
            EXPECT_EQ(s.series.minutes, minutes);
            EXPECT_EQ(s.series.offset, 0);
            EXPECT_EQ(s.series.units, "INCHES  ");
            EXPECT_EQ(s.series.type, "PER-CUM ");
            EXPECT_EQ(s.program, "KAVR  ");
            EXPECT_EQ(s.version, 1);
        }
    }
}

TEST_F(Wrrbx, SameSeriesAgainReplacesTheValuesAndRaisesTheVersion) {
    const std::string path = "/RIVER/GO/PRECIP-INC/01JAN1999/6HOUR//";
    const std::vector<float> first = hyetograph(12, 1.0f);
    // The other scale makes the second set differ from the first, so values left over from the
    // first write cannot pass for the rewrite.
    const std::vector<float> second = hyetograph(12, 2.5f);
    write("A=RIVER", "   GO   ", 360.0f, first);
    write("", "   GO   ", 360.0f, second);  // a GO pass: A kept, same pathname
    closeDatabase();
    std::vector<std::string> lines = report();
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), " -----RBX---ZWRITE Unit  71; Vers.   2:" + path),
        1);
    {
        // The inner scope matters: the reader's destructor closes the file before the next run
        // opens it for writing.
        StoredFile file(databaseFile());
        EXPECT_EQ(file.records(), 1);
        const StoredSeries s = file.read(path, "01JAN1999", "0600", 12);
        EXPECT_EQ(s.series.values, second);
        EXPECT_EQ(s.version, 2);
    }

    // The next run opens the file it finds and starts from the default parts.
    startRun();
    const std::vector<float> third = hyetograph(12, 4.0f);
    // No A is given, and the A=RIVER of the run before must not return, so this goes to a second
    // pathname at version 1.
    write("", "   GO   ", 360.0f, first);
    // The version is kept in the file and not in the run: two writes came before, so this one is
    // reported as version 3.
    write("A=RIVER", "   GO   ", 360.0f, third);
    closeDatabase();
    lines = report();
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], "-----RBX---ZOPEN:  Existing File Opened,  File: " + databaseFile());
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(),
                   " -----RBX---ZWRITE Unit  71; Vers.   1://GO/PRECIP-INC/01JAN1999/6HOUR//"),
        1);
    EXPECT_EQ(
        std::count(lines.begin(), lines.end(), " -----RBX---ZWRITE Unit  71; Vers.   3:" + path),
        1);
    StoredFile file(databaseFile());
    // Four writes over two runs leave two records, because a rewrite under the same pathname
    // replaces its record.
    EXPECT_EQ(file.records(), 2);
    EXPECT_EQ(file.read(path, "01JAN1999", "0600", 12).series.values, third);
    EXPECT_EQ(file.read("//GO/PRECIP-INC/01JAN1999/6HOUR//", "01JAN1999", "0600", 12).series.values,
              first);
}

TEST_F(Wrrbx, FileOpenedOnceAndClosedAtTheEnd) {
    write("", "   ONE  ", 360.0f, hyetograph(12, 1.0f));
    write("", "   TWO  ", 360.0f, hyetograph(12, 1.0f));
    // The first write opens the file and it stays open between basins; only closeDatabase clears
    // the flag.
    EXPECT_TRUE(ctx().dbfile.DBOPEN);
    closeDatabase();
    EXPECT_FALSE(ctx().dbfile.DBOPEN);
    const std::vector<std::string> lines = report();
    // Two writes but one opening line: the second write must use the file already open.
    const auto opened = std::count_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("-----RBX---ZOPEN:  New File Opened");
    });
    EXPECT_EQ(opened, 1);
    // Two 6-hour records of 34-character pathnames (9 words): each adds
    // 28 + 9 words of information block, 5 of header and 124 of data (the
    // 6-hour positions of January) to the new file's 2668 words:
    // (3000 - 1) x 128/127 x 4 / 1000 = 12.09 kilobytes.
    const auto closed = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.starts_with("-----RBX---ZCLOSE Unit:  71,");
    });
    ASSERT_NE(closed, lines.end());
    // The closing summary is the last thing in the report, its first line and four more. The exact
    // count also keeps the indexes 2 to 4 below within the report.
    ASSERT_EQ(lines.end() - closed, 5);
    EXPECT_EQ(closed[2], "Number of Records:      2");
    EXPECT_EQ(closed[3], "File Size:     12.1 Kbytes");
    EXPECT_EQ(closed[4], "Percent Inactive:   0.0");
}

TEST_F(Wrrbx, RefusedFileIsLeftAsItIsAndTheRunStops) {
    struct Refusal {
        std::string what;
        std::string name;     // RBXFILE
        std::string shown;    // as the library names it
        std::string content;  // of an existing file; empty: none
        std::string reason;   // the library's line, before the name
        std::string status;   // ZOPEN's status as the last line shows it
    };
    const std::vector<Refusal> cases = {
        {"not a database file", "storms.rbx", "STORMS.RBX", "NOT A DATABASE FILE\n",
         " -----RBX*** ZOPEN:  Error - File is not an RBX File: ", "   -4"},
        {"cannot be created (no such directory)", "missing/storms.rbx", "missing/STORMS.RBX", "",
         " -----RBX*** ZOPEN:  Error - Unable to Open File: ", "    3"},
    };
    for (const Refusal& c : cases) {
        SCOPED_TRACE(c.what);
        startRun();
        // The library puts the file name in upper case but leaves the directory as given:
        // missing/storms.rbx becomes missing/STORMS.RBX. The test therefore places and looks for
        // the file under the shown name, while the run is given the other.
        const std::string shown = file(c.shown);
        ctx().dbfile.DBNAME = fixedText(file(c.name), ctx().dbfile.DBNAME.size());
        // An empty content means that no file is made beforehand; that case fails because its
        // directory does not exist.
        if (!c.content.empty()) std::ofstream(shown, std::ios::binary) << c.content;

        // The refusal comes out of the first write as AbortRun, since that is where the file is
        // opened. The flag must still be false afterwards, so that nothing later takes the file
        // for an open one.
        EXPECT_THROW(write("A=RIVER", "   ONE  ", 360.0f, hyetograph(12, 1.0f)), AbortRun);
        EXPECT_FALSE(ctx().dbfile.DBOPEN);

        if (c.content.empty()) {
            EXPECT_FALSE(std::filesystem::exists(shown));
        } else {
            // The comparison is byte for byte: a refused file may belong to someone else, so not
            // even a header may be written to it.
            std::ifstream in(shown, std::ios::binary);
            EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), c.content);
        }
        const std::vector<std::string> lines = report();
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.reason + shown), 1);
        // The program's own message must close the report, after the library's line with the
        // reason. The status is right-aligned in five columns, hence the blanks in the expected
        // texts.
        EXPECT_EQ(lines.back(), " *** DATABASE FILE " + shown + " CANNOT BE USED (ZOPEN STATUS" +
                                    c.status + "); THE RUN ENDS");
    }
}

}  // namespace
}  // namespace kavri::test
