#include "results/isohyet_ellipse.h"

#include <cmath>
#include <numbers>

#include "storm/geometry/ellipse_axes.h"

namespace kavri::results {

namespace {

// The orientation as the storm geometry holds it, in single precision: a
// value of the file brought into one turn first, so that any finite value
// converts.
float orientation(double degrees) {
    return static_cast<float>(std::fmod(degrees, 360.0));
}

}  // namespace

Point ellipsePoint(Point centre, double semiMajor, double semiMinor, double orientationDegrees,
                   double t) {
    const EllipsePoint p = ellipseMapPoint(centre.x, centre.y, semiMajor, semiMinor,
                                           orientation(orientationDegrees), t);
    return {p.x, p.y};
}

std::vector<Point> ellipsePolygon(Point centre, double semiMajor, double semiMinor,
                                  double orientationDegrees, std::size_t n) {
    std::vector<Point> out;
    out.reserve(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = 2 * std::numbers::pi * static_cast<double>(i) / static_cast<double>(n);
        out.push_back(ellipsePoint(centre, semiMajor, semiMinor, orientationDegrees, t));
    }
    return out;
}

bool insideEllipse(Point p, Point centre, double semiMajor, double semiMinor,
                   double orientationDegrees) {
    if (!(semiMajor > 0) || !(semiMinor > 0)) {
        return false;
    }
    // Into the storm-centred frame: the major axis along x.
    const double theta = majorAxisAngle(orientation(orientationDegrees));
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    const double u = std::cos(theta) * dx + std::sin(theta) * dy;
    const double v = std::cos(theta) * dy - std::sin(theta) * dx;
    return (u / semiMajor) * (u / semiMajor) + (v / semiMinor) * (v / semiMinor) < 1;
}

}  // namespace kavri::results
