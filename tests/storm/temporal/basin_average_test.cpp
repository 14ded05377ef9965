#include "storm/temporal/basin_average.h"

#include <gtest/gtest.h>

#include <string>

#include "storm/temporal/storm_row_link.h"
#include "temporal_fixture.h"

namespace kavri {
namespace {

class BasinAverageTest : public test::TemporalFixture {
  protected:
    BasinAverageTest() {
        ctx.basin.BAREA = 10.0f;
        ctx.isohyt.ISOARE(20) = 400.0f;  // between F and G
        temporal::LNKSTM(ctx.isohyt, 400.0f);
    }
    // Column 1 of every row at depth d, the rest at 2·d.
    void setDepth(int row, float d) {
        for (int c = 1; c <= NDUR; ++c) TABLE(row, c) = c == 1 ? d : 2.0f * d;
    }
    float average(int c) const { return AVG(c); }
    void run() { temporal::BASAVG(ctx, NDUR, TABLE, AVG, nerr); }

    DepthDurationTable TABLE;
    DurationAverages AVG = filledWith<DurationAverages>(-1.0f);
    int16_t nerr = 0;
};

// Isohyet A covers 1 square mile of the basin, every other 4: the volume is
// the depth of S over 4 plus the step from A to B over the frustum mean
// (1 + 4 + 2)/3 plus the later steps over 4. With A at 3 inches and all the
// others (the storm row included) at 2: 4·2 + 1·7/3 = 31/3 over 10 square
// miles.
TEST_F(BasinAverageTest, VolumeOverTheFrustumsOfTheIsohyets) {
    for (int i = 1; i <= 20; ++i) {
        ctx.isohyt.AREAIN(i) = i == 1 ? 1.0f : 4.0f;
        setDepth(i, i == 1 ? 3.0f : 2.0f);
    }
    run();
    EXPECT_EQ(nerr, 0);
    EXPECT_NEAR(average(1), 31.0f / 30.0f, 1e-6f);
    EXPECT_NEAR(average(NDUR), 62.0f / 30.0f, 1e-6f);
    EXPECT_TRUE(takeReport().empty());
}

std::string areaError(const char* a1, const char* a2) {
    return std::string(" *** KAVRI ERROR 3 --- AREA WITHIN BASIN DOES NOT INCREASE WITH ISOHYET") +
           " SIZE.  A1 =" + a1 + ", A2 =" + a2;
}

// Each decrease of the area within the basin along the order list is
// reported and counted, and the averages are then 0. The storm row (400
// square miles) follows F (300) and precedes G (450).
TEST_F(BasinAverageTest, AreaDecreasesAreErrorsAndGiveNoAverage) {
    for (int i = 1; i <= 20; ++i) {
        ctx.isohyt.AREAIN(i) = static_cast<float>(i);
        setDepth(i, 1.0f);
    }
    ctx.isohyt.AREAIN(20) = 4.5f;  // below F's 6
    run();
    EXPECT_EQ(nerr, 1);
    EXPECT_EQ(takeReport(), (test::Lines{"", areaError("    6.00", "    4.50"), ""}));
    EXPECT_EQ(average(1), 0.0f);

    nerr = 0;
    ctx.isohyt.AREAIN(20) = 8.0f;   // above G's 7
    ctx.isohyt.AREAIN(12) = 10.5f;  // L below K's 11
    run();
    EXPECT_EQ(nerr, 2);
    EXPECT_EQ(takeReport(), (test::Lines{"", areaError("    8.00", "    7.00"), "", "",
                                         areaError("   11.00", "   10.50"), ""}));
}

TEST_F(BasinAverageTest, NoAverageWithoutAreaOrRain) {
    struct Case {
        const char* what;
        float rainlessArea;  // AREAIN of C, the first isohyet without rain
        float barea;
        int16_t nerr;
    };
    const Case cases[] = {
        {"storm outside the basin", 0.0f, 10.0f, 0},
        {"basin without area", 3.0f, 0.0f, 0},
        {"an earlier error of the basin", 3.0f, 10.0f, 2},
    };
    for (const Case& c : cases) {
        // Rain at 5 minutes only within A and B; the outer isohyets get some
        // later, so only the walk to the first rainless isohyet makes it dry.
        for (int i = 1; i <= 20; ++i) {
            ctx.isohyt.AREAIN(i) = i <= 3 ? c.rainlessArea : 5.0f;
            setDepth(i, 1.0f);
            if (i >= 3) TABLE(i, 1) = 0.0001f;
        }
        ctx.basin.BAREA = c.barea;
        nerr = c.nerr;
        AVG.fill(-1.0f);
        run();
        EXPECT_EQ(average(1), 0.0f) << c.what;
        EXPECT_EQ(average(NDUR), 0.0f) << c.what;
        EXPECT_EQ(nerr, c.nerr) << c.what;
    }
}

}  // namespace
}  // namespace kavri
