// A basin's boundary listing with its plot (option 1), line by line. The
// listing lines were rendered by an independent Fortran compiler from the
// layout; the plot is worked out by hand below.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report_context.h"
#include "storm/geometry/bndgeo.h"
#include "storm/plot/plot_drawing.h"

namespace kavri {
namespace {

// The trapezoid (0,0) (99,0) (99,50) (30,50), given clockwise with extra
// points along its base: area 4200 square units, centroid (56.55, 23.51).
const std::vector<std::string> kListing = {
    "",
    "",
    "                   BOUNDARY COORDINATES FOR TRAPEZ  ",
    "",
    " X       0.0       30.0       99.0       99.0       88.0       77.0       66.0       55.0    "
    "   44.0       33.0",
    " Y       0.0       50.0       50.0        0.0        0.0        0.0        0.0        0.0    "
    "    0.0        0.0",
    "",
    " X      22.0       11.0",
    " Y       0.0        0.0",
    "",
    "",
    " SCALE =    0.5000 MILES PER COORDINATE UNIT",
    "",
    " BASIN AREA =  1050.0 SQ. MI.",
    "",
    " BASIN CENTROID COORDINATES,   X =      56.6,   Y =      23.5",
};

// The width decides the scale: 99 units over 99 column spacings at 10 to
// the inch is 10 units per inch, so a unit is 1 column and 0.6 lines. The
// base is line 58; the top (50 units = 30 line spacings) is line 28, from
// column 31 (x = 30) to 100; the right side is column 100 from line 28 to
// 58; the slanted side climbs one line per column from column 1 of line 58
// to column 31 of line 28.
std::vector<std::string> expectedPlot() {
    std::vector<std::string> grid(58, std::string(100, ' '));
    const auto mark = [&](int line, int column) { grid[line - 1][column - 1] = '*'; };
    for (int column = 1; column <= 100; ++column) mark(58, column);
    for (int column = 31; column <= 100; ++column) mark(28, column);
    for (int line = 28; line <= 58; ++line) mark(line, 100);
    for (int k = 0; k <= 30; ++k) mark(58 - k, k + 1);
    std::vector<std::string> lines;
    for (const std::string& row : grid) lines.push_back(std::string(15, ' ') + row);
    return lines;
}

TEST(GoldenReport, BoundaryListingAndBasinPlot) {
    testing::ReportContext report;
    ProgramContext& ctx = report.ctx;
    report.setBoundary({{0, 0},
                        {30, 50},
                        {99, 50},
                        {99, 0},
                        {88, 0},
                        {77, 0},
                        {66, 0},
                        {55, 0},
                        {44, 0},
                        {33, 0},
                        {22, 0},
                        {11, 0}});
    ctx.basin.BNAME = "TRAPEZ  ";
    ctx.basin.SCALE = 0.5f;
    ctx.cardio.IPLOT = 1;
    ctx.cardio.LINES = 14;  // after the banner
    ctx.plot.PLTOFF = true;
    int16_t nerr = 0;
    BasinResults results;
    BNDGEO(ctx, nerr, results);
    plotBasinMap(ctx);

    std::vector<std::string> expected = kListing;
    expected.push_back("1");  // 30 lines used; the plot's 58 do not fit
    for (const std::string& line : expectedPlot()) expected.push_back(line);
    const std::vector<std::string> lines = report.lines();
    ASSERT_EQ(lines.size(), expected.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i], expected[i]) << "line " << i + 1;
    }
    EXPECT_EQ(ctx.cardio.LINES, 1 + 58);
    EXPECT_EQ(nerr, 0);
}

}  // namespace
}  // namespace kavri
