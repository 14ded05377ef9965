// The isohyets as closed outlines on the map: ellipses about the storm
// centre with the major axis at the storm's orientation (degrees clockwise
// from north), the points and the turn the storm geometry itself uses.
#pragma once

#include <cstddef>
#include <vector>

#include "results/document.h"

namespace kavri::results {

// The point at parameter angle t (radians) from the major axis; t
// increasing runs counter-clockwise.
Point ellipsePoint(Point centre, double semiMajor, double semiMinor, double orientationDegrees,
                   double t);

// The ellipse as a closed counter-clockwise polygon of n points, the first
// at the end of the major axis, in the units of the centre and semi-axes.
std::vector<Point> ellipsePolygon(Point centre, double semiMajor, double semiMinor,
                                  double orientationDegrees, std::size_t n);

// Whether the point lies strictly inside the ellipse.
bool insideEllipse(Point p, Point centre, double semiMajor, double semiMinor,
                   double orientationDegrees);

}  // namespace kavri::results
