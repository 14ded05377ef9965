/*
 * Checks how six pathname parts become one "/A/B/C/D/E/F/" text, through PTHFRM, which takes whole
 * texts, and PTHFRL, which is also given a length for each. Results are compared with the
 * blank-filled pathname and with the length, which leaves the fill out. The cases go from plain
 * joining to the 80-character limit, shorter result texts and lengths that disagree with their
 * texts.
 */
#include "dates/pathname_form.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

namespace kavri {
namespace {

// Two full parts and their three slashes take 67 characters, so 80 leave 13: nine of C and the
// last four slashes.
const std::string k32A(32, 'A');
const std::string k32B(32, 'B');
const std::string kC = "CCCCCCCCCDDDDDDDDDDDDDDDDDDDDDDD";  // 9 C then 23 D

struct Formed {
    std::string pathname;
    int16_t length;
};

// The '#' fill and the -1 are no valid results, so characters or a length left unset show up in
// the comparison.
Formed form(const std::array<std::string, 6>& p, std::size_t size = 80) {
    Formed f{std::string(size, '#'), -1};
    PTHFRM({.a = p[0], .b = p[1], .c = p[2], .d = p[3], .e = p[4], .f = p[5]}, f.pathname,
           f.length);
    return f;
}

// s must not be longer than size, because the unsigned subtraction would wrap round to a huge
// count.
std::string padded(const std::string& s, std::size_t size = 80) {
    return s + std::string(size - s.size(), ' ');
}

TEST(PathnameForm, PartsAreTrimmedAndJoined) {
    struct Case {
        std::array<std::string, 6> parts;
        std::string pathname;
    };
    const std::array<Case, 5> cases = {{
        {{"AA", " B ", "", "01JAN1999", "1HOUR", "RUN1"}, "/AA/B//01JAN1999/1HOUR/RUN1/"},
        {{"", "", "", "", "", ""}, "///////"},
        {{"BASIN", "GAGE 1", "PRECIP-INC", "", "6HOUR", ""}, "/BASIN/GAGE 1/PRECIP-INC//6HOUR//"},
        {{k32A + "XYZ", "", "", "", "", ""}, "/" + k32A + "//////"},  // cut to 32
        {{"  lower  ", "", "", "", "", "   "}, "/lower//////"},
    }};
    for (const Case& c : cases) {
        const Formed f = form(c.parts);
        EXPECT_EQ(f.pathname, padded(c.pathname));
        EXPECT_EQ(f.length, static_cast<int16_t>(c.pathname.size()));
    }
}

TEST(PathnameForm, OverLongPathnamesKeepSevenSlashesIn80) {
    struct Case {
        std::array<std::string, 6> parts;
        std::string pathname;
    };
    // In the last case C, D and their slashes end at 76, so E keeps two of its 13 characters and F
    // none: 76 + 2 + 2 slashes = 80.
    const std::array<Case, 5> cases = {{
        // Exactly 80: no cut.
        {{k32A, k32B, "CCCCCCCCC", "", "", ""}, "/" + k32A + "/" + k32B + "/CCCCCCCCC////"},
        // C does not fit: its first 9 characters and four slashes in 77..80.
        {{k32A, k32B, kC, "", "", ""}, "/" + k32A + "/" + k32B + "/CCCCCCCCC////"},
        // The part being placed ends at 80 with its slashes still to come.
        {{k32A, k32B, "CCCCCCCCCC", "", "", ""}, "/" + k32A + "/" + k32B + "/CCCCCCCCC////"},
        // F's own slash falls on 80: the slashes before it move down.
        {{k32A, k32B, "CCCCCCCCCC", "", "", "F"}, "/" + k32A + "/" + k32B + "/CCCCCCCCC////"},
        {{k32A, k32B, "CCC", "DDDD", "EEEEEEEEEEEEE", "F"},
         "/" + k32A + "/" + k32B + "/CCC/DDDD/EE//"},
    }};
    for (const Case& c : cases) {
        // The text is longer than 80 to show that the limit is the pathname's own, with blanks in
        // 81..90.
        const Formed f = form(c.parts, 90);
        EXPECT_EQ(f.pathname, padded(c.pathname, 90));
        EXPECT_EQ(f.length, 80);
        EXPECT_EQ(std::count(f.pathname.begin(), f.pathname.end(), '/'), 7);
    }
}

TEST(PathnameForm, ShortPathnameTextsAreLimitedToTheirLength) {
    // Seven slashes leave 13 of the 20 characters: ten for A and three for B.
    const Formed f = form({"ABCDEFGHIJ", "KLMNOPQRST", "", "", "", ""}, 20);
    EXPECT_EQ(f.pathname, "/ABCDEFGHIJ/KLM/////");
    EXPECT_EQ(f.length, 20);
    const Formed tiny = form({"A", "B", "C", "D", "E", "F"}, 3);
    EXPECT_EQ(tiny.pathname, "///");
    EXPECT_EQ(tiny.length, 3);
    const Formed none = form({"A", "B", "C", "D", "E", "F"}, 0);
    EXPECT_EQ(none.length, 0);
}

TEST(PathnameForm, GivenLengthsSelectThePartsCharacters) {
    std::string pathname(80, '#');
    int16_t length = -1;
    const std::string forty = k32A + "ZZZZZZZZ";
    // B's three characters "AB " lose their blank, C is cut from 40 to 32, D ends with its text,
    // and zero or negative lengths give empty parts: 5 + 32 + 10 = 47.
    PTHFRL({.a = "HOLDS TEXT",
            .na = 0,
            .b = "AB CD",
            .nb = 3,
            .c = forty,
            .nc = 40,
            .d = "XY",
            .nd = 10,
            .e = "1HOUR",
            .ne = -4,
            .f = "RUN1",
            .nf = 4},
           pathname, length);
    EXPECT_EQ(pathname, padded("//AB/" + k32A + "/XY//RUN1/"));
    EXPECT_EQ(length, 47);
    // The same text is used again, so the tail of the longer first pathname must be blanked.
    PTHFRL({.a = "A",
            .na = 1,
            .b = "B",
            .nb = 1,
            .c = "C",
            .nc = 1,
            .d = "D",
            .nd = 1,
            .e = "E",
            .ne = 1,
            .f = "F",
            .nf = 1},
           pathname, length);
    EXPECT_EQ(pathname, padded("/A/B/C/D/E/F/"));
    EXPECT_EQ(length, 13);
}

}  // namespace
}  // namespace kavri
