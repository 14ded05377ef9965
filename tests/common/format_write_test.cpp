// Formatted output. Every expected record below was produced by gfortran
// (ROUND='COMPATIBLE') from the same format and values, except where a
// comment says otherwise.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "common/format.h"

namespace kavri {
namespace {

using Records = std::vector<std::string>;

// Builds the format anew on each call and returns the records as a vector, so an expectation also
// fixes how many records come out, empty ones included.
Records write(const char* text, const std::vector<OutValue>& values) {
    return Format::constant(text).write(values);
}

// The type of a literal is part of the case: 0.99995 goes in as a double and 0.99995f as a float,
// and they round differently. Records are compared exactly, blanks included.
struct WriteCase {
    const char* format;
    std::vector<OutValue> values;
    Records expected;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// WriteCase; a failing case is then shown by its format text.
void PrintTo(const WriteCase& c, std::ostream* os) {
    *os << c.format;
}

class FormatWriteTable : public ::testing::TestWithParam<WriteCase> {};

TEST_P(FormatWriteTable, MatchesReference) {
    const WriteCase& c = GetParam();
    EXPECT_EQ(write(c.format, c.values), c.expected);
}

const float kInf = std::numeric_limits<float>::infinity();
const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Rounding works on the stored binary value. 0.125f is exactly halfway between 0.12 and 0.13 and
// gives 0.13, while 0.35f is stored as about 0.349999994 and gives 0.3. A field too narrow even
// without its optional zero is filled with asterisks: -0.04f needs three characters for "-.0", so
// F2.1 gives "**". A scale factor multiplies the value under F: 2P turns 1234.5 into 123450.
INSTANTIATE_TEST_SUITE_P(
    Fixed, FormatWriteTable,
    ::testing::Values(
        // Ties of the exact binary value go away from zero.
        WriteCase{"('[',F4.2,']')", {0.125f}, {"[0.13]"}},
        WriteCase{"('[',F3.0,']')", {2.5f}, {"[ 3.]"}},
        WriteCase{"(F6.0,F6.0,F6.0)", {0.5f, 1.5f, -2.5f}, {"    1.    2.   -3."}},
        WriteCase{"('[',F5.1,']')", {-0.05f}, {"[ -0.1]"}},
        WriteCase{"(F9.1)", {-0.25f}, {"     -0.3"}},
        // Decimal-looking values are not ties: 0.0025f and 0.35f lie below.
        WriteCase{"(F8.3,F8.3,F8.3,F8.3)",
                  {0.0005f, -0.0005f, 0.0015f, 0.0025f},
                  {"   0.001  -0.001   0.002   0.002"}},
        WriteCase{
            "(F6.1,F6.1,F6.1,F6.1)", {0.05f, 0.15f, 0.25f, 0.35f}, {"   0.1   0.2   0.3   0.3"}},
        WriteCase{"(F5.1)", {99.95f}, {" 99.9"}},
        // The leading zero only when the width allows it.
        WriteCase{"('[',F4.3,']')", {0.5f}, {"[.500]"}},
        WriteCase{"('[',F5.3,']')", {0.5f}, {"[0.500]"}},
        WriteCase{"('[',F3.1,']')", {-0.04f}, {"[-.0]"}},
        WriteCase{"('[',F2.1,']')", {-0.04f}, {"[**]"}},
        WriteCase{"('[',F2.1,']')", {0.0f}, {"[.0]"}},
        WriteCase{"('[',F4.1,']')", {0.0f}, {"[ 0.0]"}},
        // Without decimals the zero is required.
        WriteCase{"('[',F2.0,']')", {0.4f}, {"[0.]"}}, WriteCase{"('[',F1.0,']')", {0.4f}, {"[*]"}},
        WriteCase{"('[',F2.0,']')", {-0.4f}, {"[**]"}},
        WriteCase{"('[',F3.0,']')", {0.0f}, {"[ 0.]"}},
        // A negative value rounded to zero keeps its sign.
        WriteCase{"('[',F5.2,']')", {-0.001f}, {"[-0.00]"}},
        // Negative zero is an exact zero and has no sign (gfortran: "-0.00").
        WriteCase{"('[',F5.2,']')", {-0.0f}, {"[ 0.00]"}},
        WriteCase{"(F12.2,F6.2)", {3.4e38f, 1234.567f}, {"******************"}},
        WriteCase{"('[',SP,F6.2,']')", {1.5f}, {"[ +1.50]"}},
        WriteCase{"('[',SP,F4.2,']')", {0.5f}, {"[+.50]"}},
        WriteCase{"(2PF12.4,-2PF12.4)", {1234.5f, 1234.5f}, {" 123450.0000     12.3450"}},
        WriteCase{"(F10.3)", {1.0e-7}, {"     0.000"}}));

// The mantissa lies below one unless a scale factor moves the point: 1234.5 is 0.12345E+04, and 1P
// makes it 1.2345E+03, the exponent falling by one to keep the value. Rounding can carry into the
// exponent: 9.9996 is 0.99996E+01, which at three digits becomes 0.100E+02. With E1 the exponent
// has one digit, so 1e10, whose exponent here is 11, gives asterisks, while 1e5 fits as E+6.
INSTANTIATE_TEST_SUITE_P(
    Exponent, FormatWriteTable,
    ::testing::Values(WriteCase{"(E10.3,E9.3,E8.3)",
                                {1234.5f, 1234.5f, 1234.5f},
                                {" 0.123E+040.123E+04.123E+04"}},
                      WriteCase{"(E10.3,E10.3)", {9.9996f, -9.9996f}, {" 0.100E+02-0.100E+02"}},
                      WriteCase{"(E10.3,E10.3,E10.3)",
                                {std::numeric_limits<float>::min(), 3.4028235e38f, 0.1f},
                                {" 0.118E-37 0.340E+39 0.100E+00"}},
                      WriteCase{"(E12.4,D12.4)", {0.99995, 0.99995f}, {"  0.1000E+01  0.9999D+00"}},
                      // Three exponent digits drop the letter; Ee fixes the digits.
                      WriteCase{"(E12.4,E12.4)", {1e100, 1e-100}, {"  0.1000+101  0.1000E-99"}},
                      WriteCase{"(D12.4,D12.4)", {1e5, 1e200}, {"  0.1000D+06  0.1000+201"}},
                      WriteCase{"(E12.4E3,E12.4E1,E12.4E1)",
                                {1e100, 1e10, 1e5},
                                {" 0.1000E+101************   0.1000E+6"}},
                      WriteCase{"(E10.3,1PE10.3,2PE12.4,-2PE12.4)",
                                {0.0f, 0.0f, 0.0f, 0.0f},
                                {" 0.000E+00 0.000E+00  00.000E+00  0.0000E+00"}},
                      WriteCase{"(1PE12.4,2PE12.4,-2PE12.4,5PE12.4)",
                                {1234.5f, 1234.5f, 1234.5f, 1234.5f},
                                {"  1.2345E+03  12.345E+02  0.0012E+06  12345.E-01"}},
                      // A scale factor that leaves no digit (gfortran stops the run).
                      WriteCase{"(E10.0,6PE12.4)", {5.0f, 1.0f}, {"**********************"}}));

// The width alone picks the word. "Infinity" needs eight columns and "Inf" three, with one more
// for a sign, so -Inf in F8.2 is the short form after four blanks and in F3.2 only asterisks.
INSTANTIATE_TEST_SUITE_P(
    NotFinite, FormatWriteTable,
    ::testing::Values(WriteCase{"(F8.2,F3.0,F2.0)", {kInf, kInf, kInf}, {"InfinityInf**"}},
                      WriteCase{"(F9.2,F8.2,F4.2,F3.2)",
                                {-kInf, -kInf, -kInf, -kInf},
                                {"-Infinity    -Inf-Inf***"}},
                      WriteCase{"(SP,F8.2,F4.2)", {kInf, kInf}, {"    +Inf+Inf"}},
                      WriteCase{"(F8.2,F3.2,F2.2)", {kNaN, kNaN, kNaN}, {"     NaNNaN**"}},
                      WriteCase{"(E10.3,E10.3)", {kInf, kNaN}, {"  Infinity       NaN"}}));

// The .3 in I5.3 is a minimum number of digits, so 7 gives "007"; with .0 a zero value leaves the
// field blank, even under SP. The smallest int32_t has a magnitude that does not fit the type, so
// it cannot simply be negated. A3 keeps the leftmost characters, and A6 pads on the left.
INSTANTIATE_TEST_SUITE_P(
    IntegerLogicalText, FormatWriteTable,
    ::testing::Values(
        WriteCase{"(I5.3,I5.3,I3.0,I3,I4)", {7, -7, 0, -100, -100}, {"  007 -007   ***-100"}},
        WriteCase{"(SP,I4,I3,I3.0)", {100, 100, 0}, {"+100***   "}},
        WriteCase{"(I11)", {std::numeric_limits<int32_t>::min()}, {"-2147483648"}},
        WriteCase{"(L3,L1)", {true, false}, {"  TF"}},
        WriteCase{"('[',A3,'][',A6,'][',A,']')",
                  {std::string("abcdef"), std::string("abc"), std::string("abc ")},
                  {"[abc][   abc][abc ]"}},
        WriteCase{"(''' \"',\"'\"\"\",2HAB,1H')", {}, {"' \"'\"AB'"}}));

// Moving back lets later fields overwrite earlier ones. In (I3,TL2,I1,TR2,I1) the "123" leaves the
// position at column 4, TL2 goes to 2 where 9 replaces the 2, and TR2 goes from 3 to 5 for the 8,
// giving "193 8". TL9 stops at column 1.
INSTANTIATE_TEST_SUITE_P(
    Positioning, FormatWriteTable,
    ::testing::Values(
        // Positioning writes nothing by itself: trailing X or T add no blanks.
        WriteCase{"(1X)", {}, {""}},
        WriteCase{"(A,I5,3X,A)", {std::string("["), 1, std::string("]")}, {"[    1   ]"}},
        WriteCase{"(I5,3X)", {1}, {"    1"}}, WriteCase{"(T10,I2)", {7}, {"          7"}},
        WriteCase{"(I5,T3,I1)", {12345, 9}, {"12945"}},
        WriteCase{"(I3,TL2,I1,TR2,I1)", {123, 9, 8}, {"193 8"}},
        WriteCase{"(I3,TL9,I1)", {123, 9}, {"923"}},
        WriteCase{
            "(T6,A,T15,A,T32,A,T42,I3,T50,A)",
            {std::string(" 7"), std::string("INPUT"), std::string("I"), 17, std::string("STDIN")},
            {"      7       INPUT            I          17     STDIN"}}));

// Reversion itself begins a new record, so in (I5/) the slash ends the record of 1 and reversion
// ends the empty one after it. In (I3,2(I2,I1),I4) the first pass takes six values; the second
// starts at 2(I2,I1), skips I3, and takes the other five, where 10 does not fit I1 and becomes an
// asterisk. With (I1,3(I1,:,'-')) the colon stops after 3 because no value is left, so no dash
// follows it.
INSTANTIATE_TEST_SUITE_P(
    RecordsAndReversion, FormatWriteTable,
    ::testing::Values(
        WriteCase{"(I2,3/)", {1}, {" 1", "", "", ""}},
        WriteCase{"(I5/)", {1, 2}, {"    1", "", "    2", ""}},
        // Reversion restarts at the last top-level group, with its count.
        WriteCase{"(I3,2(I2,I1))", {1, 2, 3, 4, 5, 6, 7, 8}, {"  1 23 45", " 67 8"}},
        WriteCase{"(I3,2(I2,I1),I4)",
                  {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11},
                  {"  1 23 45   6", " 78 9*  11"}},
        WriteCase{"(I3,(I2,(I1)))", {1, 2, 3, 4, 5}, {"  1 23", " 45"}},
        WriteCase{"I2,'x'", {1, 2}, {" 1x", " 2x"}},
        // Literals up to the first data descriptor without a value; ':' stops.
        WriteCase{"('ab',I2,'cd')", {}, {"ab"}},
        WriteCase{"('ab',I2,'cd','ef',I2)", {1}, {"ab 1cdef"}},
        WriteCase{"('ab',I2,'cd',:,'ef',I2)", {1}, {"ab 1cd"}},
        // Loops inside loops, ':' inside one, and reversion
        // into a group that holds another.
        WriteCase{"(2(2(I2),'|'))", {1, 2, 3, 4}, {" 1 2| 3 4|"}},
        WriteCase{"(I1,3(I1,:,'-'))", {1, 2, 3}, {"12-3"}},
        WriteCase{"(I2,2(I1,2(I1)))", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, {" 1234567", "89*"}},
        WriteCase{"(((((((((((((((((((((((((((((((I1,1X)))))))))))))))))))))))))))))))",
                  {1, 2, 3},
                  {"1", "2", "3"}},
        WriteCase{"((((((((((((((((((((((((((((((((2I1,1X))))))))))))))))))))))))))))))))",
                  {1, 2, 3},
                  {"12", "3"}}));

// Long literals, repeat counts and slashes work together here. In the last case 99999999.0f is
// stored as 100000000, which needs twelve characters with two decimals and so fills F10.2 with
// asterisks, while 1.005f is stored just below its tie and gives 1.00.
INSTANTIATE_TEST_SUITE_P(
    ProgramFormats, FormatWriteTable,
    ::testing::Values(
        WriteCase{
            "('1',37X,' NWQ PROBABLE MAXIMUM STORM (KAVRI) INPUT DATA',28X,' PAGE',I3,/,/,"
            "11X,'LINE',10X,' ID.......1.......2.......3.......4.......5',"
            "'.......6.......7.......8.......9......10',/)",
            {1},
            {"1                                      NWQ PROBABLE MAXIMUM STORM (KAVRI) INPUT "
             "DATA                             PAGE  1",
             "",
             "           LINE           ID.......1.......2.......3.......4.......5......."
             "6.......7.......8.......9......10",
             ""}},
        WriteCase{"(A8,8X,' INTERVAL = ',I3,' MIN',8X,' RATIO = ',F7.2)",
                  {std::string("BASIN1"), 60, 1.125f},
                  {"  BASIN1         INTERVAL =  60 MIN         RATIO =    1.13"}},
        WriteCase{"(' *** KAVRI ERROR',I3,' --- SD CARD NO.',I4)",
                  {9, 123},
                  {" *** KAVRI ERROR  9 --- SD CARD NO. 123"}},
        WriteCase{"('  RUN DATE ',I2.2,'/',I2.2,'/',I4,'    TIME ',I2.2,':',I2.2,':',I2.2,1X)",
                  {3, 7, 1994, 9, 5, 0},
                  {"  RUN DATE 03/07/1994    TIME 09:05:00"}},
        WriteCase{"(5X,F7.0,5X,5F10.2)",
                  {10.0f, 1.005f, 2.675f, 3.125f, -4.0625f, 99999999.0f},
                  {"         10.           1.00      2.67      3.13     -4.06**********"}}));

// Formats whose values are easier to compute than to list.
TEST(FormatWrite, PunchCardsTenValuesPerCard) {
    std::vector<OutValue> values;
    // Multiples of 1/16 are exact in binary, so 0.0625 is a true tie and gives 0.063. The format
    // takes ten values and has no inner group, so the last two restart it from 'PI'.
    for (int i = 1; i <= 12; ++i) values.emplace_back(0.0625f * static_cast<float>(i));
    EXPECT_EQ(write("('PI',F6.3,9F8.3)", values),
              (Records{"PI 0.063   0.125   0.188   0.250   0.313   0.375   0.438   0.500   0.563 "
                       "  0.625",
                       "PI 0.688   0.750"}));
}

TEST(FormatWrite, ListingLineAndTableRows) {
    std::vector<OutValue> listing{17, std::string("BX")};
    for (int i = 0; i < 80; ++i)
        listing.emplace_back(std::string(1, static_cast<char>('A' + i % 26)));
    EXPECT_EQ(
        write("(10X,I5,11X,A2,80A1)", listing),
        Records{"             17           BXABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGHIJKLMNOPQRSTUVWX"
                "YZABCDEFGHIJKLMNOPQRSTUVWXYZAB"});

    std::vector<OutValue> scan{1000.0f, 225.0f};
    // The added 0.005f puts the even steps just below a tie: for i = 2 the sum is stored as about
    // 0.254999995 and prints as 0.25. Odd steps are clear of one, such as 0.130 for i = 1.
    for (int i = 1; i <= 12; ++i) scan.emplace_back(0.125f * static_cast<float>(i) + 0.005f);
    scan.emplace_back(123.456f);
    EXPECT_EQ(
        write("(1X,F8.0,F10.0,2X,12F8.2,F11.2)", scan),
        Records{"    1000.      225.      0.13    0.25    0.38    0.50    0.63    0.75    0.88 "
                "   1.00    1.13    1.25    1.38    1.50     123.46"});

    std::vector<OutValue> isohyet{std::string("+"), 1234.5f, 0.5f};
    for (int i = 1; i <= 12; ++i) isohyet.emplace_back(1.0f / 3.0f * static_cast<float>(i));
    EXPECT_EQ(
        write("(1X,A1,F7.0,F10.0,2X,12F8.2)", isohyet),
        Records{" +  1235.        1.      0.33    0.67    1.00    1.33    1.67    2.00    2.33 "
                "   2.67    3.00    3.33    3.67    4.00"});
}

// The engine's own: records given to a sink, each one made on blanks again
// after a longer one (held inline or, beyond 256 characters, on the heap).
TEST(FormatWrite, ASinkGetsEachRecordOnFreshBlanks) {
    // A string_view owns nothing, so the sink copies each record into a string of its own to
    // compare after the write.
    struct Collect final : RecordSink {
        void put(std::string_view record) override { records.emplace_back(record); }
        Records records;
    };
    for (const std::size_t length : {std::size_t{20}, std::size_t{300}}) {
        const std::vector<OutValue> values{std::string(length, 'x'), std::string("ab"),
                                           std::string("c")};
        // The second record has "ab" in columns 10 and 11; T40 then TL1 puts "c" in column 39,
        // after 27 blanks. An x left over from the first record would show in these gaps.
        const Format format = Format::constant("(A,/,T10,A2,T40,TL1,A1)");
        Collect sink;
        format.write(values, sink);
        const Records expected{std::string(length, 'x'),
                               std::string(9, ' ') + "ab" + std::string(27, ' ') + "c"};
        EXPECT_EQ(sink.records, expected) << length;
        EXPECT_EQ(format.write(values), expected) << length;
    }
}

// The engine's own rules (no Fortran reference: there a mismatch stops the run).
TEST(FormatWrite, ValueOfAnotherKindIsAsterisks) {
    // All five values mismatch their descriptors, and the widths 4 + 6 + 9 + 2 + 3 make the 24
    // asterisks of a single record.
    EXPECT_EQ(write("(I4,F6.2,E9.2,L2,A3)", {1.5f, 3, std::string("x"), 1, true}),
              Records{std::string(24, '*')});
    EXPECT_EQ(write("(A)", {2.0}), Records{"********"});  // a double's 8 bytes
}

TEST(FormatWrite, ValuesBeyondAFormatWithoutDataDescriptorsAreDropped) {
    // Reversion could never use up the values of such a format, so writing must end after one pass
    // instead of repeating until none is left.
    const Format format = Format::constant("('PI')");
    EXPECT_FALSE(format.hasDataDescriptors());
    EXPECT_EQ(format.write(std::vector<OutValue>{1.0f, 2.0f}), Records{"PI"});
    EXPECT_TRUE(Format::constant("(I5)").hasDataDescriptors());
}

TEST(FormatWrite, DoublesKeepTheirOwnDigits) {
    // 0.1 as a double and as a float, with all their exact digits shown.
    EXPECT_EQ(write("(F22.20)", {0.1}), Records{"0.10000000000000000555"});
    EXPECT_EQ(write("(F22.20)", {0.1f}), Records{"0.10000000149011611938"});
    // The largest double, all 309 digits, and the smallest subnormal.
    const Records largest = write("(F320.0)", {std::numeric_limits<double>::max()});
    // The lines below index the first record, so the test must stop here if there is none.
    ASSERT_EQ(largest.size(), 1U);
    // 309 digits and the point take 310 of the 320 columns, which leaves ten blanks in front;
    // position 314 below starts the last six characters.
    EXPECT_EQ(largest[0].substr(0, 21), std::string(10, ' ') + "17976931348");
    EXPECT_EQ(largest[0].substr(314), "58368.");
    EXPECT_EQ(write("(E12.4)", {std::numeric_limits<double>::denorm_min()}),
              Records{"  0.4941-323"});
}

}  // namespace
}  // namespace kavri
