// Isohyet depths from the pattern tables: interpolation in the logarithm of
// the storm area, the table of each increment, and the depth at the storm
// area itself.
#include "storm/search/isodep.h"

#include <gtest/gtest.h>

#include <cmath>

#include "storm/depth/lnkstm.h"

namespace kavri {
namespace {

// Depths for storm area sa with the increments 1, 2, ..., 12 inches.
ISOHYT depthsFor(const GENTAB& gen, float sa) {
    ISOHYT iso;
    for (int j = 1; j <= 12; ++j) iso.DEPTH(20, j) = static_cast<float>(j);
    LNKSTM(iso, sa);
    ISODEP(iso, gen, sa);
    return iso;
}

// GTAB(i, k, m) = 100 m + k: the interpolated percentage shows the table
// used (hundreds) and the place between the storm areas (the rest).
GENTAB tablesByStormArea() {
    GENTAB gen;
    for (int m = 1; m <= 4; ++m) {
        for (int k = 1; k <= 33; ++k) {
            for (int i = 1; i <= 19; ++i) gen.GTAB(i, k, m) = static_cast<float>(100 * m + k);
        }
    }
    return gen;
}

// Percentages that fall by 10 an isohyet, the same for every storm area.
GENTAB tablesByIsohyet() {
    GENTAB gen;
    for (int m = 1; m <= 4; ++m) {
        for (int k = 1; k <= 33; ++k) {
            for (int i = 1; i <= 19; ++i) gen.GTAB(i, k, m) = static_cast<float>(200 - 10 * i);
        }
    }
    return gen;
}

struct AreaCase {
    float sa;
    float k;  // the interpolated storm-area position in the table
};

class PatternInterpolation : public ::testing::TestWithParam<AreaCase> {};

TEST_P(PatternInterpolation, UsesTheTableOfEachIncrement) {
    const ISOHYT iso = depthsFor(tablesByStormArea(), GetParam().sa);
    for (int j = 1; j <= 12; ++j) {
        const int m = j <= 3 ? j : 4;
        const float percent = static_cast<float>(100 * m) + GetParam().k;
        for (int i : {1, 10, 19}) {
            EXPECT_NEAR(iso.DEPTH(i, j), 0.01f * percent * static_cast<float>(j), 2e-5f * j)
                << "isohyet " << i << ", increment " << j;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PatternInterpolation,
                         ::testing::Values(AreaCase{10, 1},      // the first row
                                           AreaCase{1000, 17},   // an entry: exactly that row
                                           AreaCase{2150, 21},   // and so is a later one
                                           AreaCase{20000, 33},  // the last row
                                           AreaCase{std::sqrt(100.0f * 140.0f),
                                                    7.5f},  // half way in ln(area)
                                           AreaCase{std::sqrt(15000.0f * 18000.0f), 31.5f}));

TEST(PatternInterpolation, AStormAreaOnATableEntryTakesItsPercentagesExactly) {
    GENTAB gen = tablesByStormArea();
    gen.GTAB(5, 17, 1) = 123.4f;
    gen.GTAB(5, 16, 1) = 5.0f;
    gen.GTAB(5, 18, 1) = 999.0f;
    ISOHYT iso;
    iso.DEPTH(20, 1) = 100.0f;  // one percent of it is 1
    LNKSTM(iso, 1000);
    ISODEP(iso, gen, 1000);
    EXPECT_FLOAT_EQ(iso.DEPTH(5, 1), 123.4f);
}

TEST(StormRowDepth, InterpolatesBetweenItsIsohyetsForTheThreeLargestIncrements) {
    // Half way between D (100) and E (175) in ln(area): the percentages 160
    // and 150 give 155 percent; later increments keep the PMP increment.
    const ISOHYT iso = depthsFor(tablesByIsohyet(), std::sqrt(100.0f * 175.0f));
    for (int j = 1; j <= 12; ++j) {
        const float expected = j <= 3 ? 1.55f * static_cast<float>(j) : static_cast<float>(j);
        EXPECT_NEAR(iso.DEPTH(20, j), expected, 1e-5f * j) << "increment " << j;
        EXPECT_NEAR(iso.DEPTH(4, j), 1.6f * static_cast<float>(j), 1e-5f * j);
    }
}

TEST(StormRowDepth, AStormAreaOnAnIsohyetTakesThatIsohyetsDepths) {
    for (const int row : {1, 6, 9, 16}) {
        ISOHYT iso0;
        const float sa = iso0.ISOARE(row);
        const ISOHYT iso = depthsFor(tablesByIsohyet(), sa);
        for (int j = 1; j <= 3; ++j) {
            EXPECT_EQ(iso.DEPTH(20, j), iso.DEPTH(row, j)) << "area " << sa << ", increment " << j;
        }
    }
}

}  // namespace
}  // namespace kavri
