#include "storm/temporal/tmpdst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "records/storm_interval.h"
#include "scenario.h"
#include "temporal_fixture.h"

namespace kavri {
namespace {

class TmpdstTest : public test::TemporalFixture {
  protected:
    void SetUp() override { test::fillStorm(ctx); }
    void run() {
        results = BasinResults{};
        TMPDST(ctx, test::kStormArea, test::kAverageDepths, nerr, results);
    }
    // The NORD values of the hyetograph in the results.
    std::vector<float> hyetograph() const {
        const auto& values = results.temporal.HYET.values();
        return {values.begin(), values.begin() + results.temporal.interval.NORD};
    }

    bool reportHas(const test::Lines& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    BasinResults results;
    int16_t nerr = 0;
};

// At 6 hours the k-th largest depth goes to period SEQ(k): the largest to 7,
// the second to 6, the third to 8 and so on; no depth-duration table.
TEST_F(TmpdstTest, SixHourIntervalPlacesTheDepthsBySequence) {
    run();
    ASSERT_TRUE(results.temporal.distributed);
    EXPECT_EQ(results.temporal.interval.NORD, 12);
    EXPECT_EQ(results.temporal.interval.wholeMinutes, 360);
    EXPECT_FALSE(results.temporal.tabulated);
    const std::vector<float> values = hyetograph();
    const int order[] = {7, 6, 8, 5, 9, 4, 10, 3, 11, 2, 12, 1};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(values[order[k] - 1], test::kAverageDepths[k]) << "k = " << k + 1;
    }
    const test::Lines report = takeReport();
    EXPECT_FALSE(reportHas(report, "DEPTH VS. DURATION"));
    EXPECT_TRUE(reportHas(report, " PROBABLE MAXIMUM STORM FOR   BASIN1"));
    EXPECT_EQ(nerr, 0);
}

// DEPMUL scales every value of the hyetograph (up to the rounding of the
// cumulative curve); the printed basin averages, kept in the results, are
// those before the scaling.
TEST_F(TmpdstTest, DepthMultiplierScalesTheHyetographOnly) {
    ctx.timdst.TINT = 60.0f;
    run();
    const std::vector<float> plain = hyetograph();
    const DurationAverages plainAverages = results.temporal.AVGDD;
    const test::Lines plainReport = takeReport();

    ctx.timdst.DEPMUL = 1.1f;
    run();
    const std::vector<float> scaled = hyetograph();
    ASSERT_EQ(plain.size(), 72u);
    ASSERT_EQ(scaled.size(), 72u);
    for (std::size_t m = 0; m < plain.size(); ++m) {
        EXPECT_NEAR(scaled[m], 1.1f * plain[m], 2e-5f) << "interval " << m + 1;
    }
    EXPECT_EQ(results.temporal.AVGDD, plainAverages);
    EXPECT_EQ(results.temporal.DEPMUL, 1.1f);
    const test::Lines scaledReport = takeReport();
    const auto average = [](const test::Lines& lines) {
        return *std::find_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return l.rfind(" AVERAGE ", 0) == 0; });
    };
    EXPECT_EQ(average(scaledReport), average(plainReport));
}

// At 5 minutes the hyetograph fills all 864 values; they add up to the
// basin-average 72-hour depth, the last column of the printed averages.
TEST_F(TmpdstTest, FiveMinutesFillTheWholeHyetograph) {
    ctx.timdst.TINT = 5.0f;
    run();
    const std::vector<float> values = hyetograph();
    ASSERT_EQ(values.size(), 864u);
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](float v) { return v > 0.0f; }));
    const float total = std::accumulate(values.begin(), values.end(), 0.0f);
    const test::Lines report = takeReport();
    const auto average = std::find_if(report.begin(), report.end(), [](const std::string& l) {
        return l.rfind(" AVERAGE ", 0) == 0;
    });
    ASSERT_NE(average, report.end());
    EXPECT_NEAR(total, std::stof(average->substr(average->size() - 6)), 0.005f);
    EXPECT_NEAR(results.temporal.AVGDD(NDUR), total, 1e-4f);
}

// The stage computes and prints, with punching on and a ZW card: nothing is
// punched, the database file is not opened. The storm row leaves the
// isohyet order as it found it.
TEST_F(TmpdstTest, NeitherPunchesNorStores) {
    ctx.punopt.PUNON = true;
    ctx.cardsn.ZWSEEN = true;
    for (const float tint : {360.0f, 60.0f}) {
        ctx.timdst.TINT = tint;
        run();
        EXPECT_TRUE(results.temporal.distributed) << tint;
        EXPECT_TRUE(punchCards().empty()) << tint;
        EXPECT_FALSE(ctx.dbfile.DBOPEN) << tint;
    }
    EXPECT_EQ(ctx.isohyt.NXTISO(10), 11);
    EXPECT_EQ(ctx.isohyt.NXTISO(20), -1);
}

// An error of the basin averages is counted; the storm is then dry, and
// still handed on as made.
TEST_F(TmpdstTest, AreaErrorOfTheAveragesIsCounted) {
    ctx.timdst.TINT = 60.0f;
    ctx.isohyt.AREAIN(12) = 700.0f;  // below K's 800
    run();
    EXPECT_EQ(nerr, 1);
    EXPECT_TRUE(reportHas(takeReport(), " *** KAVRI ERROR 3"));
    EXPECT_TRUE(results.temporal.distributed);
    const std::vector<float> values = hyetograph();
    EXPECT_TRUE(std::all_of(values.begin(), values.end(), [](float v) { return v == 0.0f; }));
}

// A value that is not finite (ERROR 23): nothing printed, nothing handed on.
TEST_F(TmpdstTest, NotFiniteHyetographIsNotHandedOn) {
    ctx.timdst.DEPMUL = 1e38f;  // 3.62 x 1e38 overflows
    run();
    EXPECT_EQ(nerr, 1);
    EXPECT_FALSE(results.temporal.distributed);
    EXPECT_TRUE(reportHas(takeReport(), " *** KAVRI ERROR 23"));
}

// The whole numbers of the interval, by hand. For whole minutes that divide
// 360 both counts of a period are 360 / minutes; with a fraction of a minute
// (the card check looks at its whole minutes) the computed count rounds and
// the printed one truncates: 360 / 15.7 = 22.93, 4320 / 15.7 = 275.2;
// 360 / 360.5 = 0.9986, 4320 / 360.5 = 11.98.
TEST(StormInterval, WholeMinutesAndCounts) {
    struct Case {
        float tint;
        int32_t minutes;
        int16_t computed, printed, nord;
    };
    const Case cases[] = {
        {360.0f, 360, 1, 1, 12},  {60.0f, 60, 6, 6, 72},   {5.0f, 5, 72, 72, 864},
        {15.7f, 15, 23, 22, 275}, {360.5f, 360, 1, 0, 12}, {15.2f, 15, 24, 23, 284},
    };
    for (const Case& c : cases) {
        const StormInterval i = stormInterval(c.tint);
        EXPECT_EQ(i.TINT, c.tint);
        EXPECT_EQ(i.wholeMinutes, c.minutes) << c.tint;
        EXPECT_EQ(i.computedPerPeriod, c.computed) << c.tint;
        EXPECT_EQ(i.printedPerPeriod, c.printed) << c.tint;
        EXPECT_EQ(i.NORD, c.nord) << c.tint;
    }
}

}  // namespace
}  // namespace kavri
