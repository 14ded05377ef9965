/*
 * Draws the marks that lie over the basin map and finds room for its labels. All of them work in
 * page units, with y running down, and share the list `taken`: the centre, north arrow and scale
 * bar stand at fixed places and only add their rectangles, while the orientation's angle and the
 * isohyet labels test candidate places against the list before adding theirs. The order of the
 * calls therefore decides which label gives way. The legend functions stand apart from this; they
 * draw samples in the side panel and do not touch the list.
 */
#include "figures/map_marks.h"

#include <algorithm>
#include <cmath>

#include "figures/figure_style.h"
#include "figures/number_text.h"
#include "figures/plot_frame.h"

namespace kavri::figures {

namespace {

// No dashes means a solid line.
Shape segment(Point a, Point b, Colour c, double width, std::vector<double> dashes = {}) {
    Shape s;
    s.points = {a, b};
    s.stroke = Stroke{c, width, std::move(dashes)};
    return s;
}

// Widens the box by the amount on all four sides, so 1.5 adds 3 to the width and to the height.
Rect grow(const Rect& r, double by) {
    return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by};
}

// Touching edges count as inside.
bool inside(const Rect& outer, const Rect& r) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.width <= outer.x + outer.width &&
           r.y + r.height <= outer.y + outer.height;
}

bool clear(const Rect& r, const std::vector<Rect>& taken) {
    return std::none_of(taken.begin(), taken.end(), [&](const Rect& t) { return t.overlaps(r); });
}

// A label with a light box behind it, so that the lines beneath stay apart.
void boxedLabel(Scene& scene, const Text& t, const Rect& box) {
    Shape back;
    back.points = {{box.x, box.y},
                   {box.x + box.width, box.y},
                   {box.x + box.width, box.y + box.height},
                   {box.x, box.y + box.height}};
    back.closed = true;
    back.fill = style::kLabelBack;
    // The box goes in before the text; the other way round it would cover it.
    scene.add(back);
    scene.add(t);
}

// A label asked for: its text, size and class, centred on p.
struct LabelAsk {
    // The two strings are references, so an ask is only good for the call it is built in and must
    // not be kept.
    Point p;
    const std::string& text;
    double size = 0.0;
    const std::string& cls;
};

// A text centred on the point, where it fits.
bool tryLabel(Scene& scene, const Rect& area, const LabelAsk& ask, std::vector<Rect>& taken) {
    const Point p = ask.p;
    const double size = ask.size;
    // Text is placed by its baseline; lowering it by 0.35 of the size, 3.15 for size 9, brings the
    // middle of the letters to about p.
    Text t = label(ask.text, {p.x, p.y + size * 0.35}, size, Anchor::kMiddle);
    t.colour = style::kIsohyet;
    t.cls = ask.cls;
    const Rect box = grow(labelBox(t), 1.5);
    // A refusal leaves both the scene and the list untouched, so the caller can go on to the next
    // place.
    if (!inside(area, box) || !clear(box, taken)) {
        return false;
    }
    boxedLabel(scene, t, box);
    taken.push_back(box);
    return true;
}

// Where the ray from p in direction d leaves the rectangle (as a multiple
// of d).
double exitDistance(const Rect& r, Point p, Point d) {
    // Each component of d gives the distance to the side it heads for, and the nearest is where
    // the ray leaves. From the middle of a 100 by 100 square along (0.6, -0.8) the sides are 50 /
    // 0.6 = 83.3 and 50 / 0.8 = 62.5 away, so it leaves through the top at 62.5. Components near
    // zero are skipped, which avoids dividing by them.
    double s = INFINITY;
    if (d.x > 1e-12) s = std::min(s, (r.x + r.width - p.x) / d.x);
    if (d.x < -1e-12) s = std::min(s, (r.x - p.x) / d.x);
    if (d.y > 1e-12) s = std::min(s, (r.y + r.height - p.y) / d.y);
    if (d.y < -1e-12) s = std::min(s, (r.y - p.y) / d.y);
    // A point already past the side it heads for gives a negative distance, which becomes 0; so
    // does a direction of no length.
    return std::isfinite(s) ? std::max(s, 0.0) : 0;
}

}  // namespace

void drawCentre(Scene& scene, Point c, std::vector<Rect>& taken) {
    constexpr double r = 6;
    Shape a = segment({c.x - r, c.y}, {c.x + r, c.y}, style::kStorm, 2);
    a.cls = "centre";
    // Only one of the two strokes carries the id, which has to be unique; the class is on both.
    a.id = "centre";
    scene.add(a);
    Shape b = segment({c.x, c.y - r}, {c.x, c.y + r}, style::kStorm, 2);
    b.cls = "centre";
    scene.add(b);
    // A square of 16 about the centre: the arms of 6 and 2 more on each side.
    taken.push_back({c.x - r - 2, c.y - r - 2, 2 * r + 4, 2 * r + 4});
}

void drawOrientation(Scene& scene, const Frame& frame, Point c, double degrees,
                     std::vector<Rect>& taken) {
    // Clockwise from north on a page whose y runs down.
    const double phi = degrees * M_PI / 180;
    // 0 degrees gives (0, -1), up the page, and 90 gives (1, 0), to the right. The length is 1, so
    // the distances below are page units.
    const Point d{std::sin(phi), -std::cos(phi)};
    const double ahead = exitDistance(frame.area, c, d);
    const double behind = exitDistance(frame.area, c, {-d.x, -d.y});
    Shape line = segment({c.x - d.x * behind, c.y - d.y * behind},
                         {c.x + d.x * ahead, c.y + d.y * ahead}, style::kStorm, 1.1, {6, 4});
    line.cls = "orientation";
    line.clip = frame.area;
    scene.add(line);
    // The angle's label near the end the angle points to, beside the line.
    const std::string text = fixed(degrees, 0) + "\xC2\xB0";
    // Tries the outermost place first and moves in towards the centre. If all four fail the line
    // stays without its angle, which the side panel also shows.
    for (double f : {0.85, 0.7, 0.55, 0.4}) {
        const double s = ahead * f;
        // (-d.y, d.x) is d turned a quarter clockwise on the page, so the label stands 12 to the
        // right of a line pointing north and 12 below one pointing east.
        const Point at{c.x + d.x * s - d.y * 12, c.y + d.y * s + d.x * 12};
        Text t = label(text, {at.x, at.y + 4}, style::kLabelSize, Anchor::kMiddle, true);
        t.colour = style::kStorm;
        t.cls = "orientation-label";
        const Rect box = grow(labelBox(t), 1.5);
        if (inside(frame.area, box) && clear(box, taken)) {
            boxedLabel(scene, t, box);
            taken.push_back(box);
            return;
        }
    }
}

void drawNorthArrow(Scene& scene, const Rect& area, std::vector<Rect>& taken) {
    const double x = area.x + area.width - 24;
    const double y = area.y + 22;
    Shape head;
    head.points = {{x, y}, {x + 7, y + 22}, {x, y + 16}, {x - 7, y + 22}};
    head.closed = true;
    head.fill = style::kInk;
    head.cls = "north-arrow";
    scene.add(head);
    scene.add(label("N", {x, y - 4}, style::kLabelSize, Anchor::kMiddle, true));
    // Covers the letter above the tip as well as the arrow, from 18 above the tip to 26 below it.
    taken.push_back({x - 14, y - 18, 28, 44});
}

void drawScaleBar(Scene& scene, const Rect& area, double ppm, double viewMiles,
                  std::vector<Rect>& taken) {
    // A round length near a quarter of the view.
    const double want = viewMiles / 4;
    // The power of ten at or below the wanted length; the width must be positive for the
    // logarithm. A view of 24.8 miles wants 6.2, so p is 1, the loop accepts 2 and then 5 but not
    // 10, and the bar is 5 miles long with 2.5 at its middle.
    const double p = std::pow(10.0, std::floor(std::log10(want)));
    double miles = p;
    for (double m : {2.0, 5.0, 10.0}) {
        if (m * p <= want) {
            miles = m * p;
        }
    }
    const double len = miles * ppm;
    const double x = area.x + 14;
    const double y = area.y + area.height - 20;
    Shape back;
    // The extra 30 on the right leaves room for the last label, which is centred on the bar's end
    // and so reaches past it.
    back.points = {
        {x - 6, y - 20}, {x + len + 30, y - 20}, {x + len + 30, y + 12}, {x - 6, y + 12}};
    back.closed = true;
    back.fill = style::kLabelBack;
    scene.add(back);
    for (int half = 0; half < 2; ++half) {
        Shape s;
        const double x0 = x + half * len / 2;
        s.points = {{x0, y}, {x0 + len / 2, y}, {x0 + len / 2, y + 5}, {x0, y + 5}};
        s.closed = true;
        s.fill = half == 0 ? style::kInk : Colour{1, 1, 1};
        s.stroke = Stroke{style::kInk, 0.8, {}};
        s.cls = "scale-bar";
        scene.add(s);
    }
    scene.add(label("0", {x, y - 5}, style::kTickSize, Anchor::kMiddle));
    scene.add(label(tickLabel(miles / 2), {x + len / 2, y - 5}, style::kTickSize, Anchor::kMiddle));
    scene.add(label(tickLabel(miles) + " mi", {x + len, y - 5}, style::kTickSize, Anchor::kMiddle));
    taken.push_back({x - 6, y - 20, len + 36, 32});
}

std::vector<std::string> placeIsohyetLabels(Scene& scene, const Rect& area,
                                            const std::vector<PendingLabel>& pending,
                                            std::vector<Rect>& taken) {
    // Candidate places along the outline, as fractions of a turn: the ends
    // of the axes first.
    std::vector<double> turns = {0.0, 0.5, 0.25, 0.75, 0.125, 0.375, 0.625, 0.875};
    for (int k = 0; k < 48; ++k) {
        turns.push_back((k + 0.5) / 48);
    }
    std::vector<std::string> unlabelled;
    for (const PendingLabel& p : pending) {
        const std::size_t n = p.outline.size();
        bool placed = false;
        // The full text gets all 56 places before the letter gets its first, so a depth is dropped
        // only when it fits nowhere on the ring.
        for (const std::string& text : {p.text, p.letter}) {
            if (n == 0) {
                break;
            }
            for (double turn : turns) {
                // With 144 points a turn of 0.625 is point 90. The remainder keeps the index
                // within the outline whatever the fraction.
                const auto at = static_cast<std::size_t>(turn * static_cast<double>(n)) % n;
                if (tryLabel(scene, area,
                             {.p = p.outline[at], .text = text, .size = 9, .cls = "isohyet-label"},
                             taken)) {
                    placed = true;
                    break;
                }
            }
            if (placed) {
                break;
            }
        }
        if (!placed) {
            unlabelled.push_back(p.letter);
        }
    }
    return unlabelled;
}

// The entries come in the order drawn; drawPanel moves down one step for each, so an added entry
// pushes the rest of the panel down.
std::vector<LegendEntry> mapLegend(const std::string& stormAreaIsohyet) {
    return {
        {LegendMark::kBasin, "Basin boundary"},
        {LegendMark::kIsohyet, "Isohyet: letter, 6-h depth (in)"},
        {LegendMark::kStormArea,
         "Storm-area isohyet" + (stormAreaIsohyet.empty() ? "" : " (" + stormAreaIsohyet + ")")},
        {LegendMark::kCentre, "Storm centre"},
        {LegendMark::kOrientation, "Storm orientation"}};
}

void drawLegendEntry(Scene& scene, const LegendEntry& e, Point at) {
    // `at` is the text's baseline; the sample is centred 4 above it to line up with the middle of
    // the letters, and is 22 wide with the text starting at 30. Widths, colours and dashes repeat
    // those used on the map, in isohyetShape, mapFigure, drawCentre and drawOrientation, and have
    // to change together with them.
    const double x = at.x;
    const double y = at.y - 4;
    switch (e.mark) {
        case LegendMark::kBasin: {
            Shape s;
            s.points = {{x, y - 5}, {x + 22, y - 5}, {x + 22, y + 5}, {x, y + 5}};
            s.closed = true;
            s.fill = style::kBasinFill;
            s.stroke = Stroke{style::kBasin, 2, {}};
            scene.add(s);
            break;
        }
        case LegendMark::kIsohyet:
            scene.add(segment({x, y}, {x + 22, y}, style::kIsohyet, 0.9));
            break;
        case LegendMark::kStormArea:
            scene.add(segment({x, y}, {x + 22, y}, style::kStorm, 1.8));
            break;
        case LegendMark::kCentre:
            scene.add(segment({x + 5, y}, {x + 17, y}, style::kStorm, 2));
            scene.add(segment({x + 11, y - 6}, {x + 11, y + 6}, style::kStorm, 2));
            break;
        case LegendMark::kOrientation:
            scene.add(segment({x, y}, {x + 22, y}, style::kStorm, 1.1, {6, 4}));
            break;
    }
    scene.add(label(e.text, {x + 30, at.y}, style::kNoteSize));
}

}  // namespace kavri::figures
