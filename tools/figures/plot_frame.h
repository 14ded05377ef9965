// A plotting area on the page with its two axes: maps data to the page,
// chooses round tick values and draws the frame, the ticks, the grid and
// the axis titles.
#pragma once

#include <string>
#include <vector>

#include "figures/scene.h"

namespace kavri::figures {

struct Axis {
    double lo = 0;
    double hi = 1;
    bool log = false;  // base 10; lo and hi above 0
    double step = 0;   // the ticks' step on a linear axis; 0: a round one chosen

    // The axis widened to take the values, with a margin; a log axis to
    // whole decades. Values that do not fit the axis (not above 0 on a log
    // axis) are left out.
    static Axis fitting(const std::vector<double>& values, bool log, bool fromZero);

    // Position 0..1 of a value along the axis, held within -1..2.
    double fraction(double v) const;
    // Round values for the ticks within lo..hi; at most about `most`.
    std::vector<double> ticks(int most) const;
    // The ticks between the labelled ones (2..9 of each decade on a log axis).
    std::vector<double> minorTicks() const;
};

struct Frame {
    Rect area;
    Axis x;
    Axis y;

    Point at(double vx, double vy) const;
    Point at(Point p) const { return at(p.x, p.y); }
};

struct AxisTitles {
    std::string x;
    std::string y;
    std::string yRight;  // a second axis on the right, when not empty
};

// Grid, frame, ticks with labels and titles. `right` is the second axis,
// used when titles.yRight is not empty.
void drawAxes(Scene& scene, const Frame& frame, const AxisTitles& titles,
              const Axis* right = nullptr);

// The x tick labels left out, for figures that draw their own.
void drawAxesWithoutXLabels(Scene& scene, const Frame& frame, const AxisTitles& titles,
                            const Axis* right = nullptr);

// A text on the page.
Text label(std::string text, Point at, double size, Anchor anchor = Anchor::kStart,
           bool bold = false);

// A round point marker of the radius.
Shape marker(Point centre, double radius);

// The bounding box of a one-line label.
Rect labelBox(const Text& t);

}  // namespace kavri::figures
