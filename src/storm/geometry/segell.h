// Crossing of a boundary segment with an ellipse centred on the origin.
#pragma once

#include <cmath>
#include <cstdint>

#include "storm/geometry/quadrt.h"
#include "storm/geometry/rootsg.h"

namespace kavri {

// The crossings of a segment's line with the ellipse, kept from a fresh call
// for the next call on the same line.
struct LineRoots {
    double R1 = 0.0;
    double R2 = 0.0;
    int16_t NR = 0;         // 2 when the line meets the ellipse
    bool vertical = false;  // roots in y of the near-vertical line x = X1
};

// The segment (X1, Y1)-(X2, Y2), the ellipse's half axes A and B, and
// whether the line's roots are to be computed afresh.
struct SegellRequest {
    double X1 = 0.0;
    double Y1 = 0.0;
    double X2 = 0.0;
    double Y2 = 0.0;
    float A = 0.0f;
    float B = 0.0f;
    bool FRESH = true;
};

// The crossing (XI, YI) and whether it lies on the segment.
struct SegellResult {
    double XI = 0.0;
    double YI = 0.0;
    bool FOUND = false;
};

// SEGELL: SEGment and ELLipse.
// Crossing (XI, YI) of the segment (X1, Y1)-(X2, Y2) with the ellipse
// x^2/A^2 + y^2/B^2 = 1, the one nearer (X1, Y1) when there are two; FOUND
// tells whether one lies strictly inside the segment. With FRESH the line's
// roots are computed into roots, otherwise those of the previous call are
// used (the caller keeps to the same line). A line with a slope of 1000 or
// more is taken as x = X1. A tangent line crosses nothing. When the line
// does not meet the ellipse, (XI, YI) is (X2, Y2); otherwise it is the root
// nearer (X1, Y1) even when that is not on the segment. Inline: the isohyet
// area calls it for every edge that may cross.
inline SegellResult SEGELL(const SegellRequest& request, LineRoots& roots) {
    const double X1 = request.X1;
    const double Y1 = request.Y1;
    const double X2 = request.X2;
    const double Y2 = request.Y2;
    const double a = request.A;
    const double b = request.B;
    SegellResult out{.XI = X2, .YI = Y2, .FOUND = false};
    const double slope = X1 == X2 ? 1000.0 : (Y2 - Y1) / (X2 - X1);
    if (std::fabs(slope) < 1000.0) {
        // y = slope * x + c put into the ellipse's equation.
        const double c = Y1 - slope * X1;
        if (request.FRESH || roots.vertical) {
            QUADRT(b * b + a * a * slope * slope, 2.0 * c * slope * a * a, (c * c - b * b) * a * a,
                   roots.R1, roots.R2, roots.NR);
            roots.vertical = false;
        }
        if (roots.NR != 2) return out;
        ROOTSG(X1, X2, out.XI, roots.R1, roots.R2, out.FOUND);
        out.YI = slope * out.XI + c;
        if (roots.R1 == roots.R2) out.FOUND = false;
    } else {
        const double v = b * b * (1.0 - X1 * X1 / (a * a));
        if (!(v > 0.0)) return out;
        if (request.FRESH || !roots.vertical) {
            roots.R1 = std::sqrt(v);
            roots.R2 = -roots.R1;
            roots.NR = 2;
            roots.vertical = true;
        }
        ROOTSG(Y1, Y2, out.YI, roots.R1, roots.R2, out.FOUND);
        out.XI = X2;
    }
    return out;
}

}  // namespace kavri
