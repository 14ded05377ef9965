/*
 * Sets the size before blanking, because plotRows and plotColumns, which bound the loops, read it.
 */
#include "storm/plot/plot.h"
#include "storm/plot/plot_grid.h"

namespace kavri {

void PLTCLR(PlotState& plot) {
    plot.PLTROW = 58;
    plot.PLTCOL = 100;
    for (int32_t line = 1; line <= plotRows(plot); ++line) {
        for (int32_t column = 1; column <= plotColumns(plot); ++column) {
            plot.PLTGRD(line, column) = ' ';
        }
    }
}

}  // namespace kavri
