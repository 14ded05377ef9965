/*
 * Runs the text routines over tables of small cases, most of them at the edges: empty or blank
 * text, spans that leave the text, full outputs. Positions count from one, which leaves 0 to mean
 * that nothing was found. Where a routine also answers through a reference argument, the loops
 * first set that variable to a value no case expects, so a routine that forgets to write it fails.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "common/text.h"

namespace kavri {
namespace {

TEST(TextLimits, LastAndFirstNonBlank) {
    struct Case {
        std::string_view text;
        int first, last;
    };
    // In "  AB C  " the first non-blank is at 3 and the last at 6; the blank between them does not
    // matter. Text without a non-blank gives 0 for both.
    const Case cases[] = {
        {"", 0, 0}, {"    ", 0, 0}, {"A", 1, 1}, {"  AB C  ", 3, 6}, {"X      Y", 1, 8},
    };
    for (const Case& c : cases) {
        int n = -5;
        EXPECT_EQ(LASTNB(c.text, n), c.last) << '"' << c.text << '"';
        EXPECT_EQ(n, c.last);
        EXPECT_EQ(LASTNB(c.text), c.last);
        int first = -5, last = -5;
        NBLIMS(c.text, first, last);
        EXPECT_EQ(first, c.first) << '"' << c.text << '"';
        EXPECT_EQ(last, c.last) << '"' << c.text << '"';
    }
}

TEST(TextCase, UppercasesOnlyAsciiLetters) {
    // The characters `, { and @ sit right next to the letter ranges in ASCII, so a bound off by
    // one would change them. The \xe9 has to come last, since a hex escape takes in any hex digits
    // that follow it.
    std::string text = "abz AZ 09 {}`@ mIxEd\xe9";
    UPPERC(text);
    EXPECT_EQ(text, "ABZ AZ 09 {}`@ MIXED\xe9");
}

TEST(TextSqueeze, CopiesNonBlanksUntilOutputFull) {
    struct Case {
        std::string_view input;
        std::string output;  // before
        std::string expected;
        int count;
    };
    // The output keeps its length, and what lies beyond the copied characters stays as it was: " 5
    // MAR 99" gives six characters, and the last four asterisks remain. The count is the number
    // copied, so "A B C D" into three places gives 3.
    const Case cases[] = {
        {" 5 MAR 99", "**********", "5MAR99****", 6},
        {"A B C D", "xyz", "ABC", 3},
        {"    ", "abc", "abc", 0},
        {"", "abc", "abc", 0},
        {"AB", "", "", 0},
    };
    for (const Case& c : cases) {
        std::string out = c.output;
        int count = -1;
        SQZBLK(c.input, out, count);
        EXPECT_EQ(out, c.expected) << c.input;
        EXPECT_EQ(count, c.count) << c.input;
    }
}

// The text keeps its length, and an empty fill string means blanks.
TEST(TextFill, FillsWithFirstCharacter) {
    std::string text = "abcde";
    FILLCH(text, "*#");
    EXPECT_EQ(text, "*****");
    FILLCH(text, "");
    EXPECT_EQ(text, "     ");
    std::string empty;
    FILLCH(empty, "x");
    EXPECT_EQ(empty, "");
}

TEST(TextDifference, FirstAndLastMismatch) {
    struct Case {
        std::string_view text, pattern;
        int first, last;
    };
    // The pattern is compared at every start where it fits whole, not in steps of its own length.
    // For "ababab" and "ab" those are 1 to 5; 1, 3 and 5 match, so the first mismatch is 2 and the
    // last 4.
    const Case cases[] = {
        {"   AB  ", " ", 4, 5},  // first/last non-blank
        {"       ", " ", 0, 0},  // matches everywhere
        {"ababab", "ab", 2, 4},  // offset by one never matches "ab"
        {"abab", "abab", 0, 0},  // one position, equal
        {"abac", "abab", 1, 1},  // one position, differs
        {"ab", "abc", 0, 0},     // pattern longer than text
        {"", " ", 0, 0},         // empty text
        {"abc", "", 0, 0},       // empty pattern: nothing to compare
        {"XXXYX", "X", 4, 4},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FSTDIF(c.text, c.pattern), c.first) << '"' << c.text << "\" / \"" << c.pattern;
        EXPECT_EQ(LSTDIF(c.text, c.pattern), c.last) << '"' << c.text << "\" / \"" << c.pattern;
    }
}

TEST(TextOccurrence, LastOccurrence) {
    struct Case {
        std::string_view text, pattern;
        int at;
    };
    // Occurrences may overlap: "aa" in "aaaa" starts at 1, 2 and 3, and the last start is the
    // answer.
    const Case cases[] = {
        {"/A/B/C/", "/", 7}, {"abcabc", "bc", 5}, {"aaaa", "aa", 3}, {"abc", "d", 0},
        {"ab", "abc", 0},    {"", "a", 0},        {"abc", "", 0},    {"abc", "abc", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LSTOCC(c.text, c.pattern), c.at) << '"' << c.text << "\" / \"" << c.pattern;
    }
}

// Set text: digits at 1..10, the letters at 11..16.
constexpr std::string_view kSet = "0123456789ABCDEF";

TEST(TextSetSearch, FindsInSetForwardAndBackward) {
    struct Case {
        std::string_view text;
        int start, count, setFirst, setLength;
        int at, which;
    };
    // The sign of count gives the direction, with start as the first position looked at. The
    // second result counts within the chosen part of the set: 'B' is at 12 in kSet, but 2nd in the
    // part that starts at 11.
    const Case cases[] = {
        {"AB12CD", 1, 6, 1, 10, 3, 2},    // first digit is '1', set position 2
        {"AB12CD", 1, 2, 1, 10, 0, 0},    // digits lie outside the scanned span
        {"AB12CD", 6, -6, 1, 10, 4, 3},   // backward: '2' found first
        {"AB12CD", 6, -2, 1, 10, 0, 0},   // backward over "DC" only
        {"AB12CD", 2, 5, 11, 6, 2, 2},    // letters subset, 'B' is its 2nd
        {"AB12CD", 1, 6, 13, 4, 5, 1},    // subset "CDEF": 'C' first
        {"AB12CD", 1, 0, 1, 16, 0, 0},    // nothing scanned
        {"AB12CD", 4, 100, 1, 10, 4, 3},  // span clipped at the text's end
        {"AB12CD", 10, -7, 11, 6, 6, 4},  // start beyond the end: clipped
        {"AB12CD", 1, 6, 1, 0, 0, 0},     // empty set
        {"", 1, 5, 1, 16, 0, 0},          // empty text
    };
    for (const Case& c : cases) {
        int which = -9;
        // Designated initializers must keep the order in which the fields are declared.
        EXPECT_EQ(FNDSET({.text = c.text,
                          .start = c.start,
                          .count = c.count,
                          .set = kSet,
                          .setFirst = c.setFirst,
                          .setLength = c.setLength},
                         which),
                  c.at)
            << c.start << ',' << c.count << ',' << c.setFirst << ',' << c.setLength;
        EXPECT_EQ(which, c.which) << c.start << ',' << c.count;
    }
}

TEST(TextSetSearch, FindsNotInSetForwardAndBackward) {
    struct Case {
        std::string_view text;
        int start, count, setFirst, setLength;
        int at;
    };
    // With an empty set every character lies outside it, so the first one scanned is the answer. A
    // start of 0 with count 2 covers positions 0 and 1, and only 1 exists.
    const Case cases[] = {
        {"05MAR1999", 9, -9, 1, 10, 5},  // last non-digit is 'R'
        {"05MAR1999", 1, 9, 1, 10, 3},   // first non-digit is 'M'
        {"1999", 4, -4, 1, 10, 0},       // all digits
        {"1999", 1, 4, 1, 0, 1},         // empty set: first character
        {"1999", 0, 2, 1, 0, 1},         // position 0 is skipped
        {"", 1, 3, 1, 10, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FNDNOT(c.text, c.start, c.count, kSet, c.setFirst, c.setLength), c.at)
            << c.text << ' ' << c.start << ',' << c.count;
    }
}

TEST(TextInteger, ReadsDecimalIntegers) {
    struct Case {
        std::string_view text;
        int start, length;
        int32_t value;
        int error;
    };
    // A failure returns -1, which is also a valid value, so only the error argument tells them
    // apart. The range is not symmetric: 2147483648 fails, but with a minus sign it is INT32_MIN
    // and passes.
    const Case cases[] = {
        {"12345", 1, 5, 12345, 0},
        {"xx 42 yy", 3, 4, 42, 0},   // blanks around the field
        {"1 9 9 9", 1, 7, 1999, 0},  // blanks inside are ignored
        {"  -17", 1, 5, -17, 0},
        {"+8", 1, 2, 8, 0},
        {"- 5", 1, 3, -5, 0},
        {"-0", 1, 2, 0, 0},
        {"2147483647", 1, 10, 2147483647, 0},
        {"-2147483648", 1, 11, INT32_MIN, 0},
        {"-1", 1, 2, -1, 0},            // a true -1 has error 0
        {"2147483648", 1, 10, -1, -1},  // beyond 32 bits
        {"99999999999999999999", 1, 20, -1, -1},
        {"     ", 1, 5, -1, -1},  // all blank
        {"-", 1, 1, -1, -1},      // sign alone
        {"5-", 1, 2, -1, -1},     // sign after digits
        {"+-5", 1, 3, -1, -1},    // two signs
        {"1.5", 1, 3, -1, -1},
        {"12a", 1, 3, -1, -1},
        {"123", 0, 2, -1, -1},  // bad start
        {"123", 2, 3, -1, -1},  // runs past the text
        {"123", 1, 0, -1, -1},  // no length
        {"", 1, 1, -1, -1},
    };
    for (const Case& c : cases) {
        int error = 7;
        EXPECT_EQ(TXTINT(c.text, c.start, c.length, error), c.value)
            << '"' << c.text << "\" " << c.start << ',' << c.length;
        EXPECT_EQ(error, c.error) << '"' << c.text << "\" " << c.start << ',' << c.length;
    }
}

TEST(TextInteger, LengthLimitIsFifty) {
    const std::string fifty = std::string(49, ' ') + "7";
    int error = 1;
    EXPECT_EQ(TXTINT(fifty, 1, 50, error), 7);
    EXPECT_EQ(error, 0);
    // The extra blank leaves the number itself unchanged, so only the length of 51 can cause the
    // failure.
    const std::string fiftyOne = fifty + " ";
    EXPECT_EQ(TXTINT(fiftyOne, 1, 51, error), -1);
    EXPECT_EQ(error, -1);
}

// Padding and cutting both happen on the right, and trimming leaves leading blanks alone.
TEST(TextFixed, CutsPadsAndTrims) {
    EXPECT_EQ(fixedText("ABC", 5), "ABC  ");
    EXPECT_EQ(fixedText("ABCDEF", 4), "ABCD");
    EXPECT_EQ(fixedText("", 2), "  ");
    EXPECT_EQ(fixedText("AB", 0), "");
    EXPECT_EQ(trimRight("AB  "), "AB");
    EXPECT_EQ(trimRight("  AB"), "  AB");
    EXPECT_EQ(trimRight("    "), "");
    EXPECT_EQ(trimRight(""), "");
}

}  // namespace
}  // namespace kavri
