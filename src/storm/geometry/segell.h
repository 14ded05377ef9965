// Crossing of a boundary segment with an ellipse centred on the origin.
#pragma once

#include <cstdint>

namespace kavri {

// The crossings of a segment's line with the ellipse, kept from a fresh call
// for the next call on the same line.
struct LineRoots {
    double R1 = 0.0;
    double R2 = 0.0;
    int16_t NR = 0;         // 2 when the line meets the ellipse
    bool vertical = false;  // roots in y of the near-vertical line x = X1
};

// SEGELL: SEGment and ELLipse.
// Crossing (XI, YI) of the segment (X1, Y1)-(X2, Y2) with the ellipse
// x^2/A^2 + y^2/B^2 = 1, the one nearer (X1, Y1) when there are two; FOUND
// tells whether one lies strictly inside the segment. With FRESH the line's
// roots are computed into roots, otherwise those of the previous call are
// used (the caller keeps to the same line). A line with a slope of 1000 or
// more is taken as x = X1. A tangent line crosses nothing. When the line
// does not meet the ellipse, (XI, YI) is (X2, Y2); otherwise it is the root
// nearer (X1, Y1) even when that is not on the segment.
void SEGELL(double X1, double Y1, double X2, double Y2, float A, float B, double& XI, double& YI,
            bool& FOUND, bool FRESH, LineRoots& roots);

}  // namespace kavri
