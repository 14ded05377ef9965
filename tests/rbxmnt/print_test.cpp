// rbxmnt print: the values of a regular series with their dates and times,
// as lines or as CSV, from files written by the library.
#include "rbxmnt_fixture.h"

namespace kavri::test {
namespace {

constexpr float kMissing = -901.0f;

class PrintTest : public RbxmntTest {};

// Three hourly values from 31 January 23:00 lie in two blocks; the second
// stands at 24:00, which ISO 8601 writes as 00:00 of the next day.
TEST_F(PrintTest, ValuesAcrossBlocksAsLinesAndAsCsv) {
    writeSeries("P.RBX",
                {series("/A/B/C//1HOUR/F/", "31JAN1999", "2300", {1.0f, kMissing, 3.25f})});
    const Outcome lines = rbxmnt({"print", file("P.RBX"), "/A/B/C//1HOUR/F/"});
    ASSERT_EQ(lines.status, 0) << lines.err;
    EXPECT_EQ(lines.out,
              "31JAN1999 2300 1\n"
              "31JAN1999 2400 missing\n"
              "01FEB1999 0100 3.25\n");
    EXPECT_EQ(lines.err, "");
    // Any D part names the series.
    const Outcome csv = rbxmnt({"print", file("P.RBX"), "/A/B/C/01FEB1999/1HOUR/F/", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out,
              "time,value\n"
              "1999-01-31T23:00,1\n"
              "1999-02-01T00:00,\n"
              "1999-02-01T01:00,3.25\n");
}

TEST_F(PrintTest, WindowsIncludeBothEndsAndShowMissingValuesInsideThem) {
    writeSeries("W.RBX", {series("/A/B/C//1HOUR/F/", "01JAN1999", "0100", counting(6, 0.5f))});
    struct Case {
        std::vector<std::string> window;
        std::string out;
    };
    const std::vector<Case> cases = {
        {{"--start", "01JAN1999", "0300", "--end", "1999-01-01", "04:00"},
         "01JAN1999 0300 2.5\n01JAN1999 0400 3.5\n"},
        {{"--start", "1/1/1999", "0500"}, "01JAN1999 0500 4.5\n01JAN1999 0600 5.5\n"},
        {{"--end", "01JAN1999", "0200"}, "01JAN1999 0100 0.5\n01JAN1999 0200 1.5\n"},
        {{"--start", "01JAN1999", "0600", "--end", "01JAN1999", "0800"},
         "01JAN1999 0600 5.5\n01JAN1999 0700 missing\n01JAN1999 0800 missing\n"},
        // Nothing is stored in February.
        {{"--start", "01FEB1999", "0000", "--end", "01FEB1999", "0100"},
         "31JAN1999 2400 missing\n01FEB1999 0100 missing\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"print", file("W.RBX"), "/A/B/C//1HOUR/F/"};
        args.insert(args.end(), c.window.begin(), c.window.end());
        const Outcome run = rbxmnt(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << ::testing::PrintToString(c.window);
    }
}

// A series starting at 10:15 is stored at 11:00, 12:00, ... with a time
// offset of 15 minutes; its values are shown at their own times.
TEST_F(PrintTest, ASeriesWithATimeOffsetShowsItsOwnTimes) {
    writeSeries("O.RBX", {series("/A/B/C//1HOUR/F/", "05MAR1999", "1015", {1.0f, 2.0f})});
    const Outcome run = rbxmnt({"print", file("O.RBX"), "/A/B/C//1HOUR/F/", "--csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "time,value\n1999-03-05T10:15,1\n1999-03-05T11:15,2\n");
}

TEST_F(PrintTest, CalendarBlocksAndQualityFlags) {
    Series flagged = series("/A/B/C//1DAY/F/", "30DEC1999", "2400", {4.0f, 5.0f, 6.0f});
    flagged.flags = {7, 0, -3};
    writeSeries("C.RBX", {series("/A/B/C//1WEEK/F/", "06JAN1990", "2400", {1.5f}),
                          series("/A/B/C//1MON/F/", "31JAN1990", "2400", {1.0f, 2.0f}), flagged});
    struct Case {
        std::string path;
        std::string out;
    };
    const std::vector<Case> cases = {
        // The weekly block 01JAN1990 starts on Sunday 31 December 1989; its
        // first position is Saturday 6 January 1990 at 24:00.
        {"/A/B/C//1WEEK/F/", "06JAN1990 2400 1.5\n"},
        {"/A/B/C//1MON/F/", "31JAN1990 2400 1\n28FEB1990 2400 2\n"},
        // Daily values across the turn of the year, with their flags.
        {"/A/B/C//1DAY/F/", "30DEC1999 2400 4 7\n31DEC1999 2400 5 0\n01JAN2000 2400 6 -3\n"},
    };
    for (const Case& c : cases) {
        const Outcome run = rbxmnt({"print", file("C.RBX"), c.path});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, c.out) << c.path;
    }
    const Outcome csv = rbxmnt({"print", file("C.RBX"), "/A/B/C//1DAY/F/", "--csv"});
    EXPECT_EQ(csv.out,
              "time,value,flag\n1999-12-31T00:00,4,7\n2000-01-01T00:00,5,0\n"
              "2000-01-02T00:00,6,-3\n");
}

TEST_F(PrintTest, CompressedBlocksReadBack) {
    writeSeries("Z.RBX", {series("/A/B/C//15MIN/F/", "05MAR1999", "0015", {1.0f, 1.0f, 0.1f}, 1),
                          series("/A/B/C//15MIN/G/", "05MAR1999", "0015", {0.0f, 123456.0f}, 4)});
    const Outcome repeats = rbxmnt({"print", file("Z.RBX"), "/A/B/C//15MIN/F/"});
    EXPECT_EQ(repeats.out, "05MAR1999 0015 1\n05MAR1999 0030 1\n05MAR1999 0045 0.1\n");
    // Three significant digits keep 123000.
    const Outcome digits = rbxmnt({"print", file("Z.RBX"), "/A/B/C//15MIN/G/"});
    EXPECT_EQ(digits.out, "05MAR1999 0015 0\n05MAR1999 0030 123000\n");
}

TEST_F(PrintTest, RequestsThatCannotBeAnswered) {
    writeSeries("E.RBX", {series("/A/B/C//1HOUR/F/", "01JAN1999", "0100", {1.0f})});
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::string f = file("E.RBX");
    const std::vector<Case> cases = {
        {{"print", f, "/A/B/C//1HOUR/G/"}, 1, "no regular series"},
        {{"print", f, "/A/B/C//1HOURS/"}, 2, "not a pathname"},
        {{"print", f, "/A/B/C//IR-DAY/F/"}, 2, "not an interval"},
        {{"print", f, "/A/B/C//1HOUR/F/", "--start", "32JAN1999", "0100"}, 2, "not a date"},
        {{"print", f, "/A/B/C//1HOUR/F/", "--start", "01JAN1999", "2401"}, 2, "not a date"},
        {{"print", f, "/A/B/C//1HOUR/F/", "--start", "01JAN1999", "0200", "--end", "01JAN1999",
          "0100"},
         2,
         "ends before it starts"},
        {{"print", f}, 2, "missing PATHNAME"},
        {{"print", file("NONE.RBX"), "/A/B/C//1HOUR/F/"}, 1, "no such file"},
    };
    for (const Case& c : cases) {
        const Outcome run = rbxmnt(c.args);
        EXPECT_EQ(run.status, c.status) << ::testing::PrintToString(c.args);
        EXPECT_EQ(run.out, "");
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace kavri::test
