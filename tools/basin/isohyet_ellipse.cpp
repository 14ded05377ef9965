#include "basin/isohyet_ellipse.h"

#include <cmath>
#include <numbers>

namespace kavri::basin {

PlaneRing isohyetEllipse(const PlanePoint& centre, double semiMajor, double semiMinor,
                         double orientationDegrees, std::size_t points) {
    const double phi = orientationDegrees * std::numbers::pi / 180.0;
    // The major axis points along (sin phi, cos phi): east of north.
    const double ux = std::sin(phi), uy = std::cos(phi);
    PlaneRing ring;
    ring.reserve(points);
    for (std::size_t k = 0; k < points; ++k) {
        const double t = 2.0 * std::numbers::pi * double(k) / double(points);
        const double a = semiMajor * std::cos(t), b = semiMinor * std::sin(t);
        // The minor axis is the major axis turned a quarter to the left.
        ring.push_back({centre.x + a * ux - b * uy, centre.y + a * uy + b * ux});
    }
    return counterClockwise(ring);
}

}  // namespace kavri::basin
