// A closed outline in plane coordinates: its points in order, the edge from
// the last point back to the first implied (no repeated closing point).
#pragma once

#include <vector>

namespace kavri::basin {

struct PlanePoint {
    double x = 0.0;  // east
    double y = 0.0;  // north
};

using PlaneRing = std::vector<PlanePoint>;

// Shoelace area, positive for a counter-clockwise ring.
double signedArea(const PlaneRing& ring);

// The area centroid; the mean of the points for a ring of no area.
PlanePoint centroid(const PlaneRing& ring);

// The length of the outline, and the diagonal of its bounding box.
double perimeter(const PlaneRing& ring);
double diagonal(const PlaneRing& ring);

// Drops a closing point equal to the first and points equal to their
// predecessor.
PlaneRing withoutRepeats(const PlaneRing& ring);

// The ring with points added along every edge longer than `maxLength`,
// evenly, so that no edge is longer.
PlaneRing densified(const PlaneRing& ring, double maxLength);

// The same for an open path: its first and last points stay the ends.
std::vector<PlanePoint> densifiedPath(const std::vector<PlanePoint>& path, double maxLength);

// The ring turned counter-clockwise when it runs clockwise.
PlaneRing counterClockwise(PlaneRing ring);

}  // namespace kavri::basin
