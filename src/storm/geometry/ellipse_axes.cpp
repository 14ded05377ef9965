/*
 * Turns a storm orientation into a mathematical angle and places ellipse points on the map by
 * rotating, then shifting to the centre.
 */
#include "storm/geometry/ellipse_axes.h"

#include <cmath>

namespace kavri {

float majorAxisAngle(float PHI) {
    float theta = 90.0f - PHI;
    // PHI = 200 gives -110, then 70.
    if (theta < -90.0f) theta += 180.0f;
    return theta * 3.14159f / 180.0f;
}

EllipsePoint ellipseMapPoint(double XC, double YC, double A, double B, float PHI, double t) {
    const double theta = majorAxisAngle(PHI);
    const double co = std::cos(theta);
    const double si = std::sin(theta);
    const double u = A * std::cos(t);
    const double v = B * std::sin(t);
    return {XC + co * u - si * v, YC + si * u + co * v};
}

}  // namespace kavri
