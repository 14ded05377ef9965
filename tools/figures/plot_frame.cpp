/*
 * Maps data values to places on the page and draws what surrounds a plot: grid, ticks, box and
 * titles. Axis::fitting picks round ends from the data, ticks and minorTicks choose values between
 * those ends, and fraction turns a value into a share of the axis length. Frame::at joins an x and
 * a y fraction into a page point, and the left and bottom ticks are placed through it, so they
 * line up with data placed the same way. The two ends of an axis must differ, and be above 0 on a
 * log axis, for the fractions to mean anything.
 */
#include "figures/plot_frame.h"

#include <algorithm>
#include <cmath>

#include "figures/figure_style.h"
#include "figures/number_text.h"
#include "figures/text_metrics.h"

namespace kavri::figures {

namespace {

// Returns the first of 1, 2, 2.5, 5 or 10 times a power of ten that is not below span / most: a
// span of 37 with most 8 gives 4.625, so the step is 5. A span of 0 gives 0, which ticks turns
// away.
double niceStep(double span, int most) {
    const double raw = span / std::max(1, most);
    const double p = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        if (m * p >= raw) {
            return m * p;
        }
    }
    // Reached when rounding in the logarithm leaves even 10 * p just under the raw step.
    return 10 * p;
}

Shape line(Point a, Point b, Colour c, double width) {
    Shape s;
    s.points = {a, b};
    s.stroke = Stroke{c, width, {}};
    return s;
}

void drawFrame(Scene& scene, const Frame& f, const AxisTitles& titles, const Axis* right,
               bool xLabels) {
    const Rect& a = f.area;
    for (double t : f.y.ticks(8)) {
        const double py = f.at(f.x.lo, t).y;
        scene.add(line({a.x, py}, {a.x + a.width, py}, style::kGrid, 0.6));
        scene.add(line({a.x - 4, py}, {a.x, py}, style::kInk, 0.8));
        Text tick = label(tickLabel(t), {a.x - 7, py + 3.5}, style::kTickSize, Anchor::kEnd);
        tick.cls = "y-tick";
        scene.add(tick);
    }
    for (double t : f.x.ticks(10)) {
        const double px = f.at(t, f.y.lo).x;
        scene.add(line({px, a.y}, {px, a.y + a.height}, style::kGrid, 0.6));
        scene.add(line({px, a.y + a.height}, {px, a.y + a.height + 4}, style::kInk, 0.8));
        if (xLabels) {
            Text tick =
                label(tickLabel(t), {px, a.y + a.height + 16}, style::kTickSize, Anchor::kMiddle);
            tick.cls = "x-tick";
            scene.add(tick);
        }
    }
    for (double t : f.x.minorTicks()) {
        const double px = f.at(t, f.y.lo).x;
        scene.add(line({px, a.y + a.height}, {px, a.y + a.height + 2.5}, style::kInk, 0.6));
    }
    if (right && !titles.yRight.empty()) {
        for (double t : right->ticks(8)) {
            // Frame::at would measure along the left axis, so the height comes from the right
            // axis's own fraction, flipped in the same way.
            const double py = a.y + a.height * (1 - right->fraction(t));
            scene.add(line({a.x + a.width, py}, {a.x + a.width + 4, py}, style::kInk, 0.8));
            scene.add(label(tickLabel(t), {a.x + a.width + 7, py + 3.5}, style::kTickSize));
        }
        Text yr = label(titles.yRight, {a.x + a.width + 48, a.y + a.height / 2}, style::kLabelSize,
                        Anchor::kMiddle);
        yr.rotation = 90;
        scene.add(yr);
    }
    Shape box;
    box.points = {
        {a.x, a.y}, {a.x + a.width, a.y}, {a.x + a.width, a.y + a.height}, {a.x, a.y + a.height}};
    box.closed = true;
    box.stroke = Stroke{style::kInk, 1, {}};
    box.cls = "frame";
    scene.add(box);
    if (!titles.x.empty()) {
        scene.add(label(titles.x, {a.x + a.width / 2, a.y + a.height + 36}, style::kLabelSize,
                        Anchor::kMiddle));
    }
    if (!titles.y.empty()) {
        Text y =
            label(titles.y, {a.x - 46, a.y + a.height / 2}, style::kLabelSize, Anchor::kMiddle);
        y.rotation = -90;
        scene.add(y);
    }
}

// The 1, 2, 5 times a power of ten at or below a value above 0, and at or
// above it: a log axis ends there, so that it fits the data within a
// factor of 2.5.
double roundDown125(double v) {
    // For 37 the power is 10: 50 is too large, 20 fits and is returned.
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {5.0, 2.0}) {
        // The slack keeps a round value at itself when the product comes out a rounding error
        // above it.
        if (m * p <= v * (1 + 1e-12)) {
            return m * p;
        }
    }
    return p;
}

// The mirror of roundDown125: 37 gives 50, and 70 passes all three factors and gives 100 from the
// last line.
double roundUp125(double v) {
    const double p = std::pow(10.0, std::floor(std::log10(v)));
    for (double m : {1.0, 2.0, 5.0}) {
        if (m * p >= v * (1 - 1e-12)) {
            return m * p;
        }
    }
    return 10 * p;
}

bool within(double v, double lo, double hi) {
    // The slack is a proportion of each bound, so it widens the range only for bounds above 0, as
    // on a log axis.
    return v >= lo * (1 - 1e-9) && v <= hi * (1 + 1e-9);
}

}  // namespace

Axis Axis::fitting(const std::vector<double>& values, bool log, bool fromZero) {
    // The ends start inverted, so they stay inverted when no value qualifies, and the default axis
    // is returned.
    double lo = INFINITY;
    double hi = -INFINITY;
    for (double v : values) {
        if (std::isfinite(v) && (!log || v > 0)) {
            lo = std::min(lo, v);
            hi = std::max(hi, v);
        }
    }
    if (!(lo <= hi)) {
        return log ? Axis{1, 10, true} : Axis{0, 1, false};
    }
    if (log) {
        double l = roundDown125(lo);
        double h = roundUp125(hi);
        if (l == h) {
            // A single round value: one step of 1-2-5 on either side of it.
            l = roundDown125(l * 0.999);
            h = roundUp125(h * 1.001);
        }
        // Keeps both ends finite and above 0 even for extreme values, so that their logarithms can
        // be taken.
        return Axis{std::clamp(l, 1e-300, 1e300), std::clamp(h, 1e-300, 1e300), true};
    }
    if (fromZero) {
        lo = std::min(lo, 0.0);
        hi = std::max(hi, 0.0);
    }
    // Values that are all but equal would give no usable step, so the axis is padded by a tenth of
    // the value, at least 1: 50 alone gives 45 to 55. Where the padding would carry a value of 0
    // or more below 0, the axis starts at 0: 0.5 gives 0 to 1.5.
    if (hi - lo < 1e-12 * std::max(1.0, std::fabs(hi))) {
        const double pad = std::max(1.0, std::fabs(hi) * 0.1);
        return Axis{lo >= 0 && (fromZero || lo - pad < 0) ? 0 : lo - pad, hi + pad, false};
    }
    // Both ends move out to multiples of the step: 3 to 37 gives a step of 10 and an axis from 0
    // to 40.
    const double step = niceStep(hi - lo, 6);
    const double nlo = fromZero && lo >= 0 ? lo : std::floor(lo / step) * step;
    return Axis{nlo, std::ceil(hi / step) * step, false};
}

double Axis::fraction(double v) const {
    double f = 0;
    if (log) {
        // A value with no logarithm goes to -1, a whole axis length below the start.
        f = v > 0 ? (std::log10(v) - std::log10(lo)) / (std::log10(hi) - std::log10(lo)) : -1;
    } else {
        f = (v - lo) / (hi - lo);
    }
    // The clamp keeps far outliers near the page yet still outside the plot; a result that is not
    // finite, such as 0 / 0, becomes 0.
    return std::isfinite(f) ? std::clamp(f, -1.0, 2.0) : 0;
}

std::vector<double> Axis::ticks(int most) const {
    std::vector<double> out;
    if (log) {
        // The decades, and 2 and 5 of each where the axis spans less than
        // three; the ends always.
        const bool fine = hi / lo < 1000;
        for (double e = std::floor(std::log10(lo)); e <= std::log10(hi) + 1e-9 && out.size() < 60;
             ++e) {
            for (double m : {1.0, 2.0, 5.0}) {
                const double t = m * std::pow(10.0, e);
                // A 2 or 5 at either end is kept even on a long axis: 2 to 5000 gives 2, 10, 100,
                // 1000 and 5000.
                const bool end = std::fabs(t / lo - 1) < 1e-9 || std::fabs(t / hi - 1) < 1e-9;
                if (within(t, lo, hi) && (m == 1 || fine || end)) {
                    out.push_back(t);
                }
            }
        }
        return out;
    }
    const double step = this->step > 0 ? this->step : niceStep(hi - lo, most);
    if (!(step > 0) || !std::isfinite(step) || (hi - lo) / step > 1000) {
        return out;
    }
    // The slack at both ends keeps a tick that falls on lo or hi when the division or the repeated
    // adding is slightly off.
    for (double t = std::ceil(lo / step - 1e-9) * step; t <= hi + step * 1e-9 && out.size() < 40;
         t += step) {
        // Adding steps across zero can leave a tiny residue, which would otherwise reach the
        // label.
        out.push_back(std::fabs(t) < step * 1e-9 ? 0 : t);
    }
    return out;
}

std::vector<double> Axis::minorTicks() const {
    std::vector<double> out;
    if (!log) {
        return out;
    }
    // The count passed is not used on a log axis. From 1 to 100 the labelled ticks are 1, 2, 5,
    // 10, 20, 50 and 100, which leaves 3, 4, 6, 7, 8, 9 and their tenfold values here.
    const std::vector<double> labelled = ticks(0);
    for (double e = std::floor(std::log10(lo)); e <= std::log10(hi) + 1e-9 && out.size() < 400;
         ++e) {
        for (int m = 2; m <= 9; ++m) {
            const double t = m * std::pow(10.0, e);
            const bool isLabelled = std::any_of(labelled.begin(), labelled.end(), [&](double l) {
                return std::fabs(l / t - 1) < 1e-9;
            });
            if (within(t, lo, hi) && !isLabelled) {
                out.push_back(t);
            }
        }
    }
    return out;
}

Point Frame::at(double vx, double vy) const {
    // Page y grows downwards, hence 1 minus the fraction: in an area at y 20 of height 100, a
    // fraction of 0.25 lands at 95.
    return {area.x + area.width * x.fraction(vx), area.y + area.height * (1 - y.fraction(vy))};
}

void drawAxes(Scene& scene, const Frame& frame, const AxisTitles& titles, const Axis* right) {
    drawFrame(scene, frame, titles, right, true);
}

void drawAxesWithoutXLabels(Scene& scene, const Frame& frame, const AxisTitles& titles,
                            const Axis* right) {
    drawFrame(scene, frame, titles, right, false);
}

Text label(std::string text, Point at, double size, Anchor anchor, bool bold) {
    Text t;
    t.text = std::move(text);
    t.at = at;
    t.size = size;
    t.anchor = anchor;
    t.bold = bold;
    t.colour = style::kInk;
    return t;
}

Shape marker(Point c, double radius) {
    Shape s;
    // Sixteen corners, 22.5 degrees apart, stand in for the circle; closing the shape joins the
    // last to the first.
    for (int i = 0; i < 16; ++i) {
        const double t = 2 * M_PI * i / 16;
        s.points.push_back({c.x + radius * std::cos(t), c.y + radius * std::sin(t)});
    }
    s.closed = true;
    return s;
}

Rect labelBox(const Text& t) {
    const double w = textWidth(t.text, t.size, t.bold);
    const double x = t.anchor == Anchor::kStart    ? t.at.x
                     : t.anchor == Anchor::kMiddle ? t.at.x - w / 2
                                                   : t.at.x - w;
    // The text's y is taken as its baseline, with 0.8 of the size above it: size 10 at y 50 covers
    // 42 to 52. The rotation is not read, so the box fits upright text.
    return {x, t.at.y - t.size * 0.8, w, t.size};
}

}  // namespace kavri::figures
