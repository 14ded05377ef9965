/*
 * Tells whether a point lies in an ellipse about the origin, by its level when that is clear and
 * through SEGELL near the curve.
 */
#include "storm/geometry/point_inside.h"

#include <cmath>

#include "storm/geometry/segell.h"

namespace kavri {

bool pointInsideBySegell(Vertex p, float A, float B) {
    LineRoots roots;
    const SegellResult q =
        SEGELL({.X1 = p.x, .Y1 = p.y, .X2 = 0.0, .Y2 = 0.0, .A = A, .B = B}, roots);
    return std::hypot(p.x, p.y) < std::hypot(q.XI, q.YI);
}

bool pointInside(Vertex p, float A, float B) {
    const double a = A;
    const double b = B;
    const double level = p.x * p.x / (a * a) + p.y * p.y / (b * b);
    if (level < EdgeScreen::kWellInside) return true;
    if (level > EdgeScreen::kWellOutside) return false;
    // A level that is not a number fails both comparisons and comes here too.
    return pointInsideBySegell(p, A, B);
}

}  // namespace kavri
