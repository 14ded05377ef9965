// Angle subtended at the origin by a segment.
#pragma once

namespace kavri {

// Signed angle in radians, within -pi..pi, from the direction of (X1, Y1)
// to that of (X2, Y2); positive counter-clockwise. Summed over a closed
// polygon it is 2 pi (or -2 pi) when the origin is inside, about 0 when not.
float SUBANG(float X1, float Y1, float X2, float Y2);

}  // namespace kavri
