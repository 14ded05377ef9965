// Formatted input. Expected values come from gfortran reading the same
// fields, except where a comment gives the engine's own rule.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "common/format.h"

namespace kavri {
namespace {

using Status = ReadResult::Status;

// Wraps the records in a source of its own, so each call starts at the first record. Values arrive
// through the pointers in items; only the status comes back. A test that reads on from where an
// earlier read stopped must keep its own StringRecords.
ReadResult readAll(const char* format, std::vector<std::string> records,
                   const std::vector<InItem>& items, BlankMode blanks = BlankMode::Null) {
    StringRecords source(std::move(records));
    return Format::constant(format).read(source, items, blanks);
}

// expected counts only in rows whose status is Ok; in the others it is a filler that is not
// compared.
struct RealCase {
    const char* field;
    BlankMode blanks;
    Status status;
    float expected;
};

// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// RealCase. It names a failing row by its field and blank rule.
void PrintTo(const RealCase& c, std::ostream* os) {
    *os << '"' << c.field << "\" " << (c.blanks == BlankMode::Zero ? "BZ" : "BN");
}

class RealFieldTable : public ::testing::TestWithParam<RealCase> {};

// F8.2: without a point the last two digits are decimals.
TEST_P(RealFieldTable, ReadsWithF8_2) {
    const RealCase& c = GetParam();
    // No row expects -99, so a refused field that still stored something would be noticed below.
    float value = -99.0f;
    const ReadResult result = readAll("(F8.2)", {c.field}, {&value}, c.blanks);
    ASSERT_EQ(result.status, c.status) << result.message;
    if (c.status == Status::Ok) {
        EXPECT_EQ(value, c.expected);
    } else {
        EXPECT_EQ(value, -99.0f);
        EXPECT_EQ(result.item, 1);
        EXPECT_EQ(result.field, c.field);
    }
}

constexpr BlankMode BN = BlankMode::Null;
constexpr BlankMode BZ = BlankMode::Zero;

// Blanks are dropped under BN and count as zeros after the first digit under BZ. With two implied
// decimals "  12    " is thus 12 / 100 = 0.12 or 120000 / 100 = 1200. Implied decimals apply
// beside an exponent too: "15D2" is 0.15E2 = 15. Blanks in the exponent follow the same rule: "E 3
// " is 3 or 30, and "1-3   " under BZ has the exponent -3000, which underflows to 0 and is still
// Ok.
INSTANTIATE_TEST_SUITE_P(
    BlanksSignsAndExponents, RealFieldTable,
    ::testing::Values(
        RealCase{"        ", BN, Status::Ok, 0.0f}, RealCase{"        ", BZ, Status::Ok, 0.0f},
        RealCase{"   -    ", BN, Status::Ok, 0.0f}, RealCase{"    .   ", BZ, Status::Ok, 0.0f},
        RealCase{"     1.5", BZ, Status::Ok, 1.5f}, RealCase{"  12    ", BN, Status::Ok, 0.12f},
        RealCase{"  12    ", BZ, Status::Ok, 1200.0f}, RealCase{"1 2     ", BN, Status::Ok, 0.12f},
        RealCase{"1 2     ", BZ, Status::Ok, 102000.0f},
        RealCase{"-.5     ", BZ, Status::Ok, -0.5f}, RealCase{"  -1.5e3", BZ, Status::Ok, -1500.0f},
        RealCase{"1.5+3   ", BN, Status::Ok, 1500.0f}, RealCase{"15D2    ", BN, Status::Ok, 15.0f},
        RealCase{" 1.5E 3 ", BN, Status::Ok, 1500.0f},
        RealCase{" 1.5E 3 ", BZ, Status::Ok, 1.5e30f},
        RealCase{"1.5 E3  ", BN, Status::Ok, 1500.0f}, RealCase{"   1.5Q2", BN, Status::Ok, 150.0f},
        RealCase{"  1-3   ", BN, Status::Ok, 1e-5f}, RealCase{"  1-3   ", BZ, Status::Ok, 0.0f},
        RealCase{"1e-50   ", BN, Status::Ok, 0.0f},
        RealCase{" 1.2.3  ", BN, Status::BadField, 0.0f},
        RealCase{"1.5E    ", BN, Status::BadField, 0.0f},
        RealCase{"  1.5x  ", BN, Status::BadField, 0.0f},
        // The engine refuses what gfortran turns into Infinity
        // ("1.5+3" with BZ is 1.5E+3000) and an exponent
        // without a mantissa (gfortran reads 0).
        RealCase{"1e50    ", BN, Status::BadField, 0.0f},
        RealCase{"1.5+3   ", BZ, Status::BadField, 0.0f},
        RealCase{"E3      ", BN, Status::BadField, 0.0f}));

TEST(FormatRead, CardFieldsWithBlanksAsZeros) {
    // Sized before the items are made, since they point at its elements and a later reallocation
    // would leave them dangling.
    std::vector<float> v(10, -1.0f);
    std::vector<InItem> items;
    for (float& x : v) items.emplace_back(&x);
    // 10F8.0 with BZ: right-justified or pointed values read as typed.
    const ReadResult result = readAll(
        "(10F8.0)",
        {std::string("     1.5") + "  12    " + "        " + "     -3." + "     1E2" + "12345678"},
        items, BZ);
    ASSERT_TRUE(result.ok()) << result.message;
    // The record ends after six fields, 48 columns. The four items beyond it read as blank fields,
    // hence 0, rather than as an end of file.
    EXPECT_EQ(v, (std::vector<float>{1.5f, 120000.0f, 0.0f, -3.0f, 100.0f, 12345678.0f, 0.0f, 0.0f,
                                     0.0f, 0.0f}));
}

TEST(FormatRead, ScratchRecordLayout) {
    int16_t line = 0;
    std::string next(2, ' '), code(2, ' ');
    float a = 0, b = 0;
    // The format has room for ten reals, but the read ends in good order once the five items are
    // filled.
    const ReadResult result = readAll("(I5,2A2,10F8.0)", {"   42HPBA  1000.0     2.5"},
                                      {&line, &next, &code, &a, &b}, BZ);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(line, 42);
    EXPECT_EQ(next, "HP");
    EXPECT_EQ(code, "BA");
    EXPECT_EQ(a, 1000.0f);
    EXPECT_EQ(b, 2.5f);
}

TEST(FormatRead, ReversionTakesTheNextRecordAndLeavesTheRest) {
    // A table row of 19 values spans two records of (10F8.0).
    std::vector<float> row(19, -1.0f);
    std::vector<InItem> items;
    for (float& x : row) items.emplace_back(&x);
    std::string first(80, ' '), second(72, ' ');
    first.replace(0, 8, "      1.");
    // Offset 64 starts the ninth field of this record, which is item 10 + 9 = 19.
    second.replace(64, 8, "     19.");
    // Both reads below share this source, because its position has to carry over from one to the
    // next.
    StringRecords source({first, second, "third"});
    const Format format = Format::constant("(10F8.0)");
    ASSERT_TRUE(format.read(source, items, BZ).ok());
    EXPECT_EQ(row[0], 1.0f);
    EXPECT_EQ(row[9], 0.0f);
    EXPECT_EQ(row[18], 19.0f);
    std::string text(5, ' ');
    // The first read left the tenth field of the second record unused, yet this one starts on a
    // fresh record. A without a width takes the length of its item, here 5.
    ASSERT_TRUE(Format::constant("(A)").read(source, {{&text}}, BZ).ok());
    EXPECT_EQ(text, "third");
}

TEST(FormatRead, IntegersSaturateInTheirType) {
    int32_t i = 0;
    int16_t h = 0, low = 0, twelve = 0;
    // The short first record is filled up with blanks to 12 columns, so BZ sees 102 followed by
    // seven zeros. BN holds on past the next slash, which is why the last "  1 2" gives 12 and not
    // 102.
    const ReadResult result =
        readAll("(BZ,I12/BN,I12,I7/I5)", {"  1 2", "99999999999  -40000", "  1 2"},
                {&i, &h, &low, &twelve}, BZ);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(i, 1020000000);  // gfortran: BZ makes "  1 2" 1020000000
    EXPECT_EQ(h, 32767);       // gfortran refuses overflow; the engine saturates
    EXPECT_EQ(low, -32768);
    EXPECT_EQ(twelve, 12);
}

TEST(FormatRead, TextLogicalAndPositioning) {
    std::string two(2, ' '), four(4, ' '), whole(3, ' ');
    // A4 into two characters keeps the rightmost two of "abcd"; A2 into four puts the text at the
    // left and pads with blanks. Each T1 goes back to the first column, so the same text is read
    // three times.
    ASSERT_TRUE(readAll("(A4,T1,A2,T1,A)", {"abcdef"}, {&two, &four, &whole}).ok());
    EXPECT_EQ(two, "cd");
    EXPECT_EQ(four, "ab  ");
    EXPECT_EQ(whole, "abc");

    int32_t i = 0, j = 0, k = 0;
    // T5 and I2 read "56" and stop before column 7; TL4 goes back to column 3 for "34"; 1X skips
    // the 5, leaving the 6.
    ASSERT_TRUE(readAll("(T5,I2,TL4,I2,1X,I1)", {"1234567890"}, {&i, &j, &k}).ok());
    EXPECT_EQ(std::vector<int32_t>({i, j, k}), std::vector<int32_t>({56, 34, 6}));

    // Each flag starts as the opposite of its expected value, so an item left untouched fails. The
    // third field lies wholly beyond the record.
    bool t = false, f = true, blank = true;
    ASSERT_TRUE(readAll("(3L4)", {" .t  Fxx"}, {&t, &f, &blank}).ok());
    EXPECT_TRUE(t);
    EXPECT_FALSE(f);
    EXPECT_FALSE(blank);  // engine rule: an all-blank field is false
}

TEST(FormatRead, BlankModeAndScaleInsideTheFormat) {
    float a = 0, b = 0, c = 0, d = 0;
    ASSERT_TRUE(readAll("(BN,F8.0,BZ,F8.0,2PF8.0,F8.0)",
                        {std::string("  12    ") + "  12    " + "     150" + "   1.5E2"},
                        {&a, &b, &c, &d}, BZ)
                    .ok());
    // The call asks for BZ, but the BN in the format overrides it for this field; under BZ it
    // would be 120000 like the next one.
    EXPECT_EQ(a, 12.0f);
    EXPECT_EQ(b, 120000.0f);
    EXPECT_EQ(c, 1.5f);    // kP divides a field without exponent by 10^k
    EXPECT_EQ(d, 150.0f);  // and leaves one with an exponent alone
}

TEST(FormatRead, DoublesAreRoundedOnceFromTheDecimalText) {
    double x = 0;
    float y = 0;
    // The 22 digits after the point are more than a 64-bit integer can hold, so they cannot simply
    // be gathered in one.
    const std::string field = "      0.1000000000000000055511";  // 30 columns
    ASSERT_TRUE(readAll("(2F30.0)", {field + field}, {&x, &y}).ok());
    EXPECT_EQ(x, 0.1);
    EXPECT_EQ(y, 0.1f);
}

TEST(FormatRead, FieldsWiderThanACard) {
    // 94, 80 and 72 columns: every character of each field counts.
    double x = 0;
    int32_t i = 0;
    double z = 0;
    // The first two numbers stand behind 70 blanks, so a reader that cut long fields short would
    // miss their digits and get 0.
    const std::string record = std::string(70, ' ') + "0.1000000000000000055511" +
                               std::string(70, ' ') + "-123456789" + "  1 5" + std::string(67, ' ');
    ASSERT_TRUE(readAll("(F94.0,I80,BZ,F72.0)", {record}, {&x, &i, &z}).ok());
    EXPECT_EQ(x, 0.1);
    EXPECT_EQ(i, -123456789);
    EXPECT_EQ(z, 1.05e69);  // "105" and 67 zeros: blanks after the first digit
}

TEST(FormatRead, EndOfFile) {
    int32_t a = 0, b = 0, c = 0;
    EXPECT_EQ(readAll("(I2)", {}, {&a}).status, Status::EndOfFile);
    EXPECT_EQ(readAll("(A)", {}, {}).status, Status::EndOfFile);  // a read needs a record

    // The slash asks for a second record that is not there, so the failure is reported at item 3,
    // while the two items already read keep their values.
    const ReadResult short2 = readAll("(2I2/I2)", {" 1 2"}, {&a, &b, &c});
    EXPECT_EQ(short2.status, Status::EndOfFile);
    EXPECT_EQ(short2.item, 3);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    // A slash after the last item at the end of the file is harmless.
    EXPECT_TRUE(readAll("(I2/)", {" 7"}, {&a}).ok());
}

TEST(FormatRead, BadFieldNamesItemAndTextAndStops) {
    int32_t a = 0, b = 0, c = -5;
    const ReadResult result = readAll("(3I4)", {"   1  x2   3"}, {&a, &b, &c});
    EXPECT_EQ(result.status, Status::BadField);
    EXPECT_EQ(result.item, 2);
    EXPECT_EQ(result.field, "  x2");
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(a, 1);
    // Its own field is good, but nothing after the first bad field is stored.
    EXPECT_EQ(c, -5);

    EXPECT_EQ(readAll("(I4)", {" 1.0"}, {&a}).status, Status::BadField);
    bool flag = false;
    EXPECT_EQ(readAll("(L2)", {" x"}, {&flag}).status, Status::BadField);
}

TEST(FormatRead, ItemsThatDoNotSuitTheDescriptor) {
    float x = 0;
    int32_t i = 0;
    EXPECT_EQ(readAll("(I4)", {"   1"}, {&x}).status, Status::BadField);
    EXPECT_EQ(readAll("(F4.0)", {"   1"}, {&i}).status, Status::BadField);
    // The field suits the descriptor here; the null pointer alone makes the item unusable, and it
    // is reported like a bad field.
    EXPECT_EQ(readAll("(I4)", {"   1"}, {static_cast<int32_t*>(nullptr)}).status, Status::BadField);
    // Items beyond a format without data descriptors.
    const ReadResult result = readAll("(5X)", {"   1"}, {&i});
    // Going through (5X) again would never use up an item, so the read must give up at the first
    // one instead of repeating the format.
    EXPECT_EQ(result.status, Status::BadField);
    EXPECT_EQ(result.item, 1);
}

}  // namespace
}  // namespace kavri
