// Parameter angle of a point on an ellipse.
#pragma once

namespace kavri {

// ELLANG: ELLipse ANGle.
// t in [0, 2 pi) with (X, Y) = (A cos t, B sin t), from Y/B (limited to
// -1..1, which rounding of a crossing can overstep) and the sign of X.
float ELLANG(float X, float Y, float A, float B);

}  // namespace kavri
