// The shipped illustrative pattern tables against the depth computation: a
// storm whose isohyet of its own area is the basin averages, over that
// basin, close to the storm-area increment, for every storm area of the
// tables and each of the four pattern tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "report.h"
#include "storm/search/stmdep.h"
#include "storm_oracle.h"

namespace kavri {
namespace {

TEST(IllustrativeTables, AverageOverTheStormAreaIsCloseToTheIncrement) {
    test::Report report;
    ProgramContext& ctx = report.ctx;
    test::readTables(std::string(KAVRI_SOURCE_DIR) + "/data/KAVRIT.DAT", ctx.gentab);
    ISOHYT& iso = ctx.isohyt;
    for (int k = 1; k <= 33; ++k) {
        const float sa = ctx.gentab.STAREA(k);
        // The basin is the storm-area ellipse: an isohyet covers as much of
        // it as the smaller of the two areas.
        ctx.basin.BAREA = sa;
        for (int i = 1; i <= 19; ++i) iso.AREAIN(i) = std::min(iso.ISOARE(i), sa);
        iso.AREAIN(20) = sa;
        iso.ISOARE(20) = sa;
        for (int j = 1; j <= 12; ++j) iso.DEPTH(20, j) = 2.0f;
        float orient = 270.0f;
        int16_t nerr = 0;
        AverageDepths avg;
        STMDEP(ctx, sa, orient, 270.0f, nerr, avg);
        ASSERT_EQ(nerr, 0);
        // Increments 1 to 4 use tables 1 to 4.
        for (int j = 1; j <= 4; ++j) {
            EXPECT_NEAR(avg(j), 2.0f, 0.2f) << "storm area " << sa << ", table " << j;
        }
    }
    EXPECT_TRUE(report.take().empty());
}

}  // namespace
}  // namespace kavri
