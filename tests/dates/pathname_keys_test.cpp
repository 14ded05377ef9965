/*
 * Checks the reading of "A=value" texts. KEYVAL finds the pairs and reports each key with the
 * place and length of its value; PTHKEY puts the values of keys A to F into six pathname parts.
 * The helpers pairs and take supply the arrays and return results that can be compared. In PTHKEY
 * the lengths go both ways: on entry they can protect a part, on return they tell what became of
 * it.
 */
#include "dates/pathname_keys.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace kavri {
namespace {

// Positions count from 1: in "A=BASIN" the value is 3..7. An empty value ends at first - 1 before
// another key but at first at the end of the text, so only length tells that it is empty.
struct Pair {
    char key;
    int16_t first, last, length;
    bool operator==(const Pair&) const = default;
};

// GoogleTest prints differing pairs with this; otherwise it would show their raw bytes.
std::ostream& operator<<(std::ostream& os, const Pair& p) {
    return os << "'" << p.key << "' " << p.first << ".." << p.last << " (" << p.length << ")";
}

std::vector<Pair> pairs(std::string_view text, int16_t maxPairs = 12) {
    std::array<char, 12> keys{};
    std::array<int16_t, 12> first{}, last{}, length{};
    const int16_t count = KEYVAL({.text = text,
                                  .maxPairs = maxPairs,
                                  .keys = keys,
                                  .valueFirst = first,
                                  .valueLast = last,
                                  .valueLength = length});
    std::vector<Pair> found;
    for (int i = 0; i < count; ++i) found.push_back({keys[i], first[i], last[i], length[i]});
    return found;
}

TEST(KeyValues, FindsSingleLetterPairs) {
    struct Case {
        const char* text;
        std::vector<Pair> pairs;
    };
    const std::array<Case, 12> cases = {{
        {"A=BASIN, B=GAGE 1, C=PRECIP-INC", {{'A', 3, 7, 5}, {'B', 12, 17, 6}, {'C', 22, 31, 10}}},
        {"A=X B=Y", {{'A', 3, 3, 1}, {'B', 7, 7, 1}}},
        {"A=X B =Y", {{'A', 3, 3, 1}, {'B', 8, 8, 1}}},
        {"A= X", {{'A', 3, 4, 2}}},  // values keep their blanks
        {"A=", {{'A', 3, 3, 0}}},
        {"A=,B=Y", {{'A', 3, 2, 0}, {'B', 6, 6, 1}}},
        {"A= B=Y", {{'A', 3, 2, 0}, {'B', 6, 6, 1}}},
        {"XA=1", {{' ', 4, 4, 1}}},  // no blank or comma before the key
        {"A=1 XB=2", {{'A', 3, 3, 1}, {' ', 8, 8, 1}}},
        {"=A", {}},
        {"NO PAIRS HERE", {}},
        {"", {}},
    }};
    for (const Case& c : cases) EXPECT_EQ(pairs(c.text), c.pairs) << '"' << c.text << '"';
}

TEST(KeyValues, StopsAtTheMaximumAndTheArraysSize) {
    EXPECT_EQ(pairs("A=1,B=2,C=3", 2).size(), 2u);
    EXPECT_EQ(pairs("A=1,B=2,C=3", 0).size(), 0u);
    // The arrays hold one pair, so their size and not maxPairs decides here.
    std::array<char, 1> key{};
    std::array<int16_t, 1> first{}, last{}, length{};
    EXPECT_EQ(KEYVAL({.text = "A=1,B=2,C=3",
                      .maxPairs = 12,
                      .keys = key,
                      .valueFirst = first,
                      .valueLast = last,
                      .valueLength = length}),
              1);
}

struct Parts {
    std::array<std::string, 6> text;
    std::array<int16_t, 6> lengths;
};

// The dots show which texts were left untouched. The -2 used for B in a later test protects that
// part; the default entry protects none.
Parts take(std::string_view keywords, std::array<int16_t, 6> entry = {-16, -8, -12, -9, -4, -24}) {
    Parts p{{std::string(16, '.'), std::string(8, '.'), std::string(12, '.'), std::string(9, '.'),
             std::string(8, '.'), std::string(24, '.')},
            entry};
    PTHKEY(keywords,
           {.a = p.text[0],
            .b = p.text[1],
            .c = p.text[2],
            .d = p.text[3],
            .e = p.text[4],
            .f = p.text[5]},
           p.lengths);
    return p;
}

TEST(PathnameKeys, TakesTheGivenParts) {
    const Parts p = take("A=BASIN, C=PRECIP-INC");
    EXPECT_EQ(p.lengths, (std::array<int16_t, 6>{5, -1, 10, -1, -1, -1}));
    EXPECT_EQ(p.text[0], "BASIN           ");
    EXPECT_EQ(p.text[1], "........");
    EXPECT_EQ(p.text[2], "PRECIP-INC  ");

    const Parts all = take("A=RIVER,B=GAGE1,C=FLOW,D=15MAR1990,E=1HOUR,F=RUN 2");
    EXPECT_EQ(all.lengths, (std::array<int16_t, 6>{5, 5, 4, 9, 5, 5}));
    EXPECT_EQ(all.text[3], "15MAR1990");
    EXPECT_EQ(all.text[5], "RUN 2" + std::string(19, ' '));
}

TEST(PathnameKeys, NothingTakenMarksTheFirstLength) {
    // No "=", a small letter, a key outside A to F and an empty text all count as nothing taken:
    // -10 in the first length, -1 in the others.
    for (const char* text : {"NO KEYS HERE", "a=lower", "G=X", ""}) {
        const Parts p = take(text);
        EXPECT_EQ(p.lengths, (std::array<int16_t, 6>{-10, -1, -1, -1, -1, -1})) << text;
        EXPECT_EQ(p.text[0], std::string(16, '.'));
    }
}

TEST(PathnameKeys, ProtectedPartsAreLeftAlone) {
    const Parts p = take("A=BASIN, B=X", {-16, -2, -12, -9, -4, -24});
    EXPECT_EQ(p.lengths, (std::array<int16_t, 6>{5, -1, -1, -1, -1, -1}));
    EXPECT_EQ(p.text[1], "........");
    // A protected key does not count as taken, so the result is the same as for a text without
    // keys.
    const Parts only = take("B=X", {-16, -2, -12, -9, -4, -24});
    EXPECT_EQ(only.lengths, (std::array<int16_t, 6>{-10, -1, -1, -1, -1, -1}));
    EXPECT_EQ(only.text[1], "........");
}

TEST(PathnameKeys, ValuesAreCutToTheirPartsButKeepTheirLength) {
    const std::string forty(40, 'V');
    // B's 40 characters report a length of 32 though its text keeps 8. F is given but empty, which
    // blanks its text and sets 0, unlike a part that is not named, which keeps its text and gets
    // -1.
    const Parts p = take("B=" + forty + ", A=ONE, A=TWO, C=  X, F=");
    EXPECT_EQ(p.text[1], std::string(8, 'V'));
    EXPECT_EQ(p.lengths[1], 32);
    EXPECT_EQ(p.text[0], "TWO" + std::string(13, ' '));  // the later key wins
    EXPECT_EQ(p.lengths[0], 3);
    EXPECT_EQ(p.text[2], "  X         ");  // leading blanks count in the length
    EXPECT_EQ(p.lengths[2], 3);
    EXPECT_EQ(p.text[5], std::string(24, ' '));
    EXPECT_EQ(p.lengths[5], 0);
}

}  // namespace
}  // namespace kavri
