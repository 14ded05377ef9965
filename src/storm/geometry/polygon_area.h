// Signed area and centroid of a closed polygon, in double precision.
#pragma once

#include <span>

namespace kavri {

struct PolygonArea {
    double area = 0.0;  // signed, positive for a counter-clockwise polygon
    float xcen = 0.0f;  // centroid, in the polygon's units
    float ycen = 0.0f;
    bool enclosesArea = false;  // false: the centroid is not defined
};

// The trapezoid sums over the edges of the first n points (n within both
// arrays), point n back to point 1 closing the polygon. A polygon whose area
// is lost in the rounding of its coordinates (fewer than three distinct
// points, all points on a line) encloses no area and gets no centroid.
PolygonArea polygonArea(std::span<const float> x, std::span<const float> y, int n);

}  // namespace kavri
