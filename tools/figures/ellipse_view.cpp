#include "figures/ellipse_view.h"

namespace kavri::figures {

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
        cornersInside +=
            results::insideEllipse(c, centre, semiMajor, semiMinor, orientationDegrees) ? 1 : 0;
    }
    if (cornersInside == 4) {
        return InView::kEncloses;
    }
    // No point of the outline in view: it may still cross the view between
    // two points; the corners tell most of it, the centre the rest.
    return cornersInside > 0 || view.contains(centre) ? InView::kClipped : InView::kOutside;
}

}  // namespace kavri::figures
