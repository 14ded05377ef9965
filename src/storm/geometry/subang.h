// Angle subtended at the origin by a segment.
#pragma once

namespace kavri {

// SUBANG: SUBtended ANGle.
// Signed angle in radians, within -pi..pi, from the direction of (X1, Y1)
// to that of (X2, Y2); positive counter-clockwise. Summed over a closed
// polygon it is 2 pi (or -2 pi) when the origin is inside, about 0 when not.
float SUBANG(float X1, float Y1, float X2, float Y2);

// SUBANG in two steps, so that a polygon's vertex angle serves both of its
// edges: the direction of (X, Y) in [0, 2 pi), and the signed difference of
// two directions. SUBANG(X1, Y1, X2, Y2) is
// angleBetween(directionOf(X1, Y1), directionOf(X2, Y2)).
float directionOf(float X, float Y);
float angleBetween(float from, float to);

}  // namespace kavri
