// One elliptic arc of the clipped isohyet, by chords.
#pragma once

#include "storm/geometry/isohyet_drawing.h"

namespace kavri {

// ARCCHD: ARC by CHorDs.
// Trapezoid sum (x1 + x0)(y1 - y0) of the arc of (A cos t, B sin t) from T1
// counter-clockwise to T2, in 20 equal steps of t; each chord goes to the
// drawing when there is one.
float ARCCHD(float T1, float T2, float A, float B, IsohyetDrawing* drawing);

}  // namespace kavri
