/*
 * Draws each line of a placed graticule as a dashed polyline clipped to the map, then labels it
 * where it meets one edge. Points go from map units to miles through scale, and on to page
 * coordinates through the frame; the search for the edge works on those page points. The boxes of
 * labels already placed are kept, so an earlier line in place.lines wins over a later one whose
 * label would touch it.
 */
#include "figures/graticule_marks.h"

#include <algorithm>
#include <optional>

#include "figures/figure_style.h"

namespace kavri::figures {

namespace {

// Where the polyline first crosses the line x = at (vertical) or y = at,
// within lo..hi along it.
std::optional<double> crossing(const std::vector<Point>& page, bool vertical, double at, double lo,
                               double hi) {
    for (std::size_t i = 1; i < page.size(); ++i) {
        const Point a = page[i - 1];
        const Point b = page[i];
        const double ua = vertical ? a.x : a.y;
        const double ub = vertical ? b.x : b.y;
        // A positive product means both ends lie on the same side. Equal ends are skipped even on
        // the line itself, since t would divide by zero.
        if ((ua - at) * (ub - at) > 0 || ua == ub) {
            continue;
        }
        const double t = (at - ua) / (ub - ua);
        const double v = vertical ? a.y + t * (b.y - a.y) : a.x + t * (b.x - a.x);
        // A crossing outside lo..hi does not end the search, as a later segment may still cross
        // within it.
        if (v >= lo && v <= hi) {
            return v;
        }
    }
    return std::nullopt;
}

}  // namespace

void drawGraticule(Scene& scene, const Frame& frame, const EarthPlace& place, double scale) {
    const Rect& a = frame.area;
    std::vector<Rect> labels;
    for (const GraticuleLine& g : place.lines) {
        Shape s;
        for (const Point& p : g.mapUnits) {
            s.points.push_back(frame.at(p.x * scale, p.y * scale));
        }
        s.stroke = Stroke{kGraticule, 0.7, {3, 2}};
        s.clip = a;
        s.cls = g.meridian ? "graticule meridian" : "graticule parallel";
        // This must come before the move below, which gives the points away. Page y grows
        // downward, so a.y is the top edge.
        const std::optional<double> at =
            g.meridian ? crossing(s.points, false, a.y, a.x, a.x + a.width)
                       : crossing(s.points, true, a.x + a.width, a.y, a.y + a.height);
        scene.add(std::move(s));
        if (!at) {
            continue;
        }
        Text t = g.meridian ? label(g.label, {*at, a.y - 5}, style::kTickSize, Anchor::kMiddle)
                            : label(g.label, {a.x + a.width + 5, *at + 3.5}, style::kTickSize);
        t.colour = kGraticule;
        t.cls = "graticule-label";
        const Rect box = labelBox(t);
        if (std::none_of(labels.begin(), labels.end(),
                         [&](const Rect& r) { return r.overlaps(box); })) {
            labels.push_back(box);
            scene.add(t);
        }
    }
}

}  // namespace kavri::figures
