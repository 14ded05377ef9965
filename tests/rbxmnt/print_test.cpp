// rbxmnt print: the values of a regular series with their dates and times,
// as lines or as CSV, from files written by the library.
#include <filesystem>
#include <sstream>
#include <streambuf>

#include "dbstore/library_state.h"
#include "heap_gauge.h"
#include "rbxmnt/program.h"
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
    EXPECT_EQ(lines.out, kPrintHeading +
                             "31JAN1999 2300 1\n"
                             "31JAN1999 2400 missing\n"
                             "01FEB1999 0100 3.25\n");
    EXPECT_EQ(lines.err, "");
    // Any D part names the series.
    const Outcome csv = rbxmnt({"print", file("P.RBX"), "/A/B/C/01FEB1999/1HOUR/F/", "--csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    EXPECT_EQ(csv.out,
              "time,value,units,type\n"
              "1999-01-31T23:00,1,INCHES,PER-CUM\n"
              "1999-02-01T00:00,,INCHES,PER-CUM\n"
              "1999-02-01T01:00,3.25,INCHES,PER-CUM\n");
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
        EXPECT_EQ(run.out, kPrintHeading + c.out) << ::testing::PrintToString(c.window);
    }
}

// A series starting at 10:15 is stored at 11:00, 12:00, ... with a time
// offset of 15 minutes; its values are shown at their own times.
TEST_F(PrintTest, ASeriesWithATimeOffsetShowsItsOwnTimes) {
    writeSeries("O.RBX", {series("/A/B/C//1HOUR/F/", "05MAR1999", "1015", {1.0f, 2.0f})});
    const Outcome run = rbxmnt({"print", file("O.RBX"), "/A/B/C//1HOUR/F/", "--csv"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out,
              "time,value,units,type\n1999-03-05T10:15,1,INCHES,PER-CUM\n"
              "1999-03-05T11:15,2,INCHES,PER-CUM\n");
}

// The internal header of the first record of a MEDIUM file follows its
// information block at 2668, whose word NPP + 21 holds its address.
TEST_F(PrintTest, ABlockWhoseTimeOffsetIsNotWithinAnIntervalIsNotShown) {
    damagesFiles = true;
    const int64_t internalHeader = 2668 + 7 + 21 - 1;  // /A/B/C/01JAN1999/1HOUR/F/: 7 words
    for (const int32_t offset : {2147483647, 60, -2147483647 - 1}) {
        writeSeries("T.RBX", {series("/A/B/C//1HOUR/F/", "31JAN1999", "2300", {1.0f, 2.0f, 3.0f})});
        ASSERT_EQ(wordAt("T.RBX", internalHeader), 2703);
        patchWord("T.RBX", 2703, offset);
        const Outcome run = rbxmnt({"print", file("T.RBX"), "/A/B/C//1HOUR/F/"});
        EXPECT_EQ(run.status, 1);
        // The February block is shown; January's is not, and says why.
        EXPECT_EQ(run.out, kPrintHeading + "01FEB1999 0100 3\n") << offset;
        EXPECT_NE(
            run.err.find("/A/B/C/01JAN1999/1HOUR/F/: a time offset of " + std::to_string(offset) +
                         " minutes, outside 0..59 for 1HOUR; print "
                         "cannot show it"),
            std::string::npos)
            << run.err;
        std::filesystem::remove(path("T.RBX"));
    }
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
        EXPECT_EQ(run.out, kPrintHeading + c.out) << c.path;
    }
    const Outcome csv = rbxmnt({"print", file("C.RBX"), "/A/B/C//1DAY/F/", "--csv"});
    EXPECT_EQ(csv.out,
              "time,value,flag,units,type\n1999-12-31T00:00,4,7,INCHES,PER-CUM\n"
              "2000-01-01T00:00,5,0,INCHES,PER-CUM\n2000-01-02T00:00,6,-3,INCHES,PER-CUM\n");
    // A window's blocks are found by their pathnames, their flags with them.
    const Outcome window = rbxmnt({"print", file("C.RBX"), "/A/B/C//1DAY/F/", "--csv", "--start",
                                   "02JAN2000", "0000", "--end", "02JAN2000", "2400"});
    EXPECT_EQ(window.status, 0) << window.err;
    EXPECT_EQ(window.out,
              "time,value,flag,units,type\n2000-01-02T00:00,6,-3,INCHES,PER-CUM\n"
              "2000-01-03T00:00,,0,INCHES,PER-CUM\n");
}

// print reads only the series' own records: a damaged information block of
// another series does not stop it, with or without a window, while the
// damaged series itself is refused with a message.
TEST_F(PrintTest, OnlyTheSeriesOwnRecordsAreRead) {
    damagesFiles = true;
    writeSeries("D.RBX", {series("/A/B/C//1HOUR/F/", "01JAN1999", "0100", counting(3)),
                          series("/A/B/C//1HOUR/G/", "01JAN1999", "0100", counting(3))});
    Table t{};
    int32_t status = 0;
    ZOPEN(lib, t, file("D.RBX"), status);
    ASSERT_EQ(status, 0);
    ASSERT_TRUE(ZCHECK(lib, t, {.CPATH = "/A/B/C/01JAN1999/1HOUR/G/", .NPATH = 25}).LFOUND);
    const int32_t info = iflWord(t, ifl::kLastInfoAddress);
    ZCLOSE(lib, t);
    startAfresh(lib);
    patchWord("D.RBX", info, 0);  // the block's flag
    ASSERT_EQ(rbxmnt({"check", file("D.RBX")}).status, 1);

    const std::string values = "01JAN1999 0100 1\n01JAN1999 0200 2\n01JAN1999 0300 3\n";
    for (const std::vector<std::string>& window :
         {std::vector<std::string>{},
          std::vector<std::string>{"--start", "01JAN1999", "0100", "--end", "01JAN1999", "0300"}}) {
        std::vector<std::string> args = {"print", file("D.RBX"), "/A/B/C//1HOUR/F/"};
        args.insert(args.end(), window.begin(), window.end());
        const Outcome run = rbxmnt(args);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.out, kPrintHeading + values);
        EXPECT_EQ(run.err, "");
        args[2] = "/A/B/C//1HOUR/G/";
        const Outcome damaged = rbxmnt(args);
        EXPECT_EQ(damaged.status, 1);
        EXPECT_NE(damaged.err.find(window.empty() ? "no regular series" : "the file is damaged"),
                  std::string::npos)
            << damaged.err;
    }
}

// Counts the lines written through it and keeps the last one.
class LineCount : public std::streambuf {
  public:
    int64_t lines = 0;
    std::string last;

  protected:
    int overflow(int c) override {
        if (c == '\n') {
            ++lines;
            current_.swap(last);
            current_.clear();
        } else if (c != traits_type::eof()) {
            current_.push_back(static_cast<char>(c));
        }
        return traits_type::not_eof(c);
    }

  private:
    std::string current_;
};

// A minute series with one value on 1 January and one on 1 March: a window
// of two months is 86,400 lines, which print writes as it reads them, one
// day block at a time.
TEST_F(PrintTest, MemoryDoesNotGrowWithTheWindow) {
    writeSeries("M.RBX", {series("/A/B/C//1MIN/F/", "01JAN1999", "0001", {1.0f}),
                          series("/A/B/C//1MIN/F/", "01MAR1999", "2400", {2.0f})});
    struct Run {
        std::vector<std::string> window;
        int64_t lines;
        std::string last;
    };
    const std::vector<Run> runs = {
        {{"--start", "01JAN1999", "0001", "--end", "02JAN1999", "0001"},
         1441,
         "02JAN1999 0001 missing"},
        {{}, 60 * 1440, "01MAR1999 2400 2"},
        {{"--end", "10MAR1999", "2400"}, 69 * 1440, "10MAR1999 2400 missing"},
    };
    std::vector<std::size_t> peaks;
    for (const Run& run : runs) {
        std::vector<std::string> args = {"print", file("M.RBX"), "/A/B/C//1MIN/F/"};
        args.insert(args.end(), run.window.begin(), run.window.end());
        LineCount count;
        std::ostream out(&count);
        std::istringstream in;
        std::ostringstream err;
        const std::size_t before = heap::live();
        heap::resetPeak();
        EXPECT_EQ(rbxmnt::runRbxmnt(args, in, out, err), 0) << err.str();
        peaks.push_back(heap::peak() - before);
        EXPECT_EQ(count.lines, run.lines + 1);  // and the units line
        EXPECT_EQ(count.last, run.last);
    }
    // A value held for every line would take more than 1 MB. The window is
    // found by lookup; the other two runs read the file's records first.
    EXPECT_LT(peaks[0], 256 * 1024);
    EXPECT_LT(peaks[2], peaks[1] + 256 * 1024) << peaks[1];
}

TEST_F(PrintTest, CompressedBlocksReadBack) {
    writeSeries("Z.RBX", {series("/A/B/C//15MIN/F/", "05MAR1999", "0015", {1.0f, 1.0f, 0.1f}, 1),
                          series("/A/B/C//15MIN/G/", "05MAR1999", "0015", {0.0f, 123456.0f}, 4)});
    const Outcome repeats = rbxmnt({"print", file("Z.RBX"), "/A/B/C//15MIN/F/"});
    EXPECT_EQ(repeats.out,
              kPrintHeading + "05MAR1999 0015 1\n05MAR1999 0030 1\n05MAR1999 0045 0.1\n");
    // Three significant digits keep 123000.
    const Outcome digits = rbxmnt({"print", file("Z.RBX"), "/A/B/C//15MIN/G/"});
    EXPECT_EQ(digits.out, kPrintHeading + "05MAR1999 0015 0\n05MAR1999 0030 123000\n");
}

// The listing shows the units and type stored and seven significant digits;
// CSV keeps the digits that read back as the same float, for import.
TEST_F(PrintTest, ListingShowsUnitsTypeAndSevenDigits) {
    Series s =
        series("/A/B/C//1HOUR/F/", "01JAN1999", "0100", {1.2345678f, 32.005f, 1.0e8f / 3.0f});
    s.units = "MM";
    s.type = "INST-VAL";
    writeSeries("S.RBX", {s});
    const Outcome lines = rbxmnt({"print", file("S.RBX"), "/A/B/C//1HOUR/F/"});
    EXPECT_EQ(lines.out,
              "units MM, type INST-VAL\n01JAN1999 0100 1.234568\n01JAN1999 0200 32.005\n"
              "01JAN1999 0300 3.333333e+07\n");
    const Outcome csv = rbxmnt({"print", file("S.RBX"), "/A/B/C//1HOUR/F/", "--csv"});
    EXPECT_EQ(csv.out,
              "time,value,units,type\n1999-01-01T01:00,1.2345678,MM,INST-VAL\n"
              "1999-01-01T02:00,32.005,MM,INST-VAL\n1999-01-01T03:00,33333334,MM,INST-VAL\n");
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

// A pathname that differs from a stored series only in case or blanks gets
// that series, quoted for a shell, and every series the file holds is
// listed; with or without a window.
TEST_F(PrintTest, ASeriesNotHeldGetsItsNearMissesAndTheFilesSeries) {
    writeSeries("N.RBX",
                {series("/Cuivre River/Troy/PRECIP-INC//1HOUR/PMS/", "01JAN1999", "0100", {1.0f}),
                 series("/A/B/C//1DAY/F/", "01JAN1999", "2400", {2.0f}),
                 series("/A/B/C//1DAY/F/", "01JAN2001", "2400", {3.0f})});
    const std::string listing =
        "  the file holds 2 regular series:\n"
        "    /A/B/C//1DAY/F/\n"
        "    /Cuivre River/Troy/PRECIP-INC//1HOUR/PMS/\n";
    const std::string nearMiss =
        "  did you mean '/Cuivre River/Troy/PRECIP-INC//1HOUR/PMS/'? (case or blanks differ)\n";
    struct Case {
        std::string pathname;
        std::vector<std::string> window;
        std::string hint;
    };
    const std::vector<std::string> window = {"--start", "01JAN1999", "0100",
                                             "--end",   "01JAN1999", "0300"};
    const std::vector<Case> cases = {
        {"/CUIVRE RIVER/TROY/PRECIP-INC/01JAN1999/1HOUR/PMS/", {}, nearMiss + listing},
        {"/CuivreRiver/Troy/PRECIP-INC//1HOUR/PMS/", window, nearMiss + listing},
        {"/Cuivre  River/Troy/PRECIP-INC//1HOUR/pms/", {}, nearMiss + listing},
        {"/Cuivre River/Troy/PRECIP-INC//1HOUR/PMX/", {}, listing},
        {"/A/B/C//1DAY/G/", window, listing},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"print", file("N.RBX"), c.pathname};
        args.insert(args.end(), c.window.begin(), c.window.end());
        const Outcome run = rbxmnt(args);
        EXPECT_EQ(run.status, 1) << c.pathname;
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err,
                  "rbxmnt: " + file("N.RBX") + ": no regular series " + c.pathname + "\n" + c.hint)
            << c.pathname;
    }
    // A window on a held series that has no block there is no error.
    const Outcome gap = rbxmnt({"print", file("N.RBX"), "/A/B/C//1DAY/F/", "--start", "01JAN2000",
                                "2400", "--end", "01JAN2000", "2400"});
    EXPECT_EQ(gap.status, 0) << gap.err;
}

}  // namespace
}  // namespace kavri::test
