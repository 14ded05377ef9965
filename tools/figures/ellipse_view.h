// How an isohyet's ellipse meets the map's view, for the notes on isohyets
// drawn in part or not at all.
#pragma once

#include <vector>

#include "figures/results.h"
#include "figures/scene.h"
#include "results/isohyet_ellipse.h"

namespace kavri::figures {

using results::ellipsePolygon;

enum class InView {
    kWhole,     // wholly inside the view
    kClipped,   // partly inside
    kEncloses,  // the view lies wholly inside the ellipse: no line to draw
    kOutside,   // no overlap
};

// The view is a rectangle in the same units as the ellipse (y north);
// polygon is the ellipse's outline.
InView ellipseInView(const std::vector<Point>& polygon, Point centre, double semiMajor,
                     double semiMinor, double orientationDegrees, const Rect& view);

}  // namespace kavri::figures
