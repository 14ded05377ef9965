// The isohyets on the map: ellipses about the storm centre with the major
// axis along the storm's orientation (degrees clockwise from north), in
// miles east and north; and how each one meets the map's view.
#pragma once

#include <vector>

#include "figures/results.h"
#include "figures/scene.h"

namespace kavri::figures {

// A point of the ellipse at parameter angle t (radians) from the major axis.
Point ellipsePoint(Point centre, double semiMajor, double semiMinor, double orientationDegrees,
                   double t);

// The ellipse as a closed polygon of n points.
std::vector<Point> ellipsePolygon(Point centre, double semiMajor, double semiMinor,
                                  double orientationDegrees, int n);

enum class InView {
    kWhole,     // wholly inside the view
    kClipped,   // partly inside
    kEncloses,  // the view lies wholly inside the ellipse: no line to draw
    kOutside,   // no overlap
};

// The view is a rectangle in the same units as the ellipse (y north).
InView ellipseInView(const std::vector<Point>& polygon, Point centre, double semiMajor,
                     double semiMinor, double orientationDegrees, const Rect& view);

}  // namespace kavri::figures
