// The storm's total on the grid as a shaded map: each cell in the colour
// of its class of depth, the classes round steps from 0 to the peak, with
// the basin boundary, the subbasins and the storm centre over it when the
// grid is in the basin's plane (its coordinates metres of the plane's
// miles, as kavri-basin grid writes them by default), and a colour bar of
// the classes beside it.
#include <algorithm>
#include <cmath>
#include <limits>

#include "figures/basin_figures.h"
#include "figures/figure_style.h"
#include "figures/map_marks.h"
#include "figures/number_text.h"
#include "figures/plot_frame.h"
#include "figures/subbasin_marks.h"

namespace kavri::figures {

namespace {

constexpr double kMetresPerMile = 1609.344;
constexpr double kLeft = 70;
constexpr double kTop = 64;
constexpr double kMaxWidth = 500;
constexpr double kMaxHeight = 520;
constexpr double kPanelLeft = 640;

// Light to dark blue along the classes.
Colour shade(std::size_t k, std::size_t classes) {
    static constexpr Colour kStops[] = {
        {0.97, 0.98, 1.00}, {0.62, 0.79, 0.88}, {0.20, 0.51, 0.74}, {0.03, 0.19, 0.42}};
    // A single class has no span to divide by and takes the darkest stop.
    const double f = classes > 1 ? static_cast<double>(k) / static_cast<double>(classes - 1) : 1;
    const double at = f * 3;
    // The cap at 2 keeps i + 1 inside the table. For the last class at is 3, so i is 2 and u is 1,
    // which gives the last stop exactly. With 5 classes, k = 2 gives f = 0.5 and at = 1.5, halfway
    // between the second and third stops.
    const std::size_t i = std::min<std::size_t>(2, static_cast<std::size_t>(at));
    const double u = at - static_cast<double>(i);
    const Colour& a = kStops[i];
    const Colour& b = kStops[i + 1];
    return {a.r + (b.r - a.r) * u, a.g + (b.g - a.g) * u, a.b + (b.b - a.b) * u, 1};
}

Shape box(double x0, double y0, double x1, double y1) {
    Shape s;
    s.points = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    s.closed = true;
    return s;
}

// Whether the basin's boundary, in metres of its plane, lies on the grid.
bool basinOnGrid(const Basin& basin, const TotalGrid& g) {
    const double east = g.west + g.cellWidth * static_cast<double>(g.columns);
    // Rows run southward from g.north, so the south edge is found by subtraction.
    const double south = g.north - g.cellHeight * static_cast<double>(g.rows);
    const double s = basin.boundary->scaleMilesPerMapUnit * kMetresPerMile;
    // The boundary may overrun the grid by up to the larger side of a cell and still count as
    // lying on it. One point farther out than that rules out the overlay.
    const double slack = std::max(g.cellWidth, g.cellHeight);
    for (const Point& p : basin.boundary->pointsMapUnits) {
        if (p.x * s < g.west - slack || p.x * s > east + slack || p.y * s < south - slack ||
            p.y * s > g.north + slack) {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<Scene> totalGridFigure(const Basin& basin, const TotalGrid& g, std::string& missing) {
    // Starting from 0 means a grid with only negative or non-finite cells leaves peak at 0 and is
    // refused below. Past that test at least one cell is finite, so least is finite too.
    double peak = 0;
    double least = std::numeric_limits<double>::infinity();
    for (double v : g.values) {
        if (std::isfinite(v)) {
            peak = std::max(peak, v);
            least = std::min(least, v);
        }
    }
    if (g.values.empty() || !(peak > 0)) {
        missing = "the grid holds no depth above 0";
        return std::nullopt;
    }
    // The order matters: basinOnGrid reads the boundary without testing that there is one.
    const bool overlay =
        basin.boundary && !basin.boundary->pointsMapUnits.empty() && basinOnGrid(basin, g);
    // Miles of the plane, or the grid's own coordinates.
    const double unit = overlay ? kMetresPerMile : 1;
    const double width = g.cellWidth * static_cast<double>(g.columns) / unit;
    const double height = g.cellHeight * static_cast<double>(g.rows) / unit;
    // One scale for both directions keeps the map's proportions; the tighter limit decides. An
    // extent of 100 by 50 gives min(5, 10.4) = 5 points per unit, so a map of 500 by 250.
    const double ppu = std::min(kMaxWidth / width, kMaxHeight / height);
    // Written as !(ppu > 0) so that NaN is refused along with zero and negative scales. An
    // infinite scale, as from an extent of zero both ways, is caught by the second test.
    if (!(ppu > 0) || !std::isfinite(ppu)) {
        missing = "the grid's extent is beyond what a map can show";
        return std::nullopt;
    }
    const double west = g.west / unit;
    const double south = g.north / unit - height;
    Frame frame{{kLeft, kTop, width * ppu, height * ppu},
                Axis{west, west + width, false},
                Axis{south, south + height, false}};

    Scene scene;
    scene.width = 820;
    scene.height = frame.area.y + frame.area.height + 80;
    scene.title = basin.name + ": total depth of the storm on the grid, peak " + fixed(peak, 2) +
                  " " + g.units;
    scene.add(label(scene.title, {kLeft - 40, 30}, style::kTitleSize, Anchor::kStart, true));
    drawAxes(
        scene, frame,
        overlay ? AxisTitles{"Miles east", "Miles north", ""} : AxisTitles{"Grid x", "Grid y", ""});

    // The classes: round steps over the depths the grid holds.
    std::vector<double> edges = Axis{least, peak, false}.ticks(10);
    // A grid with one depth everywhere has no range to divide, so the ticks are taken from 0
    // instead.
    if (edges.size() < 2) {
        edges = Axis{0, peak, false}.ticks(10);
    }
    // Taken before edges are added at either end. With fewer than two ticks the step is the peak
    // itself, so an empty list becomes the single class 0 to peak.
    const double step = edges.size() > 1 ? edges[1] - edges[0] : peak;
    if (edges.empty() || edges.front() > least) {
        edges.insert(edges.begin(), edges.empty() ? 0 : edges.front() - step);
    }
    if (edges.back() < peak) {
        edges.push_back(edges.back() + step);
    }
    const std::size_t n = edges.size() - 1;
    // A depth on an edge belongs to the class above it, except at the top, where the last class
    // also takes its upper edge. With edges 0, 5 and 10, both 5 and 10 fall in k = 1. A depth
    // below the first edge stays in class 0.
    const auto classOf = [&](double v) {
        std::size_t k = 0;
        while (k + 1 < n && v >= edges[k + 1]) {
            ++k;
        }
        return k;
    };
    // A run of cells of one class in a row: one rectangle.
    const double cw = g.cellWidth / unit;
    const double ch = g.cellHeight / unit;
    for (std::size_t r = 0; r < g.rows; ++r) {
        std::size_t c = 0;
        while (c < g.columns) {
            const double v = g.at(c, r);
            // Starting one past c makes the loop advance even on a non-finite cell, which is left
            // undrawn.
            std::size_t end = c + 1;
            if (std::isfinite(v)) {
                const std::size_t k = classOf(v);
                while (end < g.columns && std::isfinite(g.at(end, r)) &&
                       classOf(g.at(end, r)) == k) {
                    ++end;
                }
                // Row 0 is the northernmost, so each row's top edge lies r cell heights below
                // g.north.
                const double top = g.north / unit - ch * static_cast<double>(r);
                const Point a = frame.at(west + cw * static_cast<double>(c), top);
                const Point b = frame.at(west + cw * static_cast<double>(end), top - ch);
                Shape s = box(a.x, a.y, b.x, b.y);
                s.fill = shade(k, n);
                s.stroke = Stroke{shade(k, n), 0.4, {}};  // no seams between the rows
                s.cls = "grid-cells class-" + std::to_string(k + 1);
                scene.add(s);
            }
            c = end;
        }
    }

    // Drawn after the cells so that the lines lie on top of them. The frame is in miles here,
    // hence the scale from map units to miles on each point.
    if (overlay) {
        const double scale = basin.boundary->scaleMilesPerMapUnit;
        drawSubbasinOutlines(scene, frame, basin);
        Shape line;
        for (const Point& p : basin.boundary->pointsMapUnits) {
            line.points.push_back(frame.at(p.x * scale, p.y * scale));
        }
        line.closed = true;
        line.stroke = Stroke{style::kBasin, 2, {}};
        line.clip = frame.area;
        line.cls = "boundary";
        line.id = "grid-boundary";
        scene.add(line);
        if (basin.storm) {
            std::vector<Rect> taken;
            drawCentre(scene,
                       frame.at(basin.storm->centreMapUnits.x * scale,
                                basin.storm->centreMapUnits.y * scale),
                       taken);
        }
    } else {
        Text t = label("The grid is not in the basin's plane: drawn in its own coordinates",
                       {kLeft, frame.area.y + frame.area.height + 56}, style::kNoteSize);
        t.cls = "grid-note";
        scene.add(t);
    }

    // The colour bar, the deepest class on top.
    double y = kTop + 10;
    scene.add(label("Total depth (" + g.units + ")", {kPanelLeft, y}, style::kLabelSize,
                    Anchor::kStart, true));
    y += 10;
    // The test comes before the decrement, so the unsigned k runs from n - 1 down to 0 and stops
    // without wrapping. Class k lies between edges k and k + 1.
    for (std::size_t k = n; k-- > 0;) {
        Shape s = box(kPanelLeft, y, kPanelLeft + 22, y + 16);
        s.fill = shade(k, n);
        s.stroke = Stroke{style::kGrey, 0.4, {}};
        s.cls = "grid-key";
        scene.add(s);
        Text t = label(tickLabel(edges[k]) + " to " + tickLabel(edges[k + 1]),
                       {kPanelLeft + 30, y + 12}, style::kNoteSize);
        t.cls = "grid-key-label";
        scene.add(t);
        y += 16;
    }
    y += 28;
    const std::vector<std::string> lines = {
        std::to_string(g.columns) + " x " + std::to_string(g.rows) + " cells of " +
            tickLabel(g.cellWidth) + (overlay ? " m" : ""),
        "Peak " + fixed(peak, 2) + " " + g.units, "Each cell's mean depth over the cell"};
    for (const std::string& l : lines) {
        scene.add(label(l, {kPanelLeft, y}, style::kNoteSize));
        y += 14;
    }
    // The first height covers only the map and its axis; a long colour bar with its notes may
    // reach lower.
    scene.height = std::max(scene.height, y + 24);
    return scene;
}

}  // namespace kavri::figures
