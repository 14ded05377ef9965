// BNDGEO: the printed boundary, area and centroid, the order of the points,
// the default storm centre, the basin plot and boundaries without area.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "report_context.h"
#include "storm/geometry/bndgeo.h"
#include "storm/plot/plot_drawing.h"

namespace kavri {
namespace {

using Points = std::vector<std::pair<float, float>>;

// An L of area 6 with its centroid at (1.5, 1.0), counter-clockwise, moved
// to (100, 200) on the map.
Points lShape() {
    // The corners are whole numbers, and so are the moved ones, so a float holds them exactly and
    // the tests can compare points and printed values with ==. The area is 4 x 1 + 1 x 2 = 6; the
    // centroid's x is (4 x 2 + 2 x 0.5) / 6 = 1.5.
    Points points = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    for (auto& p : points) p = {p.first + 100.0f, p.second + 200.0f};
    return points;
}

// Copies the first NBND points out of the one-based BX and BY, in their stored order, so that ==
// also catches a changed order or starting point.
Points held(const BASIN& basin) {
    Points points;
    for (int i = 1; i <= basin.NBND; ++i) points.emplace_back(basin.BX(i), basin.BY(i));
    return points;
}

// The numbers printed on a line after its label.
std::vector<double> numbersOf(const std::string& line) {
    // Skips the blank and the letter X or Y. Reading then stops at the first text that is not a
    // number, so a line must have at least two characters and nothing but numbers after its label.
    std::istringstream in(line.substr(2));
    std::vector<double> values;
    for (double v = 0; in >> v;) values.push_back(v);
    return values;
}

std::vector<std::string> linesStartingWith(const std::vector<std::string>& lines,
                                           const std::string& start) {
    std::vector<std::string> found;
    for (const auto& line : lines) {
        // Searching backwards from position 0 can match only at the start of the line, which makes
        // this a prefix test.
        if (line.rfind(start, 0) == 0) found.push_back(line);
    }
    return found;
}

bool hasPlotLines(const std::vector<std::string>& lines) {
    return std::any_of(lines.begin(), lines.end(), [](const std::string& line) {
        // An asterisk alone is not enough, since the error messages begin with three of them; the
        // exact width of 115 tells a plot line from those.
        return line.size() == 115 && line.find('*') != std::string::npos;
    });
}

TEST(BasinGeometry, ClockwiseBoundaryIsListedAsReadThenReversed) {
    Points clockwise = lShape();
    // The reversed list runs from (100, 203) to (100, 200). To equal lShape() afterwards it must
    // be turned end for end; a reversal that kept the first point in place would fail.
    std::reverse(clockwise.begin(), clockwise.end());
    for (const bool givenClockwise : {false, true}) {
        testing::ReportContext report;
        ProgramContext& ctx = report.ctx;
        const Points given = givenClockwise ? clockwise : lShape();
        report.setBoundary(given);
        ctx.basin.SCALE = 2.0f;
        ctx.basin.BAREA = 999.0f;  // a BA card's area, replaced
        ctx.cardio.LINES = 14;
        int16_t nerr = 0;
        BasinResults results;
        BNDGEO(ctx, nerr, results);

        EXPECT_EQ(nerr, 0);
        EXPECT_EQ(held(ctx.basin), lShape()) << "counter-clockwise afterwards";
        EXPECT_FLOAT_EQ(ctx.basin.BAREA, 24.0f);  // 6 square units of 2 miles
        // The centroid stays in map units: 100 + 1.5 and 200 + 1.0, without SCALE, while the area
        // takes SCALE squared.
        EXPECT_FLOAT_EQ(ctx.basin.XSC, 101.5f);
        EXPECT_FLOAT_EQ(ctx.basin.YSC, 201.0f);
        EXPECT_TRUE(ctx.cardsn.SCSEEN);

        const std::vector<std::string> lines = report.lines();
        const auto xs = linesStartingWith(lines, " X");
        ASSERT_EQ(xs.size(), 1u);
        std::vector<double> expectedX;
        for (const auto& p : given) expectedX.push_back(p.first);
        EXPECT_EQ(numbersOf(xs[0]), expectedX) << "listed in the order read";
        EXPECT_EQ(linesStartingWith(lines, " BASIN AREA ="),
                  std::vector<std::string>{" BASIN AREA =    24.0 SQ. MI."});
        EXPECT_EQ(linesStartingWith(lines, " BASIN CENTROID"),
                  std::vector<std::string>{
                      " BASIN CENTROID COORDINATES,   X =     101.5,   Y =     201.0"});
        // 3 lines, then 3 for the one group of up to ten points, then 3, and 4 more that are
        // counted only when the boundary has an area.
        EXPECT_EQ(ctx.cardio.LINES, 14 + 3 + 3 + 3 + 4);
    }
}

TEST(BasinGeometry, AStormCentreAlreadySetIsKept) {
    testing::ReportContext report;
    ProgramContext& ctx = report.ctx;
    report.setBoundary(lShape());
    ctx.basin.SCALE = 1.0f;
    ctx.cardsn.SCSEEN = true;
    // Far from the centroid (101.5, 201), so a centre overwritten by the default would show.
    ctx.basin.XSC = 7.0f;
    ctx.basin.YSC = 8.0f;
    int16_t nerr = 0;
    BasinResults results;
    BNDGEO(ctx, nerr, results);
    EXPECT_EQ(ctx.basin.XSC, 7.0f);
    EXPECT_EQ(ctx.basin.YSC, 8.0f);
    EXPECT_FLOAT_EQ(ctx.basin.BAREA, 6.0f);
}

TEST(BasinGeometry, TwentyThreePointsArePrintedInGroupsOfTenTenAndThree) {
    struct Case {
        int16_t linesBefore;
        bool newPage;
        int16_t linesAfter;
    };
    // The page check asks for 23 * 3 / 10 + 10 = 16 lines; 19 are printed.
    for (const Case c : {Case{44, false, 44 + 19}, Case{45, true, 1 + 19}}) {
        testing::ReportContext report;
        ProgramContext& ctx = report.ctx;
        Points points;
        for (int i = 0; i < 23; ++i) {
            const double t = 2.0 * 3.141592653589793 * i / 23.0;
            points.emplace_back(static_cast<float>(50.0 + 40.0 * std::cos(t)),
                                static_cast<float>(-20.0 + 40.0 * std::sin(t)));
        }
        report.setBoundary(points);
        ctx.basin.SCALE = 1.0f;
        ctx.cardio.LINES = c.linesBefore;
        int16_t nerr = 0;
        BasinResults results;
        BNDGEO(ctx, nerr, results);

        const std::vector<std::string> lines = report.lines();
        EXPECT_EQ(lines.front() == "1", c.newPage);
        const auto xs = linesStartingWith(lines, " X");
        const auto ys = linesStartingWith(lines, " Y");
        ASSERT_EQ(xs.size(), 3u);
        ASSERT_EQ(ys.size(), 3u);
        // Runs on across the groups: the second begins at points[10], and the last holds
        // points[20] to points[22].
        std::size_t next = 0;
        for (std::size_t group = 0; group < 3; ++group) {
            const std::vector<double> x = numbersOf(xs[group]);
            const std::vector<double> y = numbersOf(ys[group]);
            ASSERT_EQ(x.size(), group < 2 ? 10u : 3u);
            ASSERT_EQ(y.size(), x.size());
            for (std::size_t i = 0; i < x.size(); ++i, ++next) {
                // Coordinates are printed to one decimal, so they may be off by half of 0.1; the
                // 1e-6 leaves room for floating-point error.
                EXPECT_NEAR(x[i], points[next].first, 0.05 + 1e-6);
                EXPECT_NEAR(y[i], points[next].second, 0.05 + 1e-6);
            }
        }
        EXPECT_EQ(ctx.cardio.LINES, c.linesAfter);
    }
}

TEST(BasinGeometry, TheBasinPlotFollowsOptionsOneAndThree) {
    for (const int16_t option : {-1, 0, 1, 2, 3, 4}) {
        testing::ReportContext report;
        ProgramContext& ctx = report.ctx;
        report.setBoundary(lShape());
        ctx.basin.SCALE = 1.0f;
        ctx.cardio.IPLOT = option;
        // The plot starts switched off, yet options 1 and 3 must still draw, and the switch must
        // be off again at the end whatever the option.
        ctx.plot.PLTOFF = true;
        int16_t nerr = 0;
        BasinResults results;
        BNDGEO(ctx, nerr, results);
        plotBasinMap(ctx);
        EXPECT_EQ(hasPlotLines(report.lines()), option == 1 || option == 3) << option;
        EXPECT_TRUE(ctx.plot.PLTOFF) << "switched off again";
    }
}

TEST(BasinGeometry, ABoundaryWithoutAreaIsACalculationError) {
    // Too few points, points on one line, a line doubling back and one point repeated. The last
    // row tests large coordinates: the steps (3, 6) and (10, 20) cancel exactly, 3 x 20 - 6 x 10 =
    // 0, but products of the coordinates themselves reach about 2e12, beyond the 24 bits of a
    // float.
    const std::vector<Points> boundaries = {
        {{0, 0}},
        {{0, 0}, {5, 5}},
        {{0, 0}, {1, 2}, {2, 4}},
        {{0, 0}, {10, 0}, {5, 0}},
        {{3, 3}, {3, 3}, {3, 3}, {3, 3}},
        // On a line as written; the rounding of their REALs leaves a sliver.
        {{0.1f, 0.3f}, {0.2f, 0.6f}, {0.7f, 2.1f}},
        {{12.3f, 45.6f}, {13.3f, 47.6f}, {17.3f, 55.6f}},
        {{1.0e6f, 2.0e6f}, {1.0e6f + 3, 2.0e6f + 6}, {1.0e6f + 10, 2.0e6f + 20}},
    };
    for (std::size_t b = 0; b < boundaries.size(); ++b) {
        testing::ReportContext report;
        ProgramContext& ctx = report.ctx;
        report.setBoundary(boundaries[b]);
        ctx.basin.SCALE = 1.0f;
        // Marker values for the area and centre; the error must leave them as they are.
        ctx.basin.BAREA = 77.0f;
        ctx.basin.XSC = 1.0f;
        ctx.basin.YSC = 2.0f;
        ctx.cardio.IPLOT = 1;
        ctx.cardio.LINES = 14;
        // Starts at 2 to show that the error is added to the earlier ones, giving 3, and does not
        // reset the count.
        int16_t nerr = 2;
        BasinResults results;
        BNDGEO(ctx, nerr, results);

        EXPECT_EQ(nerr, 3) << b;
        const std::vector<std::string> lines = report.lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "") << b;
        EXPECT_EQ(lines.back(), " *** KAVRI ERROR 22 --- BASIN BOUNDARY ENCLOSES NO AREA.") << b;
        // The coordinates are still listed before the error, so the user can see which points were
        // read.
        EXPECT_EQ(linesStartingWith(lines, "                   BOUNDARY COORDINATES").size(), 1u);
        EXPECT_TRUE(linesStartingWith(lines, " BASIN AREA").empty()) << b;
        EXPECT_FALSE(hasPlotLines(lines)) << b;
        EXPECT_EQ(ctx.basin.BAREA, 77.0f) << b;
        EXPECT_EQ(ctx.basin.XSC, 1.0f) << b;
        EXPECT_EQ(ctx.basin.YSC, 2.0f) << b;
        EXPECT_FALSE(ctx.cardsn.SCSEEN) << b;
        EXPECT_EQ(held(ctx.basin), boundaries[b]) << b;
        // Rounds up to whole groups of ten: 1 point gives (1 + 9) / 10 = 1, and so do 4 points.
        const int expectedGroups = (static_cast<int>(boundaries[b].size()) + 9) / 10;
        EXPECT_EQ(ctx.cardio.LINES, 14 + 3 + 3 * expectedGroups + 3) << "the message adds none";
    }
}

}  // namespace
}  // namespace kavri
