// The printer plot as the drawing of the isohyets whose areas are computed,
// and the basin plot of the boundary.
#pragma once

#include "records/context.h"
#include "records/plot_state.h"
#include "storm/geometry/isohyet_drawing.h"

namespace kavri {

// Draws each chord with PLTLIN and a whole ellipse with PLTELL, in the
// current character.
class PlotDrawing final : public IsohyetDrawing {
  public:
    explicit PlotDrawing(PlotState& plot) : plot_(plot) {}
    void chord(float x0, float y0, float x1, float y1) override;
    void wholeEllipse(float A, float B) override;

  private:
    PlotState& plot_;
};

// Draws the basin plot of the boundary in map units when IPLOT is 1 or 3:
// plotting on, the grid cleared, the boundary drawn and printed, plotting
// off.
void plotBasinMap(ProgramContext& ctx);

}  // namespace kavri
