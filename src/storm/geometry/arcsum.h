// The elliptic arcs that close the part of an isohyet inside the basin.
#pragma once

#include "storm/geometry/crossings.h"
#include "storm/geometry/isohyet_drawing.h"

namespace kavri {

// ARCSUM: ARC SUMs.
// Trapezoid sum of the arcs from each exit of the boundary from the ellipse
// to the next crossing counter-clockwise along the ellipse; with two
// crossings, the arc from the exit to the entry. The chords go to the
// drawing when there is one.
float ARCSUM(const Crossings& crossings, float A, float B, IsohyetDrawing* drawing);

}  // namespace kavri
