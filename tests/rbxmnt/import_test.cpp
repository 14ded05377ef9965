// rbxmnt import: values from standard input stored through the library,
// read back with the library's reader.
#include <filesystem>

#include "dbstore/library_state.h"
#include "dbstore/options.h"
#include "rbxmnt_fixture.h"
#include "timeseries/regular_reader.h"

namespace kavri::test {
namespace {

// The value read back wherever the input was blank or said missing, and at times for which nothing
// was stored.
constexpr float kMissing = -901.0f;

// Checks what the command stored by reading the file with the library itself, so that a fault
// shared by import and print cannot hide.
class ImportTest : public RbxmntTest {
  protected:
    // n values of the series from the date and time, read with the library.
    RegularSeries readBack(const std::string& name, const std::string& pathname,
                           const std::string& date, const std::string& time, int16_t n) {
        startAfresh(lib);
        // Messages are swallowed; the two status checks below report a failed read.
        setMessageSink(lib, [](int32_t, const std::string&) {});
        Table t{};
        // Starts at a value other than 0, so that an open that never sets the status fails the
        // check.
        int32_t status = -99;
        ZOPEN(lib, t, file(name), status);
        EXPECT_EQ(status, 0);
        // n is the number of values asked for, which may exceed the number stored; the surplus
        // comes back as missing.
        RegularRead read = readRegularTimeSeries(
            lib, t, {.pathname = pathname, .startDate = date, .startTime = time, .NVALS = n});
        // Only the series member is moved from, so ISTAT can still be checked afterwards.
        RegularSeries s = std::move(read.series);
        EXPECT_EQ(read.ISTAT, 0);
        ZCLOSE(lib, t);
        startAfresh(lib);
        return s;
    }
};

TEST_F(ImportTest, ValuesOnePerLineOrCommaSeparated) {
    // Six values come from four lines: 1.5, the blank line, then 2, the word missing and the empty
    // field after the last comma, and 40 from +4e1 with its CRLF. Blanks around a field do not
    // count.
    const Outcome run = rbxmnt({"import", file("I.RBX"), "/A/B/C//1HOUR/F/", "--start", "31JAN1999",
                                "2300", "--units", "MM", "--type", "INST-VAL"},
                               "1.5\n\n  2 , missing,\n+4e1\r\n");
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, "");
    const RegularSeries s = readBack("I.RBX", "/A/B/C//1HOUR/F/", "31JAN1999", "2300", 6);
    // The blank line is a missing value, as the empty field after the comma.
    EXPECT_EQ(s.values, (std::vector<float>{1.5f, kMissing, 2.0f, kMissing, kMissing, 40.0f}));
    // Units come back padded with blanks to 8 characters; INST-VAL fills the 8 exactly.
    EXPECT_EQ(s.units, "MM      ");
    EXPECT_EQ(s.type, "INST-VAL");
    // Values at 2300 and 2400 belong to the January block, the other four to February.
    EXPECT_EQ(s.blocksFound, 2);
}

// What spreadsheets write: quoted fields (a doubled quote inside, commas
// and line breaks in a quoted note), a byte-order mark, CRLF line ends.
TEST_F(ImportTest, SpreadsheetCsvAndMissingValues) {
    struct Case {
        std::string input;
        std::vector<float> values;
    };
    // The byte-order mark is a literal of its own before the 1, because a hex escape would take in
    // the digit that follows it. In the last case the note column is ignored, the line break
    // inside its quotes does not begin a new row, and blanks around a quoted value are accepted.
    const std::vector<Case> cases = {
        {"1\n\n3\n", {1.0f, kMissing, 3.0f}},
        {"1,,3\n", {1.0f, kMissing, 3.0f}},
        {"\xEF\xBB\xBF"
         "1\n2\n",
         {1.0f, 2.0f}},
        {"\xEF\xBB\xBF\"time\",\"value\"\r\n\"1999-01-01T01:00\",\"1.5\"\r\n"
         "\"1999-01-01T02:00\",\"\"\r\n",
         {1.5f, kMissing}},
        {"value,note\n1,\"a, \"\"b\"\"\"\n \"2\" ,\"two\nlines\"\nMISSING,\n",
         {1.0f, 2.0f, kMissing}},
    };
    for (const Case& c : cases) {
        // Each case needs a new file. Left in place, the 3 stored by the second case could turn up
        // as the third value of the next one, which expects missing there.
        std::filesystem::remove(path("Q.RBX"));
        // The case with a time column also gets --start; the two agree on 01:00 of 1 January.
        const Outcome run = rbxmnt(
            {"import", file("Q.RBX"), "/A/B/C//1HOUR/F/", "--start", "01JAN1999", "0100"}, c.input);
        ASSERT_EQ(run.status, 0) << c.input << run.err;
        // Asks for one value more than the input holds, so that anything stored past its end would
        // show.
        const RegularSeries s = readBack("Q.RBX", "/A/B/C//1HOUR/F/", "01JAN1999", "0100",
                                         static_cast<int16_t>(c.values.size() + 1));
        std::vector<float> expected = c.values;
        expected.push_back(kMissing);  // nothing after the last value
        EXPECT_EQ(s.values, expected) << c.input;
    }
}

// The CSV of print carries the units and type on every row (quoted when
// they hold a comma or a quote), and import stores them again.
TEST_F(ImportTest, ACsvSeriesRoundTripsWithItsUnitsAndType) {
    // Five values from 23:30 run past midnight, so the series spans two daily blocks. The missing
    // second value still has a flag, and 1e-7 and 3e5 test that the printed text reads back to the
    // same float.
    Series flagged =
        series("/A/B/C//15MIN/F/", "05MAR1999", "2330", {0.1f, kMissing, 1e-7f, 3e5f, -2.0f});
    flagged.flags = {1, 2, 3, 4, 5};
    flagged.units = "M3,\"S\"";
    flagged.type = "INST-VAL";
    // Starting at 22:15 gives the hourly series an offset of 15 minutes from the hour, which must
    // survive the trip, as must the step into February.
    writeSeries("FROM.RBX",
                {series("/A/B/C//1HOUR/F/", "31JAN1999", "2215", {0.1f, kMissing, 2.7f}), flagged});
    // The first element is never written: it lends its pathname and the units and type that
    // series() gives.
    for (const Series& s : {series("/A/B/C//1HOUR/F/", "", "", {}), flagged}) {
        const std::string pathname = s.path;
        const Outcome exported = rbxmnt({"print", file("FROM.RBX"), pathname, "--csv"});
        ASSERT_EQ(exported.status, 0) << exported.err;
        // No --start is passed, as the time column of the exported text supplies the times.
        const Outcome imported = rbxmnt({"import", file("TO.RBX"), pathname}, exported.out);
        ASSERT_EQ(imported.status, 0) << imported.err;
        // Comparing the two exports as text covers times, values, flags, units and type at once.
        const Outcome again = rbxmnt({"print", file("TO.RBX"), pathname, "--csv"});
        EXPECT_EQ(again.out, exported.out) << pathname;
        const Outcome listing = rbxmnt({"print", file("TO.RBX"), pathname});
        EXPECT_TRUE(listing.out.starts_with("units " + s.units + ", type " + s.type + "\n"))
            << listing.out;
    }
    // The second value, 15 minutes after 23:30, is missing: its field is empty but its flag 2 is
    // kept.
    EXPECT_NE(rbxmnt({"print", file("FROM.RBX"), "/A/B/C//15MIN/F/", "--csv"})
                  .out.find("1999-03-05T23:45,,2,\"M3,\"\"S\"\"\",INST-VAL\n"),
              std::string::npos);
}

// The old header "time,value" still imports, without units; the options
// come before the columns; a series has one units and one type.
TEST_F(ImportTest, UnitsAndTypeFromColumnsOrOptions) {
    struct Case {
        std::string input;
        std::vector<std::string> options;
        std::string heading;  // what print shows then
    };
    // Without units the listing begins directly with the first value. In the second case the empty
    // units and type of the second row do not clash with those above. In the third, --units
    // replaces MM while the type still comes from its column.
    const std::vector<Case> cases = {
        {"time,value\n1999-01-01T01:00,1\n", {}, "01JAN1999 0100 1\n"},
        {"time,value,units,type\n1999-01-01T01:00,1,MM,PER-AVER\n1999-01-01T02:00,2,,\n",
         {},
         "units MM, type PER-AVER\n"},
        {"time,value,units,type\n1999-01-01T01:00,1,MM,PER-AVER\n",
         {"--units", "IN"},
         "units IN, type PER-AVER\n"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove(path("K.RBX"));
        std::vector<std::string> args = {"import", file("K.RBX"), "/A/B/C//1HOUR/F/"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome run = rbxmnt(args, c.input);
        ASSERT_EQ(run.status, 0) << c.input << run.err;
        const Outcome listing = rbxmnt({"print", file("K.RBX"), "/A/B/C//1HOUR/F/"});
        EXPECT_TRUE(listing.out.starts_with(c.heading)) << c.input << listing.out;
    }
}

TEST_F(ImportTest, ANewFileGetsTheSizeAndTableKindAskedFor) {
    struct Case {
        std::vector<std::string> options;
        int32_t sizeClass;
        int32_t ktable;
    };
    // Size names are accepted in either case, and a number selects a class too: 21 gives class 2
    // and 100000 class 8. Without options a file gets class 4 and table kind 1; --stable changes
    // the kind to 2 and leaves the size alone.
    const std::vector<Case> cases = {
        {{}, 4, 1},
        {{"--size", "tiny"}, 1, 1},
        {{"--size", "Extra Large", "--stable"}, 6, 2},
        {{"--size", "21"}, 2, 1},
        {{"--size", "100000"}, 8, 1},
        {{"--stable"}, 4, 2},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case has its own file, S1 to S6, because the options act on a new file only. S1,
        // made without options, is used again below.
        const std::string name = "S" + std::to_string(++n) + ".RBX";
        std::vector<std::string> args = {"import",  file(name),  "/A/B/C//1DAY/F/",
                                         "--start", "01JAN1999", "2400"};
        args.insert(args.end(), c.options.begin(), c.options.end());
        const Outcome run = rbxmnt(args, "1\n");
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(wordAt(name, 4), c.sizeClass) << ::testing::PrintToString(c.options);
        EXPECT_EQ(wordAt(name, 16), c.ktable) << ::testing::PrintToString(c.options);
    }
    // An existing file keeps its size; the options are reported as ignored.
    const Outcome again = rbxmnt({"import", file("S1.RBX"), "/A/B/C//1DAY/F/", "--start",
                                  "02JAN1999", "2400", "--size", "TINY"},
                                 "2\n");
    EXPECT_EQ(again.status, 0);
    EXPECT_NE(again.err.find("apply to a new file only"), std::string::npos) << again.err;
    // TINY would have given 1, as in the second case above.
    EXPECT_EQ(wordAt("S1.RBX", 4), 4);
}

TEST_F(ImportTest, CompressionAsAsked) {
    const std::string f = file("Z.RBX");
    const std::vector<std::string> start = {"--start", "05MAR1999", "0015"};
    // The three imports go to one file under different pathname parts, so the catalog can show
    // their schemes side by side.
    auto import = [&](const std::string& part, std::vector<std::string> options) {
        std::vector<std::string> args = {"import", f, "/A/B/C//15MIN/" + part + "/"};
        args.insert(args.end(), start.begin(), start.end());
        args.insert(args.end(), options.begin(), options.end());
        return rbxmnt(args, "1.234\n2.5\nmissing\n");
    };
    ASSERT_EQ(import("OFFSETS", {"--compress", "2", "--precision", "-2"}).status, 0);
    ASSERT_EQ(import("DIGITS", {"--compress", "4"}).status, 0);
    ASSERT_EQ(import("NONE", {"--compress", "0"}).status, 0);
    const Outcome catalog = rbxmnt({"catalog", f});
    // The record counts 96 values though three were given, because a 15-minute block holds a whole
    // day. The spacing is part of the expected text, so a change to the catalog's columns fails
    // here as well.
    EXPECT_NE(catalog.out.find("/A/B/C/05MAR1999/15MIN/OFFSETS/  RTS      96       1  RBXMNT  "
                               "05MAR99 14:07:09 T1            2"),
              std::string::npos)
        << catalog.out;
    // Tags follow the order of writing: T2 is DIGITS with scheme 4, and T3 is NONE with scheme 0.
    EXPECT_NE(catalog.out.find("T2            4"), std::string::npos) << catalog.out;
    EXPECT_NE(catalog.out.find("T3            0"), std::string::npos) << catalog.out;
    // Offsets of 0.01 from 1.23: 1.234 is kept as 1.23.
    const Outcome offsets = rbxmnt({"print", f, "/A/B/C//15MIN/OFFSETS/"});
    // The missing third value at the end gets no line.
    EXPECT_EQ(offsets.out, "05MAR1999 0015 1.23\n05MAR1999 0030 2.5\n");
}

// More values than one call of the store takes.
TEST_F(ImportTest, LongSeriesAreStoredInPieces) {
    // 40000 is more than the 32767 an int16_t count can hold. The values repeat after 1000, so a
    // piece stored one place off would show in the tail.
    std::string input;
    for (int k = 1; k <= 40000; ++k) input += std::to_string(k % 1000) + "\n";
    const Outcome run =
        rbxmnt({"import", file("L.RBX"), "/A/B/C//1MIN/F/", "--start", "01JAN1999", "0001"}, input);
    ASSERT_EQ(run.status, 0) << run.err;
    // Value 40000 stands 39999 minutes after 1 January 00:01: 27 days,
    // 18 hours and 39 minutes later, at 28 January 18:40.
    const Outcome tail =
        rbxmnt({"print", file("L.RBX"), "/A/B/C//1MIN/F/", "--start", "28JAN1999", "1838"});
    // Value 39998 stands at 1838, and 40000 % 1000 gives the final 0.
    EXPECT_EQ(tail.out, "28JAN1999 1838 998\n28JAN1999 1839 999\n28JAN1999 1840 0\n");
}

TEST_F(ImportTest, UsageErrors) {
    const std::string f = file("U.RBX");
    const std::string p = "/A/B/C//1HOUR/F/";
    struct Case {
        std::vector<std::string> args;
        std::string message;
    };
    const std::vector<std::string> s = {"--start", "01JAN1999", "0100"};
    // Adds options to a command that is otherwise complete, so that the added ones alone can cause
    // the error.
    auto with = [&](std::vector<std::string> extra) {
        std::vector<std::string> args = {"import", f, p};
        args.insert(args.end(), s.begin(), s.end());
        args.insert(args.end(), extra.begin(), extra.end());
        return args;
    };
    // Several cases lie just past a limit: precision 7 where 6 is the highest, size 0 where 1 is
    // the lowest. MILLIMETRES has 11 characters where 8 fit.
    const std::vector<Case> cases = {
        {{"import", f}, "missing PATHNAME"},
        {{"import", f, p, "extra"}, "unexpected argument extra"},
        {{"import", f, "/A/B/C//2DAY/F/", "--start", "01JAN1999", "0100"}, "not an interval"},
        {{"import", f, p, "--start", "01JAN1999"}, "needs 2 values"},
        {{"import", f, p, "--start", "01JAN1999", "1.00"}, "not a date and time"},
        {{"import", f, p}, "--start DATE TIME is needed"},
        {with({"--units", "MILLIMETRES"}), "at most 8 characters"},
        {with({"--compress", "6"}), "--compress must be"},
        {with({"--compress", "two"}), "must be an integer"},
        {with({"--compress", "3"}), "need --precision"},
        {with({"--compress", "2", "--precision", "7"}), "-6..6"},
        {with({"--precision", "1"}), "goes with --compress 2 or 3"},
        {with({"--size", "BIG"}), "is neither a number of records"},
        {with({"--size", "0"}), "at least 1 record"},
        {with({"--stable", "--stable"}), "given twice"},
        {with({"--bogus"}), "unknown option --bogus"},
    };
    for (const Case& c : cases) {
        // The input is valid, so status 2 can come only from the arguments.
        const Outcome run = rbxmnt(c.args, "1\n");
        EXPECT_EQ(run.status, 2) << ::testing::PrintToString(c.args);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("Try 'rbxmnt import --help'"), std::string::npos) << run.err;
    }
    // Arguments are checked before the file is created, so a rejected command leaves nothing
    // behind.
    EXPECT_FALSE(std::filesystem::exists(path("U.RBX")));
}

TEST_F(ImportTest, InputThatIsNotASeries) {
    struct Case {
        std::string input;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"", "no values"},
        {"1\n2\nthree\n", "line 3: \"three\" is not a value"},
        {"1,2x\n", "line 1: \"2x\" is not a value"},
        {"time,amount\n1999-01-01T01:00,1\n",
         "line 1: \"time\" is not a value (a header row needs"},
        {"time,value\n1999-01-01T01:00,1\n1999-01-01T03:00,2\n",
         "value 2 is at 1999-01-01T03:00, expected 1999-01-01T02:00"},
        {"time,value\n1999-01-01T01:00,1,2\n", "line 2: 3 fields"},
        {"time,value\n1999-13-01T01:00,1\n", "not an ISO 8601 time"},
        {"value,flag\n1,x\n", "a flag must be an integer"},
        {"1\nnan\n", "line 2: \"nan\" is not a finite value"},
        {"1,inf\n", "line 1: \"inf\" is not a finite value"},
        {"\n\n-Infinity\n", "line 3: \"-Infinity\" is not a finite value"},
        {"value\n1e39\n", "line 2: \"1e39\" is not a value"},
        {"value\n1\n\"2\n3\n", "line 3: a quoted field is not closed"},
        {"1\n\"2\"x\n", "line 2: text after the closing quote"},
        {"value,units\n1,MM\n2,IN\n", "line 3: \"IN\" in the units column, \"MM\" above"},
        {"value,type\n1,INST-VAL\n2,PER-CUM\n", "line 3: \"PER-CUM\" in the type column"},
        {"value,units\n1,MILLIMETRES\n", "the units column keeps at most 8 characters"},
    };
    for (const Case& c : cases) {
        const Outcome run = rbxmnt(
            {"import", file("V.RBX"), "/A/B/C//1HOUR/F/", "--start", "01JAN1999", "0100"}, c.input);
        // Bad input gives status 1, unlike the 2 of a usage error.
        EXPECT_EQ(run.status, 1) << c.input;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Several inputs begin with good values, yet no file appears: the input must be accepted as a
    // whole before the first value is stored.
    EXPECT_FALSE(std::filesystem::exists(path("V.RBX")));
}

}  // namespace
}  // namespace kavri::test
