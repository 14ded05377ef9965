#include "storm/temporal/ddcurv.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scenario.h"
#include "storm/depth/lnkstm.h"
#include "storm/pmp/crvfit.h"
#include "storm/pmp/crvint.h"
#include "temporal_fixture.h"

namespace kavri {
namespace {

constexpr int kStormRow = 20;

class DdcurvTest : public test::TemporalFixture {
  protected:
    void SetUp() override {
        test::fillStorm(ctx);
        LNKSTM(ctx.isohyt, test::kStormArea);  // between J and K
    }
    void run() { DDCURV(ctx, test::kStormArea, ctx.timdst.RATIO1, DURMIN.values(), DDTAB); }

    // The 1-hour ratio of standard isohyet i by hand: GTAB5 rises by 0.002 per
    // isohyet and 0.001 per pattern row; 1650 lies between the rows of 1500
    // (19) and 1800 (20) at the log weight ln(1650/1500)/ln(1800/1500).
    static double ratio(int i) {
        const double f1 = std::log(1650.0 / 1500.0) / std::log(1800.0 / 1500.0);
        return 0.3 + 0.002 * (i - 1) + 0.001 * (18.0 + f1);
    }

    DepthDurationTable DDTAB;
};

// From 6 hours on the table accumulates the 6-hour increments in order of
// size; isohyet A's are 6, 2.5, 1.6, ... inches.
TEST_F(DdcurvTest, SixHoursAndLongerAccumulateTheIncrements) {
    run();
    const double cumulativeA[] = {6.0,   8.5,   10.1,  11.3,  12.2,  12.95,
                                  13.55, 14.05, 14.47, 14.82, 15.12, 15.37};
    for (int n = 0; n < 12; ++n) {
        EXPECT_NEAR(DDTAB(1, kSixHourColumn + n), cumulativeA[n], 1e-5) << "column " << 8 + n;
        EXPECT_NEAR(
            DDTAB(kStormRow, kSixHourColumn + n) - (n == 0 ? 0.0f : DDTAB(kStormRow, 7 + n)),
            ctx.isohyt.DEPTH(kStormRow, n + 1), 1e-5);
    }
}

// The isohyets A..J lie within the storm area: their curves pass through
// the 1-hour depth, ratio times 6-hour depth. The storm row's ratio lies
// between J's and K's at the log weight of 1650 between 1500 and 2150.
TEST_F(DdcurvTest, OneHourPointOfTheIsohyetsWithinTheStormArea) {
    run();
    for (int i = 1; i <= 10; ++i) {
        EXPECT_NEAR(DDTAB(i, 5), ratio(i) * ctx.isohyt.DEPTH(i, 1), 1e-5) << "isohyet " << i;
    }
    const double w = std::log(1650.0 / 1500.0) / std::log(2150.0 / 1500.0);
    const double stormRatio = ratio(10) + (ratio(11) - ratio(10)) * w;
    EXPECT_NEAR(DDTAB(kStormRow, 5), stormRatio * ctx.isohyt.DEPTH(kStormRow, 1), 1e-5);
}

// An isohyet larger than the storm area (K..S) has no 1-hour point: below
// 6 hours its depths are those of the curve through (0, 0) and its depths at
// 6, 12, 18 and 24 hours alone.
TEST_F(DdcurvTest, IsohyetsBeyondTheStormAreaHaveNoOneHourPoint) {
    run();
    for (int i : {11, 15, 19}) {
        const float x[] = {0.0f, 360.0f, 720.0f, 1080.0f, 1440.0f};
        const float y[] = {0.0f, DDTAB(i, 8), DDTAB(i, 9), DDTAB(i, 10), DDTAB(i, 11)};
        CRVCOM crv;
        int16_t ierr = 0;
        float slope = 0.0f;
        CRVFIT(ctx, crv, {.IPRT = 0, .NVAL = 5, .X = x, .Y = y}, ierr);
        for (int c = 1; c <= 7; ++c) {
            EXPECT_FLOAT_EQ(
                DDTAB(i, c),
                CRVINT(ctx, crv, {.IEXTR = 1, .NVAL = 5, .X = x, .Y = y, .XIN = DURMIN(c)}, slope,
                       ierr))
                << "isohyet " << i << ", column " << c;
        }
        EXPECT_GT(std::abs(DDTAB(i, 5) - ratio(i) * DDTAB(i, 8)), 0.1) << "isohyet " << i;
    }
}

TEST_F(DdcurvTest, PrintsTheHeadingAndTheRowsOfAToS) {
    ctx.cardio.LINES = 35;  // 26 more lines do not fit
    run();
    const test::Lines lines = takeReport();
    ASSERT_EQ(lines.size(), 1u + 5u + 19u);
    EXPECT_EQ(lines[0], "1");
    EXPECT_EQ(lines[1], "");
    EXPECT_EQ(lines[2], std::string(53, ' ') + " DEPTH VS. DURATION");
    EXPECT_EQ(lines[3], "");
    EXPECT_EQ(lines[4],
              " ISOHYET   5MIN 10MIN 15MIN 30MIN  1-HR  2-HR  3-HR  6-HR 12-HR 18-HR 24-HR"
              " 30-HR 36-HR 42-HR 48-HR 54-HR 60-HR 66-HR 72-HR");
    EXPECT_EQ(lines[5], "");
    EXPECT_EQ(lines[6].substr(0, 33), "    A      0.19  0.39  0.57  1.10");
    EXPECT_EQ(lines[6].substr(51),
              "  6.00  8.50 10.10 11.30 12.20 12.95 13.55 14.05 14.47 14.82"
              " 15.12 15.37");
    for (int i = 1; i <= 19; ++i) {
        EXPECT_EQ(lines[5 + i].substr(0, 5), std::string(4, ' ') + ctx.isohyt.LABEL(i));
        EXPECT_EQ(lines[5 + i].size(), 9u + 19u * 6u);
    }
    EXPECT_EQ(ctx.cardio.LINES, 1 + 5 + 19);
}

}  // namespace
}  // namespace kavri
