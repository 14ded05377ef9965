// The elliptic arcs that close the part of an isohyet inside the basin.
#pragma once

#include "records/plot_state.h"
#include "storm/geometry/crossings.h"

namespace kavri {

// ARCSUM: ARC SUMs.
// Trapezoid sum of the arcs from each exit of the boundary from the ellipse
// to the next crossing counter-clockwise along the ellipse; with two
// crossings, the arc from the exit to the entry.
float ARCSUM(PlotState& plot, const Crossings& crossings, float A, float B);

}  // namespace kavri
