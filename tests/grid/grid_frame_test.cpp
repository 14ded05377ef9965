/*
 * Works small cases by hand to check the path from an extent with margin and cell size, through a
 * frame of whole cells counted from its north-west corner, to the share of each cell inside an
 * outline.
 */
#include "grid/grid_frame.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "grid/cell_sampling.h"

namespace kavri::grid {
namespace {

TEST(GridFrame, EdgesOnWholeCellsAroundTheMargin) {
    // The margin is added before the edges go outwards to whole cells: 1030 - 500 = 530 goes down
    // to 0, and 4001 + 500 = 4501 goes up to 5000. Row 7 then has its centre at 5000 - 7.5 * 1000.
    const GridFrame f = frameOver(1030.0, -2210.0, 9990.0, 4001.0, 500.0, 1000.0);
    EXPECT_DOUBLE_EQ(f.west, 0.0);
    EXPECT_DOUBLE_EQ(f.north, 5000.0);
    EXPECT_EQ(f.columns, 11u);  // 0 .. 11000
    EXPECT_EQ(f.rows, 8u);      // -3000 .. 5000
    EXPECT_DOUBLE_EQ(f.centre(0, 0).x, 500.0);
    EXPECT_DOUBLE_EQ(f.centre(0, 0).y, 4500.0);
    EXPECT_DOUBLE_EQ(f.centre(7, 10).y, -2500.0);
}

TEST(GridFrame, DefaultCellIsAFiftiethOfTheExtentInWholeUnits) {
    // 64373.8 / 50 = 1287.476 gives 1287, while 20 / 50 = 0.4 gives 1 and not a cell of no size.
    EXPECT_DOUBLE_EQ(defaultCellSize(0.0, 0.0, 64373.8, 30000.0), 1287.0);
    EXPECT_DOUBLE_EQ(defaultCellSize(0.0, 0.0, 10.0, 20.0), 1.0);
}

TEST(GridFrame, RefusesWhatIsNoGrid) {
    EXPECT_THROW(frameOver(0, 0, 10, 10, 0, 0), std::invalid_argument);
    EXPECT_THROW(frameOver(0, 0, 10, 10, -1, 1), std::invalid_argument);
    EXPECT_THROW(frameOver(0, 0, 1e6, 1e6, 0, 1e-3), std::invalid_argument);
}

TEST(CellSampling, InsideTheOutline) {
    // An L whose last corner joins the first without being repeated.
    const std::vector<GridPoint> l = {{0, 0}, {4, 0}, {4, 1}, {1, 1}, {1, 3}, {0, 3}};
    EXPECT_TRUE(insideOutline(l, {0.5, 2.5}));
    EXPECT_TRUE(insideOutline(l, {3.5, 0.5}));
    EXPECT_FALSE(insideOutline(l, {2.0, 2.0}));  // in the notch
    EXPECT_FALSE(insideOutline(l, {-1.0, 0.5}));
    EXPECT_FALSE(insideOutline({}, {0.0, 0.0}));
}

TEST(CellSampling, BasinFractionOfCellsOnTheOutline) {
    // A square of 2 x 2 on cells of 1: the outline through cell middles.
    const GridFrame f = frameOver(0.0, 0.0, 3.0, 3.0, 0.0, 1.0);
    const StormField field({{1.0, 0.9, 0.36}}, 0.0, 0.0, 0.0);
    const std::vector<GridPoint> square = {{0.5, 0.5}, {2.5, 0.5}, {2.5, 2.5}, {0.5, 2.5}};
    const CellWeights w = sampleCells(
        f, field, square, [](std::vector<GridPoint>&) {}, 4);
    EXPECT_DOUBLE_EQ(w.basinFraction[0], 0.25);  // a corner cell
    EXPECT_DOUBLE_EQ(w.basinFraction[1], 0.5);   // an edge cell
    EXPECT_DOUBLE_EQ(w.basinFraction[4], 1.0);   // the middle
    // 4 * 0.25 + 4 * 0.5 + 1 = 4, the area of the square.
    double total = 0.0;
    for (double s : w.basinFraction) total += s;
    EXPECT_DOUBLE_EQ(total, 4.0);
}

}  // namespace
}  // namespace kavri::grid
