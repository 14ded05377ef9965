// The hyetograph: a bar per interval of incremental depth, the cumulative
// depth as a line on a second axis, hours from the start or dates and
// clock times on the time axis, the total in the title.
#include <algorithm>
#include <cmath>

#include "figures/basin_figures.h"
#include "figures/calendar.h"
#include "figures/figure_style.h"
#include "figures/number_text.h"
#include "figures/plot_frame.h"

namespace kavri::figures {

namespace {

// A step of the time axis in hours: 6 hours for a storm of 72.
double hourStep(double spanHours) {
    // The steps are tried from small to large, and the first that cuts the span into at most 14
    // parts wins: for 72 hours, 72 / 3 = 24 is too many and 72 / 6 = 12 will do.
    for (double step : {1.0, 2.0, 3.0, 6.0, 12.0, 24.0, 48.0, 96.0, 168.0}) {
        if (spanHours / step <= 14) {
            return step;
        }
    }
    // Past 14 * 168 = 2352 hours the step becomes a whole number of weeks: 3000 hours gives
    // ceil(1.28) = 2 weeks, 336 hours.
    return std::ceil(spanHours / 14 / 168) * 168;
}

std::string intervalText(double minutes) {
    // Hours are used only when they come out whole: 120 minutes is given as 2 hours, 90 stays in
    // minutes.
    if (minutes >= 60 && std::fmod(minutes, 60) == 0) {
        const double h = minutes / 60;
        return tickLabel(h) + "-hour";
    }
    return tickLabel(minutes) + "-minute";
}

void drawTimeLabels(Scene& scene, const Frame& f, double spanHours, double step,
                    std::optional<int64_t> start) {
    const double base = f.area.y + f.area.height;
    // The step is added up repeatedly, so the small allowance keeps rounding from dropping the
    // last tick.
    for (double h = 0; h <= spanHours + 1e-9 && h < 1e6; h += step) {
        const double x = f.at(h, f.y.lo).x;
        if (!start) {
            scene.add(label(tickLabel(h), {x, base + 16}, style::kTickSize, Anchor::kMiddle));
            continue;
        }
        // The start counts in minutes; rounding before the cast keeps a tick a hair under a minute
        // from slipping to the one before.
        const int64_t at = *start + static_cast<int64_t>(std::llround(h * 60));
        scene.add(label(clockLabel(at), {x, base + 16}, style::kTickSize, Anchor::kMiddle));
        // The first tick carries a date whatever its hour; after that only ticks landing on
        // midnight do. From 06:00 in steps of 6 hours, the dates stand at hours 0, 18 and 42.
        if (clockLabel(at) == "00:00" || h == 0) {
            scene.add(label(dayLabel(at), {x, base + 30}, style::kTickSize, Anchor::kMiddle, true));
        }
    }
}

}  // namespace

// Returns nothing and puts the reason in missing when there is no depth to draw; otherwise missing
// is left as it was.
std::optional<Scene> hyetographFigure(const Basin& basin, std::string& missing) {
    if (!basin.hyetograph || basin.hyetograph->valuesInches.empty()) {
        missing = "no hyetograph";
        return std::nullopt;
    }
    const Hyetograph& h = *basin.hyetograph;
    const double interval = h.intervalMinutes / 60;
    double span = 0;
    // The largest time is taken, not the last, so the span does not depend on the order of the
    // times.
    for (double m : h.minutesFromStart) {
        span = std::max(span, m / 60);
    }
    std::vector<double> cumulative;
    double sum = 0;
    for (double v : h.valuesInches) {
        sum += v;
        cumulative.push_back(sum);
    }
    // When this is empty, the subtitle, the tick labels and the axis title all fall back to hours
    // from the start.
    std::optional<int64_t> start = h.start ? isoMinutes(*h.start) : std::nullopt;

    Scene scene;
    scene.width = style::kPageWidth;
    scene.height = 470;
    scene.title = basin.name + ": hyetograph, total " + fixed(h.totalInches, 2) + " in";
    scene.add(label(scene.title, {30, 30}, style::kTitleSize, Anchor::kStart, true));
    scene.add(label(intervalText(h.intervalMinutes) + " intervals" +
                        (start ? ", starting " + dayLabel(*start) + " " + clockLabel(*start) : ""),
                    {30, 48}, style::kNoteSize));

    Frame f{{80, 70, 620, 320},
            Axis{0, std::max(span, interval), false},
            Axis::fitting(h.valuesInches, false, true)};
    Axis right = Axis::fitting(cumulative, false, true);
    const double step = hourStep(f.x.hi);
    // The axis end moves up to a whole step so that a tick closes it: 70 hours with a step of 6
    // ends at 72. Subtracting 1e-9 keeps a span already on a step from gaining another through
    // rounding.
    f.x.hi = std::ceil(f.x.hi / step - 1e-9) * step;
    f.x.step = step;
    // The frame needs its final end and step by now, since the axes, time labels, bars and line
    // are all placed through it.
    drawAxesWithoutXLabels(scene, f, {"", "Incremental depth (in)", "Cumulative depth (in)"},
                           &right);
    drawTimeLabels(scene, f, f.x.hi, step, start);
    // Below the date row when there is one.
    scene.add(label(start ? "Date and time" : "Hours from storm start",
                    {f.area.x + f.area.width / 2, f.area.y + f.area.height + (start ? 50 : 36)},
                    style::kLabelSize, Anchor::kMiddle));

    for (std::size_t i = 0; i < h.valuesInches.size(); ++i) {
        // The times mark interval ends, so a 6-hour value at minute 360 fills hours 0 to 6.
        const double t1 = h.minutesFromStart[i] / 60;
        const Point a = f.at(t1 - interval, 0);
        const Point b = f.at(t1, h.valuesInches[i]);
        Shape bar;
        bar.points = {{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}};
        bar.closed = true;
        bar.fill = style::kBar;
        // Narrow bars go without the white outline, which would take up much of their width.
        if (b.x - a.x > 3) {
            bar.stroke = Stroke{{1, 1, 1}, 0.5, {}};
        }
        bar.cls = "bar";
        scene.add(bar);
    }
    Shape line;
    // The line starts from zero depth at hour 0 and so climbs across the first interval too.
    line.points.push_back({f.at(0, 0).x, f.area.y + f.area.height * (1 - right.fraction(0))});
    for (std::size_t i = 0; i < cumulative.size(); ++i) {
        // The time comes from the shared frame, but the height is worked out from the right axis,
        // because the frame's own y axis is the incremental one. Page y runs down, hence 1 minus
        // the fraction.
        line.points.push_back({f.at(h.minutesFromStart[i] / 60, 0).x,
                               f.area.y + f.area.height * (1 - right.fraction(cumulative[i]))});
    }
    line.stroke = Stroke{style::kStorm, 1.8, {}};
    line.cls = "cumulative";
    line.id = "cumulative";
    scene.add(line);

    // Legend above the plot's right end, clear of the bars.
    const double lx = f.area.x + f.area.width - 170;
    const double ly = 40;
    Shape swatch;
    swatch.points = {{lx, ly - 8}, {lx + 18, ly - 8}, {lx + 18, ly + 1}, {lx, ly + 1}};
    swatch.closed = true;
    swatch.fill = style::kBar;
    scene.add(swatch);
    scene.add(label("Incremental depth (left)", {lx + 26, ly}, style::kNoteSize));
    Shape cum;
    cum.points = {{lx, ly + 11}, {lx + 18, ly + 11}};
    // Repeats the stroke of the cumulative line above; change the two together.
    cum.stroke = Stroke{style::kStorm, 1.8, {}};
    scene.add(cum);
    scene.add(label("Cumulative depth (right)", {lx + 26, ly + 15}, style::kNoteSize));
    return scene;
}

}  // namespace kavri::figures
