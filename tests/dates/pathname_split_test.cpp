/*
 * Checks the way back from a pathname to its six parts. PTHSLH locates the parts between the first
 * seven slashes, and PTHSPL returns their texts in fixed fields together with their lengths. Both
 * report status 0 when all seven slashes are there; PTHSPL gives -1 otherwise but still returns
 * the parts that were closed by a slash.
 */
#include "dates/pathname_split.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace kavri {
namespace {

TEST(PathnameSlashes, LocatesTheSixParts) {
    PartPositions first{}, last{}, lengths{};
    int16_t status = 5;
    PTHSLH("/A/B/C/D/E/F/", first, last, lengths, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(first, (PartPositions{2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(last, (PartPositions{2, 4, 6, 8, 10, 12}));
    EXPECT_EQ(lengths, (PartPositions{1, 1, 1, 1, 1, 1}));

    // Text before the first slash and after the seventh is ignored. The empty second part starts
    // at 7, on its closing slash, and ends at 6, so last - first + 1 gives 0.
    PTHSLH("XX/AA//CCC/D/E/F/TAIL   ", first, last, lengths, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(first, (PartPositions{4, 7, 8, 12, 14, 16}));
    EXPECT_EQ(last, (PartPositions{5, 6, 10, 12, 14, 16}));
    EXPECT_EQ(lengths, (PartPositions{2, 0, 3, 1, 1, 1}));
}

struct SplitCase {
    std::string pathname;
    // Number of characters to search. It may exceed the text, and a negative one finds nothing.
    // With 9, "/A/B/C/D/" is seen, which closes four parts.
    int16_t n;
    int16_t status;
    std::array<std::string, 6> parts;  // as received in 10-character fields, trimmed
    std::array<int16_t, 6> lengths;
};

const std::array<SplitCase, 9> kSplits = {{
    {"/A/B/C/D/E/F/", 80, 0, {"A", "B", "C", "D", "E", "F"}, {1, 1, 1, 1, 1, 1}},
    {"/A/B/C/D/E/", 80, -1, {"A", "B", "C", "D", "E", ""}, {1, 1, 1, 1, 1, 0}},
    {"XX/A/B/C/D/E/F/", 80, 0, {"A", "B", "C", "D", "E", "F"}, {1, 1, 1, 1, 1, 1}},
    {"////////", 80, 0, {"", "", "", "", "", ""}, {0, 0, 0, 0, 0, 0}},
    {"/AA/B//01JAN1999/1HOUR/RUN1/",
     80,
     0,
     {"AA", "B", "", "01JAN1999", "1HOUR", "RUN1"},
     {2, 1, 0, 9, 5, 4}},
    {"/A/B/C/D/E/F/", 9, -1, {"A", "B", "C", "D", "", ""}, {1, 1, 1, 1, 0, 0}},
    {"/A/B/C/D/E/F/", -3, -1, {"", "", "", "", "", ""}, {0, 0, 0, 0, 0, 0}},
    {"NO SLASHES", 80, -1, {"", "", "", "", "", ""}, {0, 0, 0, 0, 0, 0}},
    {"/PRECIP-INCREMENTAL/B/C/D/E/F/",
     80,
     0,
     {"PRECIP-INC", "B", "C", "D", "E", "F"},
     {18, 1, 1, 1, 1, 1}},  // cut to the part's field, length as found
}};

TEST(PathnameSplit, SplitsIntoPartsAndLengths) {
    for (const SplitCase& c : kSplits) {
        const PathnameParts split = PTHSPL(c.pathname, c.n, 10);
        EXPECT_EQ(split.status, c.status) << c.pathname;
        EXPECT_EQ(split.lengths, c.lengths) << c.pathname;
        for (std::size_t i = 0; i < split.parts.size(); ++i) {
            // Each part comes back exactly 10 characters wide, blank-filled or cut.
            EXPECT_EQ(split.parts[i], (c.parts[i] + std::string(10, ' ')).substr(0, 10))
                << c.pathname << " part " << i + 1;
        }
    }
}

}  // namespace
}  // namespace kavri
