/*
 * Reduces the crossing to one coordinate, x for a sloped line and y for one taken as vertical.
 * QUADRT or a square root gives the two roots, and ROOTSG picks one and decides FOUND.
 */
#include "storm/geometry/segell.h"

#include <cmath>

#include "storm/geometry/quadrt.h"
#include "storm/geometry/rootsg.h"

namespace kavri {

void SEGELL(double X1, double Y1, double X2, double Y2, float A, float B, double& XI, double& YI,
            bool& FOUND, bool FRESH, LineRoots& roots) {
    const double a = A;
    const double b = B;
    XI = X2;
    YI = Y2;
    FOUND = false;
    const double slope = X1 == X2 ? 1000.0 : (Y2 - Y1) / (X2 - X1);
    if (std::fabs(slope) < 1000.0) {
        // y = slope * x + c put into the ellipse's equation.
        const double c = Y1 - slope * X1;
        // Roots left by the vertical branch are y values and cannot serve as x here, so they are
        // computed again even without FRESH.
        if (FRESH || roots.vertical) {
            QUADRT(b * b + a * a * slope * slope, 2.0 * c * slope * a * a, (c * c - b * b) * a * a,
                   roots.R1, roots.R2, roots.NR);
            roots.vertical = false;
        }
        if (roots.NR != 2) return;
        ROOTSG(X1, X2, XI, roots.R1, roots.R2, FOUND);
        YI = slope * XI + c;
        if (roots.R1 == roots.R2) FOUND = false;
    } else {
        const double v = b * b * (1.0 - X1 * X1 / (a * a));
        // v is y^2 where the line x = X1 meets the ellipse; the negated test also returns when v
        // is NaN.
        if (!(v > 0.0)) return;
        if (FRESH || !roots.vertical) {
            roots.R1 = std::sqrt(v);
            roots.R2 = -roots.R1;
            roots.NR = 2;
            roots.vertical = true;
        }
        ROOTSG(Y1, Y2, YI, roots.R1, roots.R2, FOUND);
        XI = X2;
    }
}

}  // namespace kavri
