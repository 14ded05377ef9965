// The storm placement search: the sum of the peak 6-hour depths against
// storm area and against orientation, the chosen storm marked.
#include <algorithm>
#include <cmath>

#include "figures/basin_figures.h"
#include "figures/figure_style.h"
#include "figures/number_text.h"
#include "figures/plot_frame.h"

namespace kavri::figures {

namespace {

// logX does more than scale the x axis: when it is false, drawScan takes x as degrees and sets its
// own range and ticks.
struct Panel {
    Rect area;
    bool logX;
    std::string xTitle;
    std::string fixedNote;  // when there was no scan
};

// The sums of one scan against x, a line through the trials in order of x,
// and the chosen storm ringed.
void drawScan(Scene& scene, const Panel& p, std::vector<Point> trials, Point chosen,
              const std::string& yTitle, const std::string& cls) {
    // The trials came by value, so sorting leaves the caller's list alone.
    std::sort(trials.begin(), trials.end(), [](Point a, Point b) { return a.x < b.x; });
    std::vector<double> xs, ys;
    for (const Point& t : trials) {
        xs.push_back(t.x);
        ys.push_back(t.y);
    }
    // The chosen storm counts towards both ranges but is no trial: the axes take in its ring even
    // when it was not scanned, and neither list is empty when there are no trials.
    xs.push_back(chosen.x);
    ys.push_back(chosen.y);
    Frame f{p.area, Axis::fitting(xs, p.logX, false), Axis::fitting(ys, false, p.logX)};
    if (!p.logX) {
        // Orientations: at least the normalised range 135..315, by 45 degrees.
        const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
        // The range widens in whole 45-degree steps: a lowest x of 120 gives floor(120 / 45) * 45
        // = 90, while 150 gives 135 and leaves the usual start.
        f.x = Axis{std::min(135.0, std::floor(*lo / 45) * 45),
                   std::max(315.0, std::ceil(*hi / 45) * 45), false, 45};
    }
    drawAxes(scene, f, {p.xTitle, yTitle, ""});
    // Without trials the line below has no points and the loop adds no markers, so the panel shows
    // its axes, this note and the ring.
    if (trials.empty()) {
        scene.add(label(p.fixedNote, {p.area.x + p.area.width / 2, p.area.y + 24}, style::kNoteSize,
                        Anchor::kMiddle));
    }
    Shape line;
    for (const Point& t : trials) {
        line.points.push_back(f.at(t));
    }
    line.stroke = Stroke{style::kIsohyet, 1.3, {}};
    line.cls = cls;
    scene.add(line);
    for (const Point& t : trials) {
        Shape m = marker(f.at(t), 2.6);
        m.fill = style::kIsohyet;
        m.cls = cls + "-trial";
        scene.add(m);
    }
    // Added last, the ring and its label lie over the line and the trial markers.
    const Point c = f.at(chosen);
    Shape ring = marker(c, 7);
    ring.stroke = Stroke{style::kStorm, 2, {}};
    ring.cls = "chosen";
    scene.add(ring);
    Text t = label("chosen", {c.x, c.y - 12}, style::kNoteSize, Anchor::kMiddle, true);
    t.colour = style::kStorm;
    // y grows downwards, so this catches a label too near the panel's top: with the top at 76 and
    // the ring at 90, the baseline 78 is less than 88 and moves to 110, below the ring.
    if (t.at.y < p.area.y + 12) {
        t.at.y = c.y + 20;
    }
    scene.add(t);
}

// The chosen value's sum in a scan: the best trial at that value, or the
// storm's own sum when the scan did not try it.
double sumAt(const std::vector<ScanRow>& rows, bool byArea, double value, double fallback) {
    // Minus infinity stands for no match yet, so a sum of zero or less can still win; if it
    // remains, it is not finite and the fallback is returned.
    double best = -INFINITY;
    for (const ScanRow& r : rows) {
        const double v = byArea ? r.stormAreaSquareMiles : r.orientationDegrees;
        // The tolerance grows with the value: 0.0003 at 300, but never less than 0.000001.
        if (std::fabs(v - value) <= 1e-6 * std::max(1.0, std::fabs(value))) {
            best = std::max(best, r.peakSumInches);
        }
    }
    return std::isfinite(best) ? best : fallback;
}

}  // namespace

std::optional<Scene> searchFigure(const Basin& basin, std::string& missing) {
    // missing is written only on this path, together with the empty result.
    if (!basin.storm) {
        missing = "no storm";
        return std::nullopt;
    }
    const Storm& st = *basin.storm;
    Scene scene;
    scene.width = style::kPageWidth;
    scene.height = 430;
    scene.title = basin.name + ": storm placement search";
    scene.add(label(scene.title, {30, 30}, style::kTitleSize, Anchor::kStart, true));
    scene.add(label("Chosen: " + tickLabel(std::round(st.areaSquareMiles)) + " sq mi at " +
                        fixed(st.orientationDegrees, 0) + "\xC2\xB0, peak sum " +
                        fixed(st.peakSumInches, 2) + " in",
                    {30, 48}, style::kNoteSize));
    const std::string yTitle = "Sum of " + std::to_string(st.peakPeriods) + " peak 6-h depths (in)";

    std::vector<Point> areaTrials, orientationTrials;
    for (const ScanRow& r : basin.areaScan) {
        areaTrials.push_back({r.stormAreaSquareMiles, r.peakSumInches});
    }
    for (const ScanRow& r : basin.orientationScan) {
        orientationTrials.push_back({r.orientationDegrees, r.peakSumInches});
    }
    const Panel byArea{{80, 76, 290, 280},
                       true,
                       "Storm area (sq mi, log scale)",
                       "Storm area given, not searched"};
    const Panel byOrientation{{480, 76, 290, 280},
                              false,
                              "Orientation (degrees from north)",
                              "Orientation given, not searched"};
    // The ring sits at the best trial's sum, so it meets a plotted point where the scan tried the
    // chosen value.
    drawScan(
        scene, byArea, areaTrials,
        {st.areaSquareMiles, sumAt(basin.areaScan, true, st.areaSquareMiles, st.peakSumInches)},
        yTitle, "area-scan");
    drawScan(scene, byOrientation, orientationTrials,
             {st.orientationDegrees,
              sumAt(basin.orientationScan, false, st.orientationDegrees, st.peakSumInches)},
             yTitle, "orientation-scan");
    scene.add(label("Area scan at the starting orientation; orientation scan at the chosen area.",
                    {80, 408}, style::kNoteSize));
    return scene;
}

}  // namespace kavri::figures
