/*
 * Prints the plot grid from its top line down, building each line as one text from its columns.
 */
#include <string>

#include "common/numeric.h"
#include "platform/unit_format.h"
#include "records/page_fit.h"
#include "storm/plot/plot.h"
#include "storm/plot/plot_grid.h"

namespace kavri {

void PLTPRT(ProgramContext& ctx) {
    PlotState& plot = ctx.plot;
    if (plot.PLTOFF) return;
    static const Format gridLine = Format::constant("(15X,A)");
    const int32_t rows = plotRows(plot);
    // The page check asks for all rows at once and comes before the first line, as the loop then
    // raises LINES.
    PAGFIT(ctx, static_cast<int16_t>(rows));
    for (int32_t line = 1; line <= rows; ++line) {
        std::string text;
        for (int32_t column = 1; column <= plotColumns(plot); ++column) {
            text += plot.PLTGRD(line, column);
        }
        writeFormatted(ctx.units, ctx.cardio.IOUT, gridLine, {text});
        // The sum is formed in int32_t, so adding 1 cannot overflow before it is clamped.
        ctx.cardio.LINES = clampInt16(int32_t{ctx.cardio.LINES} + 1);
    }
}

}  // namespace kavri
