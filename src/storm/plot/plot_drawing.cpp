/*
 * Passes isohyet chords and ellipses to the printer plot, and runs the plot routines in order for
 * a separate basin map.
 */
#include "storm/plot/plot_drawing.h"

#include <algorithm>

#include "storm/plot/plot.h"

namespace kavri {

void PlotDrawing::chord(float x0, float y0, float x1, float y1) {
    PLTLIN(plot_, x0, y0, x1, y1);
}

void PlotDrawing::wholeEllipse(float A, float B) {
    PLTELL(plot_, A, B);
}

void plotBasinMap(ProgramContext& ctx) {
    if (ctx.cardio.IPLOT != 1 && ctx.cardio.IPLOT != 3) return;
    const int16_t n = static_cast<int16_t>(std::clamp<int>(ctx.basin.NBND, 0, BASIN::MAXBND));
    // PLTLIN and PLTPRT do nothing while plotting is off, so this comes first.
    PLTSET(ctx.plot, "PLOT", "ON");
    PLTCLR(ctx.plot);
    PLTBND(ctx.plot, ctx.basin.BX.values(), ctx.basin.BY.values(), n);
    PLTPRT(ctx);
    PLTSET(ctx.plot, "PLOT", "OFF");
}

}  // namespace kavri
