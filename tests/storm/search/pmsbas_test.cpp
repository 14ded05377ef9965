// The storm computation of a basin: which scans run, where the search
// starts, ties, a storm that misses the basin, calculation errors and the
// storm plot.
#include "storm/search/pmsbas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "report.h"
#include "search_setup.h"

namespace kavri {
namespace {

const std::string kAreaScan = " VARYING STORM AREA SIZE AND FIXED ORIENTATION";
const std::string kOrientationScan = " FIXED STORM AREA SIZE AND VARYING ORIENTATION";

int count(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
        return l.find(text) != std::string::npos;
    }));
}

// The orientation column of the scan rows (columns 10..19).
std::vector<std::string> orientations(const std::vector<std::string>& lines) {
    std::vector<std::string> result;
    for (const std::string& l : lines) {
        if (l.size() == 128) result.push_back(l.substr(9, 10));
    }
    return result;
}

class StormSearch : public ::testing::Test {
  protected:
    StormSearch() {
        test::prepareStorm(ctx);
        test::setBoundary(ctx, test::rectangle(312.0f), 50.0f, 50.0f);
        ctx.stmpar.PREFOR = 270.0f;
    }

    std::vector<std::string> run(int16_t& nerr) {
        PMSBAS(ctx, nerr, results,
               [this](ProgramContext&, float, AverageDepths&, int16_t&, BasinResults&) {
                   ++distributions;
               });
        return report.take();
    }

    test::Report report;
    ProgramContext& ctx = report.ctx;
    int distributions = 0;
    BasinResults results;
};

struct ScanCase {
    float area;
    float orient;
    bool si;
    int areaScans;
    int orientationScans;
};

class ScansPrinted : public StormSearch, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(ScansPrinted, OnlyForWhatTheCardLeavesOpen) {
    const ScanCase c = GetParam();
    ctx.isohyt.STMARE = c.area;
    ctx.stmpar.ORIENT = c.orient;
    ctx.cardsn.SISEEN = c.si;
    int16_t nerr = 0;
    const std::vector<std::string> lines = run(nerr);
    EXPECT_EQ(count(lines, kAreaScan), c.areaScans);
    EXPECT_EQ(count(lines, kOrientationScan), c.orientationScans);
    EXPECT_EQ(count(lines, " PROBABLE MAXIMUM STORM FOR OBLONG"), 1);
    EXPECT_EQ(orientations(lines).size(), 17u * c.areaScans + 20u * c.orientationScans);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScansPrinted,
                         ::testing::Values(ScanCase{0, 0, false, 1, 1},
                                           ScanCase{1000, 0, false, 0, 1},
                                           ScanCase{0, 200, false, 1, 0},
                                           ScanCase{1000, 200, false, 0, 0},
                                           ScanCase{1000, 200, true, 0, 0}));

TEST_F(StormSearch, ASearchGivenMinus100StartsAt280) {
    ctx.stmpar.ORIENT = -100.0f;
    int16_t nerr = 0;
    const std::vector<std::string> rows = orientations(run(nerr));
    ASSERT_EQ(rows.size(), 37u);
    for (int i = 0; i < 17; ++i) EXPECT_EQ(rows[static_cast<std::size_t>(i)], "      280.");
    EXPECT_EQ(rows[17], "      140.");
    EXPECT_EQ(rows[34], "      310.");
}

TEST_F(StormSearch, AGivenOrientationOf90IsUsedAs270) {
    ctx.stmpar.ORIENT = 90.0f;
    int16_t nerr = 0;
    const std::vector<std::string> rows = orientations(run(nerr));
    ASSERT_EQ(rows.size(), 17u);
    for (const std::string& r : rows) EXPECT_EQ(r, "      270.");
    EXPECT_EQ(ctx.stmpar.ORIENT, 270.0f);
}

TEST_F(StormSearch, EqualSumsKeepTheFirstOrientation) {
    // Every isohyet lies wholly inside a basin 500 miles square, so its area
    // within the basin is its own whatever the orientation, and 100 square
    // miles are never reduced for orientation: all twenty trials give the
    // same sum.
    test::setBoundary(ctx, {{-200, -200}, {300, -200}, {300, 300}, {-200, 300}}, 50.0f, 50.0f);
    ctx.isohyt.STMARE = 100.0f;
    ctx.stmpar.ORIENT = -200.0f;
    int16_t nerr = 0;
    const std::vector<std::string> lines = run(nerr);
    std::vector<std::string> sums;
    for (const std::string& l : lines) {
        if (l.size() == 128) sums.push_back(l.substr(19));
    }
    ASSERT_EQ(sums.size(), 20u);
    for (const std::string& s : sums) EXPECT_EQ(s, sums.front());
    EXPECT_EQ(ctx.stmpar.ORIENT, 140.0f);
}

TEST_F(StormSearch, AStormThatMissesTheBasinKeepsTheCardValues) {
    // The basin lies 500 miles from the storm centre: every sum is 0, so the
    // area stays at the card's 0 (computed as 10 square miles) and the
    // orientation at its start.
    ctx.basin.XSC = 550.0f;
    ctx.stmpar.ORIENT = -200.0f;
    int16_t nerr = 0;
    const std::vector<std::string> lines = run(nerr);
    EXPECT_EQ(nerr, 0);
    for (const std::string& l : lines) {
        if (l.size() == 128) {
            EXPECT_EQ(l.substr(117), "       0.00");
        }
    }
    EXPECT_EQ(ctx.isohyt.STMARE, 0.0f);
    EXPECT_EQ(ctx.stmpar.ORIENT, 200.0f);
    EXPECT_EQ(count(lines, " STORM AREA =    10. SQ. MI.,   ORIENTATION = 200."), 1);
    EXPECT_EQ(distributions, 1);
}

TEST_F(StormSearch, ErrorsAreCountedAndSkipTheTemporalDistribution) {
    // Isohyet areas given on SI cards that shrink twice.
    ctx.cardsn.SISEEN = true;
    ctx.basin.NBND = 0;
    ctx.basin.BAREA = 500.0f;
    for (int i = 1; i <= 20; ++i) ctx.isohyt.AREAIN(i) = 500.0f;
    ctx.isohyt.AREAIN(3) = 400.0f;
    ctx.isohyt.AREAIN(7) = 450.0f;
    ctx.isohyt.STMARE = 1000.0f;
    ctx.stmpar.ORIENT = 270.0f;
    int16_t nerr = 0;
    const std::vector<std::string> lines = run(nerr);
    EXPECT_EQ(nerr, 2);
    EXPECT_EQ(count(lines, "ERROR 3"), 2);
    EXPECT_EQ(count(lines, " AVERAGE DEPTH           0.00    0.00    0.00"), 1);
    EXPECT_EQ(distributions, 0);
}

TEST_F(StormSearch, TheStormPlotIsPrintedOnlyWhenAskedFor) {
    ctx.isohyt.STMARE = 3000.0f;
    ctx.stmpar.ORIENT = 310.0f;
    ctx.cardio.IPLOT = 2;
    int16_t nerr = 0;
    std::vector<std::string> lines = run(nerr);
    // After the table: a new page and the 58 lines of the grid, with the
    // boundary, a small isohyet and the storm-area isohyet drawn, but not
    // the isohyet that encloses the whole basin.
    const auto average = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.rfind(" AVERAGE DEPTH", 0) == 0;
    });
    ASSERT_EQ(lines.end() - average, 1 + 1 + 58);
    std::string plot;
    for (auto l = average + 2; l != lines.end(); ++l) plot += *l;
    for (const char c : std::string("*+B")) EXPECT_NE(plot.find(c), std::string::npos) << c;
    EXPECT_EQ(plot.find('S'), std::string::npos);

    // The next basin of the deck asks for none.
    ctx.cardio.IPLOT = 0;
    ctx.cardio.LINES = 14;
    lines = run(nerr);
    EXPECT_EQ(lines.back().rfind(" AVERAGE DEPTH", 0), 0u);
}

}  // namespace
}  // namespace kavri
