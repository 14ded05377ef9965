#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "storm/plot/plot.h"
#include "storm/plot/plot_grid.h"

namespace kavri {

namespace {

// Steps k = 0 .. steps - 1 of a line whose step k lands near cell
// first + k * dir: only those that can reach cells 1..cells are worth
// visiting. The margin covers the truncation of the two end cells.
struct StepRange {
    int64_t low;
    int64_t high;
};

StepRange stepsOnGrid(int32_t first, int32_t last, int64_t steps, int32_t cells) {
    constexpr int64_t margin = 4;
    int64_t low = 0;
    int64_t high = 0;
    if (last > first) {
        low = 1 - margin - int64_t{first};
        high = int64_t{cells} + margin - first;
    } else {
        low = int64_t{first} - cells - margin;
        high = int64_t{first} - 1 + margin;
    }
    return {std::max<int64_t>(low, 0), std::min<int64_t>(high, steps - 1)};
}

}  // namespace

void PLTLIN(PlotState& plot, float X1, float Y1, float X2, float Y2) {
    if (plot.PLTOFF) return;
    const int32_t c1 = plotColumn(plot, X1);
    const int32_t c2 = plotColumn(plot, X2);
    const int32_t r1 = plotRow(plot, Y1);
    const int32_t r2 = plotRow(plot, Y2);
    if (c1 == c2) {
        const int32_t low = std::max(std::min(r1, r2), 1);
        const int32_t high = std::min(std::max(r1, r2), plotRows(plot));
        for (int32_t row = low; row <= high; ++row) markCell(plot, c1, row);
        return;
    }
    const float slope = (Y2 - Y1) / (X2 - X1);
    if (std::fabs(slope) <= 1.0f) {
        // One point per column, y on the line.
        const int64_t steps = std::llabs(int64_t{c2} - c1) + 1;
        const float dx = (X2 - X1) / static_cast<float>(steps - 1);
        const StepRange range = stepsOnGrid(c1, c2, steps, plotColumns(plot));
        for (int64_t k = range.low; k <= range.high; ++k) {
            const float x = X1 + static_cast<float>(k) * dx;
            markPoint(plot, x, Y1 + slope * (x - X1));
        }
    } else {
        // One point per line, x on the line.
        const int64_t steps = std::llabs(int64_t{r2} - r1) + 1;
        const float dy = steps == 1 ? 0.0f : (Y2 - Y1) / static_cast<float>(steps - 1);
        const StepRange range = stepsOnGrid(r1, r2, steps, plotRows(plot));
        for (int64_t k = range.low; k <= range.high; ++k) {
            const float y = Y1 + static_cast<float>(k) * dy;
            markPoint(plot, X1 + (y - Y1) / slope, y);
        }
    }
}

}  // namespace kavri
