// The printer plot: switches, scale, line drawing and printing.
#include "storm/plot/plot.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "report_context.h"

namespace kavri {
namespace {

// The columns (1-based) of grid line `line` that hold c.
std::vector<int> columnsWith(const PlotState& plot, int line, char c) {
    std::vector<int> columns;
    for (int column = 1; column <= 100; ++column) {
        if (plot.PLTGRD(line, column) == c) columns.push_back(column);
    }
    return columns;
}

std::vector<int> range(int first, int last) {
    std::vector<int> values;
    for (int v = first; v <= last; ++v) values.push_back(v);
    return values;
}

int markedCells(const PlotState& plot) {
    int count = 0;
    for (int line = 1; line <= 58; ++line) {
        for (int column = 1; column <= 100; ++column) count += plot.PLTGRD(line, column) != ' ';
    }
    return count;
}

TEST(PlotSwitches, KeysAndValuesCompareIgnoringTrailingBlanks) {
    struct Case {
        const char* key;
        const char* value;
        bool offBefore;
        bool offAfter;
        char charAfter;
    };
    const std::array cases = {
        Case{"PLOT", "OFF ", false, true, '*'},   Case{"PLOT", "ON", true, false, '*'},
        Case{"PLOT  ", "ON  ", true, false, '*'}, Case{"PLOT", " ON", true, true, '*'},
        Case{"PLOT", "YES", false, false, '*'},   Case{"PLOTS", "OFF", false, false, '*'},
        Case{"CHAR", "Bxyz", false, false, 'B'},  Case{"CHAR    ", "+", true, true, '+'},
        Case{"CHA", "Q", false, false, '*'},
    };
    for (const Case& c : cases) {
        PlotState plot;
        plot.PLTOFF = c.offBefore;
        PLTSET(plot, c.key, c.value);
        EXPECT_EQ(plot.PLTOFF, c.offAfter) << c.key << "/" << c.value;
        EXPECT_EQ(plot.PLTCHR, c.charAfter) << c.key << "/" << c.value;
    }
}

// A rectangle plotted with PLTBND fills the grid from its lower left corner.
class RectanglePlot : public ::testing::Test {
  protected:
    PlotState plot;
    void draw(float width, float height) {
        const std::array<float, 4> x = {0.0f, width, width, 0.0f};
        const std::array<float, 4> y = {0.0f, 0.0f, height, height};
        PLTCLR(plot);
        PLTBND(plot, x, y, 4);
    }
};

TEST_F(RectanglePlot, TwiceAsWideAsHighSpansAllColumnsAndThirtyOneLines) {
    // 200 x 100 units: 20.2 units per inch across decides; 100 units then
    // take 100 * 6 / 20.2 = 29.7 line spacings, so the top is line 31 from
    // the bottom, grid line 28.
    draw(200.0f, 100.0f);
    EXPECT_EQ(columnsWith(plot, 58, '*'), range(1, 100));
    EXPECT_EQ(columnsWith(plot, 28, '*'), range(1, 100));
    for (int line = 29; line <= 57; ++line) {
        EXPECT_EQ(columnsWith(plot, line, '*'), (std::vector<int>{1, 100})) << line;
    }
    for (int line = 1; line <= 27; ++line) EXPECT_TRUE(columnsWith(plot, line, '*').empty());
}

TEST_F(RectanglePlot, TallExtentSpansAllLines) {
    // 15 x 100 units: the height decides (10.53 units per inch), so the
    // 15 units across take 15 * 10 / 10.53 = 14.25 column spacings: columns
    // 1 to 15.
    draw(15.0f, 100.0f);
    EXPECT_EQ(columnsWith(plot, 1, '*'), range(1, 15));
    EXPECT_EQ(columnsWith(plot, 58, '*'), range(1, 15));
    EXPECT_EQ(columnsWith(plot, 30, '*'), (std::vector<int>{1, 15}));
}

TEST(PlotLines, HorizontalMarksEveryColumnAndVerticalEveryLine) {
    PlotState plot;
    PLTCLR(plot);
    plot.PLTXMN = 0.0f;
    plot.PLTYMN = 0.0f;
    plot.PLTXSC = 1.0f;
    plot.PLTYSC = 1.0f;
    plot.PLTCHR = 'H';
    PLTLIN(plot, 59.0f, 9.0f, 4.0f, 9.0f);  // columns 5..60 of line 10 from the bottom
    plot.PLTCHR = 'V';
    PLTLIN(plot, 79.0f, 2.0f, 79.0f, 40.0f);  // lines 3..41 from the bottom in column 80
    EXPECT_EQ(columnsWith(plot, 58 - 10 + 1, 'H'), range(5, 60));
    for (int row = 1; row <= 58; ++row) {
        const bool onLine = row >= 3 && row <= 41;
        EXPECT_EQ(plot.PLTGRD(58 - row + 1, 80) == 'V', onLine) << row;
    }
    EXPECT_EQ(markedCells(plot), 56 + 39);
}

TEST(PlotLines, SteepAndShallowLinesMarkOneCellPerLineOrColumn) {
    PlotState plot;
    PLTCLR(plot);
    plot.PLTXSC = 1.0f;
    plot.PLTYSC = 1.0f;
    plot.PLTCHR = 'S';
    PLTLIN(plot, 0.0f, 0.0f, 10.0f, 40.0f);  // steep: x = y / 4 on lines 1..41
    // Line r from the bottom holds the cell nearest x = (r - 1) / 4, a half
    // rounding up.
    const std::array<int, 9> nearest = {1, 1, 2, 2, 2, 2, 3, 3, 3};
    for (int row = 1; row <= 41; ++row) {
        const std::vector<int> cells = columnsWith(plot, 58 - row + 1, 'S');
        ASSERT_EQ(cells.size(), 1u) << row;
        if (row <= 9) {
            EXPECT_EQ(cells[0], nearest[static_cast<std::size_t>(row - 1)]) << row;
        }
    }
    EXPECT_EQ(columnsWith(plot, 58 - 41 + 1, 'S'), (std::vector<int>{11}));
    EXPECT_EQ(markedCells(plot), 41);

    PLTCLR(plot);
    PLTLIN(plot, 0.0f, 0.0f, 40.0f, 10.0f);  // shallow: one cell in each of columns 1..41
    EXPECT_EQ(markedCells(plot), 41);
    EXPECT_EQ(columnsWith(plot, 58, 'S'), range(1, 2));
    EXPECT_EQ(columnsWith(plot, 58 - 11 + 1, 'S'), range(39, 41));
}

TEST(PlotLines, PartsOffTheGridAreDroppedAndNothingIsDrawnWhileOff) {
    PlotState plot;
    PLTCLR(plot);
    plot.PLTXSC = 1.0f;
    plot.PLTYSC = 1.0f;
    plot.PLTCHR = 'O';
    PLTLIN(plot, -50.5f, 5.0f, 499.5f, 5.0f);      // columns -49..501 of line 6 from the bottom
    PLTLIN(plot, 200.0f, 200.0f, 300.0f, 250.0f);  // wholly off the grid
    EXPECT_EQ(columnsWith(plot, 58 - 6 + 1, 'O'), range(1, 100));
    EXPECT_EQ(markedCells(plot), 100);
    // Lines whose ends lie far beyond the grid are drawn within it only.
    EXPECT_NO_THROW(PLTLIN(plot, -1.0e30f, 5.0f, 1.0e30f, 5.0f));
    EXPECT_NO_THROW(PLTLIN(plot, 3.0f, -1.0e30f, 7.0f, 1.0e30f));

    PLTSET(plot, "PLOT", "OFF");
    PLTCLR(plot);
    PLTLIN(plot, 0.0f, 0.0f, 50.0f, 20.0f);
    PLTELL(plot, 20.0f, 8.0f);
    EXPECT_EQ(markedCells(plot), 0);
}

TEST(PlotEllipse, ReachesTheEndsOfBothAxes) {
    PlotState plot;
    PLTCLR(plot);
    plot.PLTXMN = -50.0f;
    plot.PLTYMN = -20.0f;
    plot.PLTXSC = 1.0f;
    plot.PLTYSC = 1.0f;
    plot.PLTCHR = 'E';
    PLTELL(plot, 40.0f, 16.0f);
    // Centre at column 51, line 21 from the bottom.
    EXPECT_EQ(plot.PLTGRD(58 - 21 + 1, 91), 'E');
    EXPECT_EQ(plot.PLTGRD(58 - 21 + 1, 11), 'E');
    EXPECT_EQ(plot.PLTGRD(58 - 37 + 1, 51), 'E');
    EXPECT_EQ(plot.PLTGRD(58 - 5 + 1, 51), 'E');
    EXPECT_EQ(plot.PLTGRD(58 - 21 + 1, 51), ' ');
}

TEST(PlotPrint, PrintsTheGridAfterAPageCheck) {
    struct Case {
        int16_t linesBefore;
        bool newPage;
        int16_t linesAfter;
    };
    for (const Case c : {Case{2, false, 60}, Case{3, true, 59}}) {
        testing::ReportContext report;
        ProgramContext& ctx = report.ctx;
        PLTCLR(ctx.plot);
        ctx.plot.PLTGRD(1, 1) = 'T';
        ctx.plot.PLTGRD(58, 100) = 'B';
        ctx.cardio.LINES = c.linesBefore;
        PLTPRT(ctx);
        std::vector<std::string> lines = report.lines();
        ASSERT_EQ(lines.size(), c.newPage ? 59u : 58u);
        if (c.newPage) {
            EXPECT_EQ(lines.front(), "1");
            lines.erase(lines.begin());
        }
        EXPECT_EQ(lines.front(), std::string(15, ' ') + "T" + std::string(99, ' '));
        EXPECT_EQ(lines.back(), std::string(15, ' ') + std::string(99, ' ') + "B");
        EXPECT_EQ(ctx.cardio.LINES, c.linesAfter);
    }
}

TEST(PlotPrint, PrintsNothingWhileOff) {
    testing::ReportContext report;
    report.ctx.plot.PLTOFF = true;
    report.ctx.cardio.LINES = 40;
    PLTPRT(report.ctx);
    EXPECT_TRUE(report.lines().empty());
    EXPECT_EQ(report.ctx.cardio.LINES, 40);
}

}  // namespace
}  // namespace kavri
