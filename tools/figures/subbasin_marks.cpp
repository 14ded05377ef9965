/*
 * Turns each subbasin's outline into miles and then, through the map's Frame, into page points for
 * its dashed line and its label. The outlines and the labels are separate passes, so a caller can
 * draw other things between them. Labels are placed greedily in the basin's order: each accepted
 * box joins the shared list taken, and a later label that meets it is dropped and its name
 * returned. Both passes read the scale from basin.boundary, which must be present.
 */
#include "figures/subbasin_marks.h"

#include <cmath>
#include <limits>

#include "figures/figure_style.h"
#include "figures/number_text.h"
#include "figures/plot_frame.h"

namespace kavri::figures {

namespace {

constexpr double kNameSize = 8.5;
constexpr Colour kSubbasin{0.45, 0.25, 0.05};

// The area centroid of a polygon; the mean of its points when it encloses none.
Point middle(const std::vector<Point>& p) {
    // By the shoelace sum, where a is twice the signed area. The square (0,0), (2,0), (2,2), (0,2)
    // gives a = 8 and cx = 24, so x = 24 / (3 * 8) = 1. The sign cancels in the division, so
    // either direction round the outline will do.
    double a = 0, cx = 0, cy = 0, mx = 0, my = 0;
    for (std::size_t i = 0; i < p.size(); ++i) {
        const Point& u = p[i];
        // The remainder joins the last point back to the first, so the outline need not repeat its
        // first point.
        const Point& v = p[(i + 1) % p.size()];
        const double c = u.x * v.y - v.x * u.y;
        a += c;
        cx += (u.x + v.x) * c;
        cy += (u.y + v.y) * c;
        mx += u.x / static_cast<double>(p.size());
        my += u.y / static_cast<double>(p.size());
    }
    // Points on one line or a single point give an area near 0, and dividing by it would throw the
    // middle far off or make it NaN.
    if (std::fabs(a) < 1e-12 || !std::isfinite(cx / (3 * a)) || !std::isfinite(cy / (3 * a))) {
        return {mx, my};
    }
    return {cx / (3 * a), cy / (3 * a)};
}

// The smallest rectangle that holds both.
Rect united(const Rect& a, const Rect& b) {
    const double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    const double x1 = std::max(a.x + a.width, b.x + b.width);
    const double y1 = std::max(a.y + a.height, b.y + b.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

// Edges that touch count as inside.
bool inside(const Rect& outer, const Rect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.width <= outer.x + outer.width &&
           r.y + r.height <= outer.y + outer.height;
}

}  // namespace

// An outline already in miles wins over one in map units; the result is empty when the subbasin
// has neither.
std::vector<Point> subbasinMiles(const Subbasin& s, double milesPerMapUnit) {
    if (!s.outlineMiles.empty()) {
        return s.outlineMiles;
    }
    std::vector<Point> out;
    for (const Point& p : s.outlineMapUnits) {
        out.push_back({p.x * milesPerMapUnit, p.y * milesPerMapUnit});
    }
    return out;
}

// A hyetograph takes precedence even when it holds no values. Callers must test the result with
// isfinite before printing it.
double subbasinTotal(const Subbasin& s) {
    if (s.hyetograph) {
        return s.hyetograph->totalInches;
    }
    if (s.averageDepthsInches.empty()) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    double sum = 0;
    for (double d : s.averageDepthsInches) {
        sum += d;
    }
    return sum;
}

void drawSubbasinOutlines(Scene& scene, const Frame& frame, const Basin& basin) {
    const double scale = basin.boundary->scaleMilesPerMapUnit;
    for (std::size_t i = 0; i < basin.subbasins.size(); ++i) {
        Shape s;
        for (const Point& p : subbasinMiles(basin.subbasins[i], scale)) {
            s.points.push_back(frame.at(p));
        }
        s.closed = true;
        s.stroke = Stroke{kSubbasin, 0.9, {4, 2}};
        // Cuts off what runs beyond the map's frame.
        s.clip = frame.area;
        s.cls = "subbasin";
        s.id = "subbasin-" + std::to_string(i + 1);
        scene.add(s);
    }
}

std::vector<std::string> placeSubbasinLabels(Scene& scene, const Frame& frame, const Basin& basin,
                                             std::vector<Rect>& taken) {
    const double scale = basin.boundary->scaleMilesPerMapUnit;
    std::vector<std::string> unlabelled;
    for (const Subbasin& s : basin.subbasins) {
        const std::vector<Point> miles = subbasinMiles(s, scale);
        // Without an outline there is no middle to put a label at, so the name goes straight to
        // the returned list.
        if (miles.empty()) {
            unlabelled.push_back(s.name);
            continue;
        }
        const Point at = frame.at(middle(miles));
        const double total = subbasinTotal(s);
        // The two baselines lie on either side of the middle, 10.5 points apart, so the pair
        // stands roughly centred on it.
        Text name = label(s.name, {at.x, at.y - 1}, kNameSize, Anchor::kMiddle, true);
        Text depth = label(std::isfinite(total) ? fixed(total, 2) + " in" : "-",
                           {at.x, at.y + kNameSize + 1}, kNameSize, Anchor::kMiddle);
        name.colour = depth.colour = kSubbasin;
        name.cls = depth.cls = "subbasin-label";
        // Name and depth are tested as one box, so they are placed or dropped together.
        const Rect box = united(labelBox(name), labelBox(depth));
        // The label must lie wholly within the frame, since text, unlike a Shape, carries no clip.
        bool clear = inside(frame.area, box);
        for (const Rect& t : taken) {
            clear = clear && !t.overlaps(box);
        }
        if (!clear) {
            unlabelled.push_back(s.name);
            continue;
        }
        // A backing one point larger all round than the text, added first so that it lies under
        // the letters and over the lines drawn before.
        Shape back;
        back.points = {{box.x - 1, box.y - 1},
                       {box.x + box.width + 1, box.y - 1},
                       {box.x + box.width + 1, box.y + box.height + 1},
                       {box.x - 1, box.y + box.height + 1}};
        back.closed = true;
        back.fill = style::kLabelBack;
        scene.add(back);
        scene.add(name);
        scene.add(depth);
        // Only a label that was drawn takes up room; a dropped one does not block those after it.
        taken.push_back(box);
    }
    return unlabelled;
}

}  // namespace kavri::figures
