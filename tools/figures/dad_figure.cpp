// The PMP depth-area-duration curves: the HP depths as points and the
// fitted curve of each duration at the standard areas, area on a log axis
// fitted to the data, the basin's and the storm's areas marked.
#include <algorithm>
#include <cmath>

#include "figures/basin_figures.h"
#include "figures/figure_style.h"
#include "figures/number_text.h"
#include "figures/plot_frame.h"

namespace kavri::figures {

namespace {

// A vertical line across the plot at the area, its label along it.
void markArea(Scene& scene, const Frame& f, double area, const std::string& what,
              const Colour& colour, const std::string& cls) {
    // Only the x is wanted; the low end of the depth axis merely completes the point.
    const double x = f.at(area, f.y.lo).x;
    Shape line;
    line.points = {{x, f.area.y}, {x, f.area.y + f.area.height}};
    line.stroke = Stroke{colour, 1.2, {5, 3}};
    line.clip = f.area;
    line.cls = cls;
    scene.add(line);
    // Turned by -90 degrees, the text reads upward, and its end anchor puts the last letter near
    // the top of the plot, just left of the line.
    Text t = label(what + " " + tickLabel(std::round(area)) + " sq mi", {x - 4, f.area.y + 6},
                   style::kNoteSize, Anchor::kEnd);
    t.rotation = -90;
    t.colour = colour;
    t.cls = cls + "-label";
    scene.add(t);
}

}  // namespace

// Gathers the areas and depths to be shown, fits both axes to them, then draws the area marks and,
// for each duration, a curve, its HP points and a legend entry. The indexing relies on
// depthsInches having a row per duration with a value per standard area, and on each HP point
// having a depth per duration.
std::optional<Scene> depthAreaDurationFigure(const Basin& basin, std::string& missing) {
    if (!basin.pmp || basin.pmp->durationsHours.empty() || basin.pmp->areasSquareMiles.empty()) {
        missing = "no PMP depths (no HP cards in this basin)";
        return std::nullopt;
    }
    const Pmp& pmp = *basin.pmp;
    std::vector<double> areas = pmp.areasSquareMiles;
    std::vector<double> depths;
    for (const auto& row : pmp.depthsInches) {
        depths.insert(depths.end(), row.begin(), row.end());
    }
    for (const Pmp::HpPoint& hp : pmp.hp) {
        areas.push_back(hp.areaSquareMiles);
        depths.insert(depths.end(), hp.depthsInches.begin(), hp.depthsInches.end());
    }

    // The basin's own area comes first; the boundary's is used only when that is absent.
    std::optional<double> basinArea = basin.areaSquareMiles;
    if (!basinArea && basin.boundary) {
        basinArea = basin.boundary->areaSquareMiles;
    }
    const std::optional<double> stormArea =
        basin.storm ? std::optional<double>(basin.storm->areaSquareMiles) : std::nullopt;
    // These areas join the list before the axis is fitted, so that their marks fall inside the
    // plot. Zero, negative or non-finite values are kept out, since a log axis has no place for
    // them.
    for (const std::optional<double>& a : {basinArea, stormArea}) {
        if (a && std::isfinite(*a) && *a > 0) {
            areas.push_back(*a);
        }
    }

    Scene scene;
    scene.width = style::kPageWidth;
    scene.height = 500;
    scene.title = basin.name + ": PMP depth-area-duration";
    scene.add(label(scene.title, {30, 30}, style::kTitleSize, Anchor::kStart, true));
    scene.add(label("Points: HP cards as read. Lines: the curves used, at the standard areas.",
                    {30, 48}, style::kNoteSize));
    Frame f{
        {80, 70, 560, 360}, Axis::fitting(areas, true, false), Axis::fitting(depths, false, true)};
    drawAxes(scene, f, {"Storm area (sq mi, log scale)", "Cumulative PMP depth (in)", ""});
    if (basinArea && *basinArea > 0) {
        markArea(scene, f, *basinArea, "Basin", style::kBasin, "basin-area");
    }
    if (stormArea && *stormArea > 0) {
        markArea(scene, f, *stormArea, "Storm", style::kStorm, "storm-area");
    }

    // k picks the duration, its row of depths, its colour and its legend line, so these must stay
    // in the same order.
    for (std::size_t k = 0; k < pmp.durationsHours.size(); ++k) {
        const Colour colour = style::series(static_cast<int>(k));
        const std::string hours = tickLabel(pmp.durationsHours[k]);
        Shape curve;
        for (std::size_t i = 0; i < pmp.areasSquareMiles.size(); ++i) {
            // An area of 0 has no logarithm; its point is left out and the curve joins the
            // remaining ones.
            if (pmp.areasSquareMiles[i] > 0) {
                curve.points.push_back(f.at(pmp.areasSquareMiles[i], pmp.depthsInches[k][i]));
            }
        }
        curve.stroke = Stroke{colour, 1.6, {}};
        curve.clip = f.area;
        curve.cls = "dad-curve";
        curve.id = "dad-curve-" + hours + "h";
        scene.add(curve);
        for (const Pmp::HpPoint& hp : pmp.hp) {
            if (hp.areaSquareMiles > 0) {
                // Added after this duration's curve and filled white, so the marker covers the
                // line beneath it and reads as a ring.
                Shape m = marker(f.at(hp.areaSquareMiles, hp.depthsInches[k]), 3.2);
                m.fill = Colour{1, 1, 1};
                m.stroke = Stroke{colour, 1.4, {}};
                m.cls = "hp-point";
                scene.add(m);
            }
        }
        // Legend to the right of the plot, top down by duration.
        const double ly = f.area.y + 14 + 20 * static_cast<double>(k);
        // With the frame above, the legend starts at x = 80 + 560 + 20 = 660, and the third
        // duration (k = 2) sits at y = 70 + 14 + 40 = 124.
        const double lx = f.area.x + f.area.width + 20;
        Shape swatch;
        swatch.points = {{lx, ly - 4}, {lx + 22, ly - 4}};
        swatch.stroke = Stroke{colour, 1.6, {}};
        scene.add(swatch);
        // The same marker as on the plot, centred on the 22-wide swatch, so one entry explains
        // both line and points.
        Shape dot = marker({lx + 11, ly - 4}, 3.2);
        dot.fill = Colour{1, 1, 1};
        dot.stroke = Stroke{colour, 1.4, {}};
        scene.add(dot);
        scene.add(label(hours + " hours", {lx + 30, ly}, style::kNoteSize));
    }
    return scene;
}

}  // namespace kavri::figures
