// Parsing of format texts: what is accepted, and errors with their column
// for everything else, without crashing on any text.
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "common/format.h"

namespace kavri {
namespace {

// Checks the parser from three sides: a table of malformed texts with the column each error must
// name, accepted texts judged by the records they write, and random texts that must give either a
// format or an error. Columns count from 1, and one past the last character means that the text
// ended too early. The table and the accepted texts meet at the limits, such as 32 levels of
// parentheses allowed and 33 refused.
struct BadFormat {
    std::string text;
    int column;
};

// GoogleTest finds this by the namespace of BadFormat, so it must stay in the same one; failures
// then show the text instead of the bytes of the struct.
void PrintTo(const BadFormat& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class MalformedFormat : public ::testing::TestWithParam<BadFormat> {};

TEST_P(MalformedFormat, IsAnErrorWithItsColumn) {
    const auto parsed = Format::parse(GetParam().text);
    const auto* error = std::get_if<FormatError>(&parsed);
    // Stops here if the text was accepted, because the lines below dereference the pointer.
    ASSERT_NE(error, nullptr);
    EXPECT_EQ(error->column, GetParam().column) << error->message;
    EXPECT_FALSE(error->message.empty());
}

// The column names the place of the cause: the opening quote for a literal without an end, the
// number itself for a bad count or width, and the character found where something is missing, as
// in (F8), where column 4 is the parenthesis in place of the point.
INSTANTIATE_TEST_SUITE_P(
    Texts, MalformedFormat,
    ::testing::Values(BadFormat{"", 1}, BadFormat{"   ", 1}, BadFormat{"(I5", 4},
                      BadFormat{"((I5)", 6}, BadFormat{"(I5))", 5}, BadFormat{"(I5,)", 5},
                      BadFormat{"(,I5)", 2}, BadFormat{"('abc", 2}, BadFormat{"(\"abc'", 2},
                      BadFormat{"(5Habc)", 2}, BadFormat{"(F8)", 4}, BadFormat{"(F8.)", 5},
                      BadFormat{"(F0.2)", 3}, BadFormat{"(I0)", 3}, BadFormat{"(I2.3)", 5},
                      BadFormat{"(E10.3E0)", 8}, BadFormat{"(L)", 3}, BadFormat{"(T0)", 3},
                      BadFormat{"(TL)", 4}, BadFormat{"(0X)", 2}, BadFormat{"(1001X)", 2},
                      BadFormat{"(99999999999F8.2)", 2}, BadFormat{"(10001I5)", 2},
                      BadFormat{"(3'ab')", 3}, BadFormat{"(-1X)", 2}, BadFormat{"(P)", 2},
                      BadFormat{"(1001P)", 2}, BadFormat{"(BX)", 2}, BadFormat{"(Q5)", 2},
                      BadFormat{"(G10.3)", 2}, BadFormat{"(ES10.3)", 2}, BadFormat{"(Z8)", 2},
                      // 33 levels of parentheses; 32 are allowed.
                      BadFormat{std::string(33, '(') + "I5" + std::string(33, ')'), 33},
                      // One pass would cost more than a million steps.
                      BadFormat{"(1000(1000(2X)))", 1}, BadFormat{"(10000(10000I5))", 1}));

// A text that fails to parse is recorded as a failure, and the empty format is returned so that
// the calling test can go on with its other texts.
Format parsed(const std::string& text) {
    auto result = Format::parse(text);
    const auto* error = std::get_if<FormatError>(&result);
    EXPECT_EQ(error, nullptr) << text << ": " << (error ? error->message : "");
    return error ? Format::constant("()") : std::get<Format>(result);
}

TEST(FormatParse, SpellingsOfTheSameFormat) {
    const std::vector<OutValue> values{1.5f, 2.25f, 3};
    // The spellings below leave out the outer parentheses, use small letters, put blanks inside
    // descriptors or drop commas, and each must write this same record.
    const auto expected = Format::constant("('PI',F6.3,F8.3,I3)").write(values);
    for (const char* text : {"'PI',F6.3,F8.3,I3", "('PI',f6.3,f8.3,i3)",
                             " ( 'PI' , F 6 . 3 , F8.3,I 3 )  ", "('PI'F6.3F8.3I3)"}) {
        EXPECT_EQ(parsed(text).write(values), expected) << text;
    }
    EXPECT_EQ(parsed(std::string(32, '(') + "I5" + std::string(32, ')')).write({{7}}),
              std::vector<std::string>{"    7"});
    // 999 times 1000 blanks stays just below the limit of a million steps that the table above
    // tests from the other side.
    EXPECT_EQ(parsed("(999(1000X),I1)").write({{7}}),
              std::vector<std::string>{std::string(999000, ' ') + "7"});
    EXPECT_EQ(parsed("()").write({}), std::vector<std::string>{""});
    // The slash ends the first record. After the second value the colon finds no data left, so the
    // output stops there.
    EXPECT_EQ(parsed("(I1/I1:I1)").write({{1}, {2}}), (std::vector<std::string>{"1", "2"}));
}

TEST(FormatParse, TextIsKeptAndConstantsThrowOnError) {
    EXPECT_EQ(parsed("('PI',F6.3,9F8.3)   ").text(), "('PI',F6.3,9F8.3)   ");
    EXPECT_THROW(Format::constant("(F8"), std::logic_error);
    const Format original = Format::constant("(I2)");
    Format copy = original;
    Format assigned = Format::constant("(A)");
    assigned = copy;
    // Compares what is written and not only the text, so the copied and assigned format must carry
    // its parsed content too.
    EXPECT_EQ(assigned.write({{5}}), original.write({{5}}));
    EXPECT_EQ(assigned.text(), "(I2)");
}

// Random texts over the format alphabet: each is either a format or an
// error, and a format then writes and reads without failing.
TEST(FormatParse, RandomTextsNeverCrash) {
    // Parentheses, commas and blanks are repeated to make them likelier, which lets more of the
    // texts parse.
    const std::string alphabet = "(((()))),,,''\"0123456789IFEDALXTPBNZSHR/:.+- ifx";
    std::mt19937 random(12345);
    std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
    std::uniform_int_distribution<int> length(1, 24);
    // The types are mixed on purpose: a random descriptor often meets a value of another type, and
    // the writer must cope with that.
    const std::vector<OutValue> values{1, 2.5f, -3.25, std::string("ab"), true, 1e30f};
    int accepted = 0;
    for (int n = 0; n < 20000; ++n) {
        std::string text;
        for (int i = length(random); i > 0; --i) text += alphabet[pick(random)];
        auto result = Format::parse(text);
        if (const auto* error = std::get_if<FormatError>(&result)) {
            ASSERT_GE(error->column, 1) << text;
            // One past the end is allowed, for errors found only when the text runs out.
            ASSERT_LE(error->column, static_cast<int>(text.size()) + 1) << text;
            continue;
        }
        ++accepted;
        const Format& format = std::get<Format>(result);
        (void)format.write(values);
        // The outcome of the read is ignored, since random descriptors need not fit these records
        // or types; the test asks only that the call returns.
        int32_t i = 0;
        float x = 0;
        std::string s(3, ' ');
        bool b = false;
        StringRecords source({"  12 3.5E1 T abc", "-7", "x"});
        (void)format.read(source, {{&i}, {&x}, {&s}, {&b}, {&i}}, BlankMode::Zero);
    }
    EXPECT_GT(accepted, 100);  // the texts did reach the writer and reader
}

}  // namespace
}  // namespace kavri
