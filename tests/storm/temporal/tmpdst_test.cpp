#include "storm/temporal/tmpdst.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

#include "scenario.h"
#include "temporal_fixture.h"

namespace kavri {
namespace {

// What the database write was handed.
struct Stored {
    int calls = 0;
    std::vector<float> values;
    int16_t n = 0;
    std::string name;
    float tint = 0.0f;
    std::size_t cardsPunchedBefore = 0;
};

class TmpdstTest : public test::TemporalFixture {
  protected:
    void SetUp() override {
        test::fillStorm(ctx);
        ctx.cardsn.ZWSEEN = true;
        exports.WRRBX = [this](ProgramContext&, std::span<const float> VAL, int16_t N,
                               const std::string& NAME, float TINT) {
            ++stored.calls;
            stored.values.assign(VAL.begin(), VAL.begin() + std::min<std::size_t>(N, VAL.size()));
            stored.n = N;
            stored.name = NAME;
            stored.tint = TINT;
            stored.cardsPunchedBefore = punchCards().size();
        };
    }
    void run() { TMPDST(ctx, test::kStormArea, test::kAverageDepths, nerr, exports); }

    bool reportHas(const test::Lines& lines, const std::string& text) {
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& l) { return l.find(text) != std::string::npos; });
    }

    HyetographExports exports;
    Stored stored;
    int16_t nerr = 0;
};

// At 6 hours the k-th largest depth goes to period SEQ(k): the largest to 7,
// the second to 6, the third to 8 and so on; no depth-duration table.
TEST_F(TmpdstTest, SixHourIntervalPlacesTheDepthsBySequence) {
    run();
    ASSERT_EQ(stored.calls, 1);
    EXPECT_EQ(stored.n, 12);
    EXPECT_EQ(stored.name, "  BASIN1");
    EXPECT_EQ(stored.tint, 360.0f);
    const int order[] = {7, 6, 8, 5, 9, 4, 10, 3, 11, 2, 12, 1};
    for (int k = 0; k < 12; ++k) {
        EXPECT_EQ(stored.values[order[k] - 1], test::kAverageDepths[k]) << "k = " << k + 1;
    }
    const test::Lines report = takeReport();
    EXPECT_FALSE(reportHas(report, "DEPTH VS. DURATION"));
    EXPECT_TRUE(reportHas(report, " PROBABLE MAXIMUM STORM FOR   BASIN1"));
    EXPECT_EQ(nerr, 0);
}

// DEPMUL scales every value of the hyetograph (up to the rounding of the
// cumulative curve); the printed basin averages are those before the scaling.
TEST_F(TmpdstTest, DepthMultiplierScalesTheHyetographOnly) {
    ctx.timdst.TINT = 60.0f;
    run();
    const std::vector<float> plain = stored.values;
    const test::Lines plainReport = takeReport();

    ctx.timdst.DEPMUL = 1.1f;
    run();
    ASSERT_EQ(plain.size(), 72u);
    ASSERT_EQ(stored.values.size(), 72u);
    for (std::size_t m = 0; m < plain.size(); ++m) {
        EXPECT_NEAR(stored.values[m], 1.1f * plain[m], 2e-5f) << "interval " << m + 1;
    }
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
    EXPECT_EQ(stored.n, 864);
    ASSERT_EQ(stored.values.size(), 864u);
    EXPECT_TRUE(
        std::all_of(stored.values.begin(), stored.values.end(), [](float v) { return v > 0.0f; }));
    const float total = std::accumulate(stored.values.begin(), stored.values.end(), 0.0f);
    const test::Lines report = takeReport();
    const auto average = std::find_if(report.begin(), report.end(), [](const std::string& l) {
        return l.rfind(" AVERAGE ", 0) == 0;
    });
    ASSERT_NE(average, report.end());
    EXPECT_NEAR(total, std::stof(average->substr(average->size() - 6)), 0.005f);
}

// Punching follows the switch; the database write follows the ZW card and
// comes after the punched cards. The storm row leaves the isohyet order as
// it found it.
TEST_F(TmpdstTest, ExportsFollowTheirSwitches) {
    struct Case {
        bool punon;
        bool zwseen;
        std::size_t cards;
        int stores;
    };
    const Case cases[] = {{true, true, 3, 1}, {false, true, 0, 1}, {true, false, 3, 0}};
    for (const Case& c : cases) {
        ctx.units.open(ctx.cardio.IPUN, "", OpenStatus::Scratch);
        stored = Stored{};
        ctx.punopt.PUNON = c.punon;
        ctx.cardsn.ZWSEEN = c.zwseen;
        run();
        EXPECT_EQ(punchCards().size(), c.cards) << "PUNON " << c.punon;
        EXPECT_EQ(stored.calls, c.stores) << "ZWSEEN " << c.zwseen;
        if (stored.calls > 0) {
            EXPECT_EQ(stored.cardsPunchedBefore, c.cards);
        }
    }
    ctx.timdst.TINT = 60.0f;
    run();
    EXPECT_EQ(ctx.isohyt.NXTISO(10), 11);
    EXPECT_EQ(ctx.isohyt.NXTISO(20), -1);

    ctx.cardsn.ZWSEEN = true;
    TMPDST(ctx, test::kStormArea, test::kAverageDepths, nerr, HyetographExports{});
    EXPECT_EQ(nerr, 0);  // nothing to store with: no database write yet
}

// An error of the basin averages is counted; the storm is then dry.
TEST_F(TmpdstTest, AreaErrorOfTheAveragesIsCounted) {
    ctx.timdst.TINT = 60.0f;
    ctx.isohyt.AREAIN(12) = 700.0f;  // below K's 800
    run();
    EXPECT_EQ(nerr, 1);
    EXPECT_TRUE(reportHas(takeReport(), " *** KAVRI ERROR 3"));
    EXPECT_TRUE(
        std::all_of(stored.values.begin(), stored.values.end(), [](float v) { return v == 0.0f; }));
}

}  // namespace
}  // namespace kavri
