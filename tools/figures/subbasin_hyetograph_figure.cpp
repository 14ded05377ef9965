// The subbasins' hyetographs as small multiples: a panel for each, in card
// order, all on one depth scale and one time axis so that the panels
// compare at a glance; each panel's title gives the subbasin's name and
// total. Up to three panels stand in a row; more fill a grid about as wide
// as it is tall.
#include <algorithm>
#include <cmath>

#include "figures/basin_figures.h"
#include "figures/figure_style.h"
#include "figures/number_text.h"
#include "figures/plot_frame.h"
#include "figures/subbasin_marks.h"

namespace kavri::figures {

namespace {

// The page layout in points: kTop leaves room for the title and the note line, kTitleRoom lies
// above each panel and kTickRoom below it.
constexpr double kLeft = 60;
constexpr double kTop = 74;
constexpr double kWidth = 720;
constexpr double kGap = 14;
constexpr double kTitleRoom = 14;
constexpr double kTickRoom = 14;

// Must not be called with 0 panels: the result would be 0 and the caller divides by it. The caller
// returns early when there is no hyetograph, so n is at least 1 there.
int columnsFor(std::size_t n) {
    if (n <= 3) {
        return static_cast<int>(n);
    }
    // Weighted towards columns because a panel is wider than tall: 6 panels give sqrt(8.4) = 2.9,
    // so 3 columns; 12 give sqrt(16.8) = 4.1, so 4.
    return std::max(2, static_cast<int>(std::lround(std::sqrt(static_cast<double>(n) * 1.4))));
}

// The hour at which the latest value ends. The times are searched in full, not taken from the last
// entry, so their order does not matter.
double spanHours(const Hyetograph& h) {
    double span = 0;
    for (double m : h.minutesFromStart) {
        span = std::max(span, m / 60);
    }
    // At least one interval, so that a hyetograph whose times are all 0 does not give the axis a
    // zero length.
    return std::max(span, h.intervalMinutes / 60);
}

// The bars of a hyetograph as one stepped outline over the panel's base.
Shape bars(const Hyetograph& h, const Frame& f) {
    // Needs a time for each value. Each time is the end of its interval: with 360 minutes, times
    // 360 and 720 and values 1 and 3, the outline runs (0,0), (0,1), (6,1), (6,3), (12,3), (12,0).
    Shape s;
    const double interval = h.intervalMinutes / 60;
    s.points.push_back(f.at(0, 0));
    for (std::size_t i = 0; i < h.valuesInches.size(); ++i) {
        const double t = h.minutesFromStart[i] / 60;
        // A value that is not finite is drawn as no depth, since one such point would spoil the
        // whole outline.
        const double v = std::isfinite(h.valuesInches[i]) ? h.valuesInches[i] : 0;
        s.points.push_back(f.at(t - interval, v));
        s.points.push_back(f.at(t, v));
    }
    s.points.push_back(f.at(h.minutesFromStart.empty() ? 0 : h.minutesFromStart.back() / 60, 0));
    s.closed = true;
    s.fill = style::kBar;
    s.clip = f.area;
    return s;
}

}  // namespace

// Goes over the subbasins twice: first to find the common depth and time ranges, then to draw.
// Sets missing only when it returns no scene.
std::optional<Scene> subbasinHyetographFigure(const Basin& basin, std::string& missing) {
    std::vector<double> values;
    double span = 0;
    const Hyetograph* first = nullptr;
    for (const Subbasin& s : basin.subbasins) {
        if (s.hyetograph && !s.hyetograph->valuesInches.empty()) {
            // The first hyetograph with values supplies the interval named in the note under the
            // title.
            first = first ? first : &*s.hyetograph;
            span = std::max(span, spanHours(*s.hyetograph));
            values.insert(values.end(), s.hyetograph->valuesInches.begin(),
                          s.hyetograph->valuesInches.end());
        }
    }
    if (first == nullptr) {
        missing = basin.subbasins.empty() ? "no subbasins" : "no subbasin hyetograph";
        return std::nullopt;
    }
    // Fitted to the values of all subbasins together, so one deep subbasin sets the height for the
    // rest.
    const Axis depth = Axis::fitting(values, false, true);
    const std::size_t n = basin.subbasins.size();
    const int columns = columnsFor(n);
    // Rounded up so that a part-filled last row counts: 7 panels in 3 columns give (7 + 2) / 3 = 3
    // rows.
    const std::size_t rows = (n + static_cast<std::size_t>(columns) - 1) / columns;
    const double pw = (kWidth - (columns - 1) * kGap) / columns;
    // Half as tall as wide, within limits: one column is 720 wide and would be 360 tall, so it is
    // held to 170; eight columns are 77.75 wide and are raised from 38.9 to 44.
    const double ph = std::clamp(pw * 0.5, 44.0, 170.0);
    const double rowStep = kTitleRoom + ph + kTickRoom + 6;

    Scene scene;
    scene.width = style::kPageWidth;
    scene.height = kTop + static_cast<double>(rows) * rowStep + 40;
    scene.title = basin.name + ": hyetographs of the " + std::to_string(n) + " subbasins";
    scene.add(label(scene.title, {30, 30}, style::kTitleSize, Anchor::kStart, true));
    scene.add(label("Depth (in) per " + tickLabel(first->intervalMinutes) +
                        "-minute interval on one scale for all, 0 to " + tickLabel(depth.hi) +
                        " in, over hours 0 to " + tickLabel(span) + "; the totals in the titles",
                    {30, 48}, style::kNoteSize));

    // Subbasins without a hyetograph keep their panel too, so position and number follow the
    // basin's order.
    for (std::size_t i = 0; i < n; ++i) {
        const Subbasin& s = basin.subbasins[i];
        const std::size_t col = i % static_cast<std::size_t>(columns);
        const std::size_t row = i / static_cast<std::size_t>(columns);
        const Rect area{kLeft + static_cast<double>(col) * (pw + kGap),
                        kTop + static_cast<double>(row) * rowStep + kTitleRoom, pw, ph};
        const Frame f{area, Axis{0, span, false}, depth};
        const double total = subbasinTotal(s);
        // The total is left out of the title when it is NaN, as subbasinTotal returns for a
        // subbasin with no depths. Panels under 90 points wide, from eight columns on, take the
        // smaller type.
        Text title =
            label(s.name + (std::isfinite(total) ? " " + fixed(total, 2) + " in" : ""),
                  {area.x, area.y - 4}, pw < 90 ? 8 : style::kNoteSize, Anchor::kStart, true);
        title.cls = "subbasin-title";
        scene.add(title);
        Shape box;
        box.points = {{area.x, area.y},
                      {area.x + pw, area.y},
                      {area.x + pw, area.y + ph},
                      {area.x, area.y + ph}};
        box.closed = true;
        box.stroke = Stroke{style::kGrey, 0.6, {}};
        box.cls = "subbasin-panel";
        if (s.hyetograph && !s.hyetograph->valuesInches.empty()) {
            Shape b = bars(*s.hyetograph, f);
            b.cls = "subbasin-bars";
            // Numbered from 1 by place in the basin, counting the subbasins without bars, so the
            // number agrees with the outline ids of drawSubbasinOutlines.
            b.id = "subbasin-bars-" + std::to_string(i + 1);
            scene.add(b);
        } else {
            scene.add(
                label("not computed", {area.x + pw / 2, area.y + ph / 2}, 8, Anchor::kMiddle));
        }
        // Added after the bars so that its line is drawn over their fill.
        scene.add(box);
        if (col == 0) {
            scene.add(label("0", {area.x - 4, area.y + ph}, 8, Anchor::kEnd));
            scene.add(label(tickLabel(depth.hi), {area.x - 4, area.y + 8}, 8, Anchor::kEnd));
        }
        // True for a panel with none beneath it, which need not be in the last row: with 7 panels
        // in 3 columns, the panels at index 4, 5 and 6 get the hour labels.
        if (i + static_cast<std::size_t>(columns) >= n) {
            scene.add(label("0", {area.x, area.y + ph + 11}, 8, Anchor::kStart));
            scene.add(
                label(tickLabel(span) + " h", {area.x + pw, area.y + ph + 11}, 8, Anchor::kEnd));
        }
    }
    return scene;
}

}  // namespace kavri::figures
