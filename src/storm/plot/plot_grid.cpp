/*
 * Turns map coordinates into grid cells and marks them. markPoint converts both coordinates and
 * hands them to markCell, which drops a cell off the grid, so callers need not clip.
 */
#include "storm/plot/plot_grid.h"

#include <algorithm>

#include "common/numeric.h"

namespace kavri {

int32_t plotColumn(const PlotState& plot, float x) {
    return toInt32((x - plot.PLTXMN) * plot.PLTXSC + 1.5f);
}

int32_t plotRow(const PlotState& plot, float y) {
    return toInt32((y - plot.PLTYMN) * plot.PLTYSC + 1.5f);
}

int32_t plotRows(const PlotState& plot) {
    return std::clamp<int32_t>(plot.PLTROW, 0, PlotState::GRDROW);
}

int32_t plotColumns(const PlotState& plot) {
    return std::clamp<int32_t>(plot.PLTCOL, 0, PlotState::GRDCOL);
}

void markCell(PlotState& plot, int32_t column, int32_t row) {
    const int32_t rows = plotRows(plot);
    if (column < 1 || column > plotColumns(plot) || row < 1 || row > rows) return;
    plot.PLTGRD(rows - row + 1, column) = plot.PLTCHR;
}

void markPoint(PlotState& plot, float x, float y) {
    markCell(plot, plotColumn(plot, x), plotRow(plot, y));
}

}  // namespace kavri
