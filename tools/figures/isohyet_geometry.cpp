#include "figures/isohyet_geometry.h"

#include <cmath>

namespace kavri::figures {

namespace {

constexpr double kDegree = M_PI / 180.0;

// Whether the point lies inside the ellipse.
bool insideEllipse(Point p, Point centre, double a, double b, double orientationDegrees) {
    if (!(a > 0) || !(b > 0)) {
        return false;
    }
    const double phi = orientationDegrees * kDegree;
    const double dx = p.x - centre.x;
    const double dy = p.y - centre.y;
    // Along the major axis (sin phi, cos phi) and across it (cos phi, -sin phi).
    const double u = dx * std::sin(phi) + dy * std::cos(phi);
    const double v = dx * std::cos(phi) - dy * std::sin(phi);
    return (u / a) * (u / a) + (v / b) * (v / b) < 1;
}

}  // namespace

Point ellipsePoint(Point centre, double semiMajor, double semiMinor, double orientationDegrees,
                   double t) {
    const double phi = orientationDegrees * kDegree;
    const double u = semiMajor * std::cos(t);
    const double v = semiMinor * std::sin(t);
    return {centre.x + u * std::sin(phi) + v * std::cos(phi),
            centre.y + u * std::cos(phi) - v * std::sin(phi)};
}

std::vector<Point> ellipsePolygon(Point centre, double semiMajor, double semiMinor,
                                  double orientationDegrees, int n) {
    std::vector<Point> out;
    out.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        out.push_back(
            ellipsePoint(centre, semiMajor, semiMinor, orientationDegrees, 2 * M_PI * i / n));
    }
    return out;
}

InView ellipseInView(const std::vector<Point>& polygon, Point centre, double semiMajor,
                     double semiMinor, double orientationDegrees, const Rect& view) {
    std::size_t inside = 0;
    for (const Point& p : polygon) {
        inside += view.contains(p) ? 1 : 0;
    }
    if (!polygon.empty() && inside == polygon.size()) {
        return InView::kWhole;
    }
    if (inside > 0) {
        return InView::kClipped;
    }
    const Point corners[] = {{view.x, view.y},
                             {view.x + view.width, view.y},
                             {view.x, view.y + view.height},
                             {view.x + view.width, view.y + view.height}};
    int cornersInside = 0;
    for (const Point& c : corners) {
        cornersInside += insideEllipse(c, centre, semiMajor, semiMinor, orientationDegrees);
    }
    if (cornersInside == 4) {
        return InView::kEncloses;
    }
    // No point of the outline in view: it may still cross the view between
    // two points; the corners tell most of it, the centre the rest.
    return cornersInside > 0 || view.contains(centre) ? InView::kClipped : InView::kOutside;
}

}  // namespace kavri::figures
