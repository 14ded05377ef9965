/*
 * Multiplies each vertex's offset from the centroid by the square root of the area ratio: taking
 * an area of 4 to 9 needs 1.5.
 */
#include "basin/area_restoring.h"

#include <cmath>

namespace kavri::basin {

PlaneRing withArea(const PlaneRing& ring, double area) {
    const double now = std::fabs(signedArea(ring));
    if (now == 0.0 || area == 0.0) {
        return ring;
    }
    const double k = std::sqrt(std::fabs(area) / now);
    const PlanePoint c = centroid(ring);
    PlaneRing out = ring;
    for (PlanePoint& p : out) {
        p.x = c.x + (p.x - c.x) * k;
        p.y = c.y + (p.y - c.y) * k;
    }
    return out;
}

}  // namespace kavri::basin
