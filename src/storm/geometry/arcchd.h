// One elliptic arc of the clipped isohyet, by chords.
#pragma once

#include "records/plot_state.h"

namespace kavri {

// ARCCHD: ARC by CHorDs.
// Trapezoid sum (x1 + x0)(y1 - y0) of the arc of (A cos t, B sin t) from T1
// counter-clockwise to T2, in 20 equal steps of t; each chord is drawn on
// the plot.
float ARCCHD(PlotState& plot, float T1, float T2, float A, float B);

}  // namespace kavri
