// ELLBAS: the area of an isohyet's ellipse inside the basin, against exact
// areas worked out from the shapes and against fine numerical integration.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "overlap_oracle.h"
#include "records/isohyets.h"
#include "records/plot_state.h"
#include "storm/geometry/bndxfm.h"
#include "storm/geometry/ellaxs.h"
#include "storm/geometry/ellbas.h"
#include "storm/plot/plot.h"
#include "storm/plot/plot_drawing.h"

namespace kavri {
namespace {

using Points = std::vector<std::pair<double, double>>;
constexpr double kPi = 3.141592653589793;

struct Polygon {
    std::vector<float> x;
    std::vector<float> y;
    int16_t size() const { return static_cast<int16_t>(x.size()); }
};

Polygon polygonOf(const Points& points) {
    Polygon p;
    for (const auto& [x, y] : points) {
        p.x.push_back(static_cast<float>(x));
        p.y.push_back(static_cast<float>(y));
    }
    return p;
}

// The polygon in the storm frame of a centre and an orientation, miles.
Polygon stormFrame(const Polygon& map, float xc, float yc, float phi) {
    Polygon frame{map.x, map.y};
    BNDXFM({.N = map.size(), .X = map.x, .Y = map.y, .PHI = phi, .XC = xc, .YC = yc, .SCL = 1.0f},
           frame.x, frame.y);
    return frame;
}

float ellbas(float a, float b, const Polygon& p) {
    return ELLBAS({.A = a, .B = b, .X = p.x, .Y = p.y, .N = p.size()});
}

std::vector<double> doubles(const std::vector<float>& v) {
    return {v.begin(), v.end()};
}

double shoelace(const Polygon& p) {
    double twice = 0.0;
    for (std::size_t i = 0; i < p.x.size(); ++i) {
        const std::size_t j = (i + 1) % p.x.size();
        twice += static_cast<double>(p.x[i]) * p.y[j] - static_cast<double>(p.x[j]) * p.y[i];
    }
    return twice / 2.0;
}

Polygon square(double x0, double y0, double side) {
    return polygonOf({{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}});
}

// An irregular, non-convex basin of 30 points round (200, 100) on the map,
// counter-clockwise, between 4.5 and 15.5 miles from that point.
Polygon irregularBasin() {
    Points points;
    for (int i = 0; i < 30; ++i) {
        const double t = 2.0 * kPi * i / 30.0;
        const double r = 10.0 * (1.0 + 0.35 * std::sin(3.0 * t) + 0.2 * std::cos(5.0 * t + 0.4));
        points.emplace_back(200.0 + r * std::cos(t), 100.0 + r * std::sin(t));
    }
    return polygonOf(points);
}

// The part of the ellipse beyond the chord at h * B (|h| < 1) on its minor
// axis, A*B*(acos h - h*sqrt(1 - h^2)), less what 20 chords cut off the arc
// over it, whose span in the parameter angle is 2*acos h.
double capByChords(double a, double b, double h) {
    const double step = 2.0 * std::acos(h) / 20.0;
    return a * b * (std::acos(h) - h * std::sqrt(1.0 - h * h)) -
           a * b * 20.0 * (step - std::sin(step)) / 2.0;
}

TEST(IsohyetArea, ABasinWhollyInsideTheEllipseGivesItsOwnArea) {
    EXPECT_EQ(ellbas(50.0f, 20.0f, square(-5, -5, 10)), 100.0f);
    const Polygon basin = stormFrame(irregularBasin(), 201.0f, 99.0f, 200.0f);
    EXPECT_NEAR(ellbas(80.0f, 32.0f, basin), shoelace(basin), 1e-5 * shoelace(basin));
}

TEST(IsohyetArea, AnEllipseWhollyInsideTheBasinGivesPiAB) {
    // pi is 3.14159 here.
    EXPECT_FLOAT_EQ(ellbas(2.0f, 0.8f, square(-5, -5, 10)), 2.0 * 0.8 * 3.14159);
    EXPECT_FLOAT_EQ(ellbas(2.0f, 0.8f, square(-2.5, -1, 10)), 2.0 * 0.8 * 3.14159);
    const Polygon basin = stormFrame(irregularBasin(), 201.0f, 99.0f, 140.0f);
    EXPECT_FLOAT_EQ(ellbas(2.5f, 1.0f, basin), 2.5 * 1.0 * 3.14159);
}

TEST(IsohyetArea, AnEllipseApartFromTheBasinGivesZero) {
    EXPECT_EQ(ellbas(2.0f, 0.8f, square(10, 10, 10)), 0.0f);
    EXPECT_EQ(ellbas(2.5f, 1.0f, square(1.8, 0.8, 2)), 0.0f);  // beside the ellipse's corner
    EXPECT_EQ(ellbas(2.0f, 0.8f, square(-30, -5, 10)), 0.0f);
}

TEST(IsohyetArea, ExactCapsCutOffByAStraightEdge) {
    // The ellipse x^2/6.25 + y^2 = 1 against rectangles whose one edge cuts
    // it: the part inside is a cap closed by a single arc.
    struct Case {
        const char* what;
        Points rectangle;
        double a, b, h;
    };
    const std::array cases = {
        // Entered and left within the bottom edge y = 0.5 (starts outside).
        Case{"edge cuts through", {{-10, 0.5}, {10, 0.5}, {10, 10}, {-10, 10}}, 2.5, 1.0, 0.5},
        // The same across the vertical edge x = 1; the cap's chord is on the
        // major axis's side, so the roles of A and B swap.
        Case{"vertical edge", {{1, -10}, {10, -10}, {10, 10}, {1, 10}}, 1.0, 2.5, 0.4},
        // Starting inside the ellipse, on the edge that cuts it.
        Case{"start inside", {{0, 0.5}, {10, 0.5}, {10, 10}, {-10, 10}, {-10, 0.5}}, 2.5, 1.0, 0.5},
    };
    for (const Case& c : cases) {
        const bool vertical = c.a < c.b;
        const float a = static_cast<float>(vertical ? c.b : c.a);
        const float b = static_cast<float>(vertical ? c.a : c.b);
        EXPECT_NEAR(ellbas(a, b, polygonOf(c.rectangle)), capByChords(c.a, c.b, c.h), 1e-4)
            << c.what;
    }
}

TEST(IsohyetArea, EdgesTangentToTheEllipseCrossNothing) {
    // The square |x|, |y| <= 1 with the ellipse x^2/6.25 + y^2 = 1: top and
    // bottom touch it at (0, +-1), the sides cut it at y = +-sqrt(0.84). The
    // area inside is 2 * integral of sqrt(1 - x^2/6.25) over -1..1, less
    // what 20 chords cut off each of the two arcs over the touching edges.
    const double a = 2.5;
    const double exact = 2.0 / a * (std::sqrt(a * a - 1.0) + a * a * std::asin(1.0 / a));
    const double span = kPi - 2.0 * std::asin(std::sqrt(0.84));
    const double step = span / 20.0;
    const double expected = exact - 2.0 * a * 20.0 * (step - std::sin(step)) / 2.0;
    EXPECT_NEAR(ellbas(2.5f, 1.0f, square(-1, -1, 2)), expected, 1e-4);
}

TEST(IsohyetArea, EveryStartingPointGivesTheSameArea) {
    const Polygon map = irregularBasin();
    const Polygon frame = stormFrame(map, 205.0f, 103.0f, 250.0f);
    const float a = 14.0f;
    const float b = 5.6f;
    const float reference = ellbas(a, b, frame);
    bool startedInside = false;
    bool startedOutside = false;
    for (int shift = 0; shift < frame.size(); ++shift) {
        Polygon rotated = frame;
        std::rotate(rotated.x.begin(), rotated.x.begin() + shift, rotated.x.end());
        std::rotate(rotated.y.begin(), rotated.y.begin() + shift, rotated.y.end());
        const double u = rotated.x[0] / a;
        const double v = rotated.y[0] / b;
        (u * u + v * v < 1.0 ? startedInside : startedOutside) = true;
        EXPECT_NEAR(ellbas(a, b, rotated), reference, 1e-4f * reference) << shift;
    }
    EXPECT_TRUE(startedInside);
    EXPECT_TRUE(startedOutside);
}

// The area against fine integration: never more than the exact area (the
// chords lie inside the ellipse), and short of it by no more than 20 chords
// per arc can cut off the arcs that lie inside the basin.
void expectAgreesWithIntegration(const Polygon& map, float xc, float yc, const char* where) {
    for (const float phi : {140.0f, 225.0f, 300.0f}) {
        const Polygon frame = stormFrame(map, xc, yc, phi);
        for (const float area : {20.0f, 100.0f, 300.0f, 1000.0f}) {
            float a = 0.0f;
            float b = 0.0f;
            ELLAXS(area, a, b);
            const std::vector<double> x = doubles(frame.x);
            const std::vector<double> y = doubles(frame.y);
            const double exact = testing::overlapArea(a, b, x, y);
            const double allowance =
                testing::chordAllowance(a, b, testing::insideArcSpan(a, b, x, y));
            const double got = ellbas(a, b, frame);
            const double slack = 1e-5 * (exact + area);
            EXPECT_LE(got, exact + slack) << where << " phi " << phi << " area " << area;
            EXPECT_GE(got, exact - allowance - slack)
                << where << " phi " << phi << " area " << area;
        }
    }
}

TEST(IsohyetArea, SquareBasinAgreesWithIntegration) {
    const Polygon basin = square(0, 0, 20);
    expectAgreesWithIntegration(basin, 6.0f, 13.0f, "inside");
    expectAgreesWithIntegration(basin, 20.0f, 7.0f, "on an edge");
    expectAgreesWithIntegration(basin, 0.0f, 0.0f, "on a corner");
    expectAgreesWithIntegration(basin, 26.0f, 10.0f, "outside");
}

TEST(IsohyetArea, IrregularBasinAgreesWithIntegration) {
    const Polygon basin = irregularBasin();
    const float xMid = 0.5f * (basin.x[7] + basin.x[8]);
    const float yMid = 0.5f * (basin.y[7] + basin.y[8]);
    expectAgreesWithIntegration(basin, 201.0f, 102.0f, "inside");
    expectAgreesWithIntegration(basin, xMid, yMid, "on an edge");
    expectAgreesWithIntegration(basin, 218.0f, 97.0f, "outside");
}

TEST(IsohyetArea, NestedIsohyetsDoNotLoseArea) {
    const ISOHYT isohyets;
    const Polygon map = irregularBasin();
    for (const auto& [xc, yc] : {std::pair{201.0f, 102.0f}, std::pair{213.0f, 92.0f}}) {
        const Polygon frame = stormFrame(map, xc, yc, 200.0f);
        float previous = 0.0f;
        float previousAllowance = 0.0f;
        for (int i = 1; i <= isohyets.NISO; ++i) {
            float a = 0.0f;
            float b = 0.0f;
            ELLAXS(isohyets.ISOARE(i), a, b);
            const float inside = ellbas(a, b, frame);
            // Chords may take a little from a larger isohyet, never more
            // than the smaller one's arcs could have had.
            EXPECT_GE(inside, previous - previousAllowance) << i;
            previous = inside;
            previousAllowance = static_cast<float>(testing::chordAllowance(a, b));
        }
        EXPECT_NEAR(previous, shoelace(frame), 1e-5 * shoelace(frame)) << "S covers the basin";
    }
}

TEST(IsohyetArea, EveryEdgeCuttingThroughOneEllipse) {
    // A regular 100-gon round the unit circle whose corners lie just outside
    // it and whose edges all cut it: 200 crossings. The area inside is the
    // circle less 100 caps beyond edges at distance d from the centre; the
    // arcs between crossings are so short that chords lose nothing visible.
    const double corner = 1.0002;
    const double d = corner * std::cos(kPi / 100.0);
    Points points;
    for (int i = 0; i < 100; ++i) {
        const double t = 2.0 * kPi * (i + 0.5) / 100.0;
        points.emplace_back(corner * std::cos(t), corner * std::sin(t));
    }
    const double caps = 100.0 * (std::acos(d) - d * std::sqrt(1.0 - d * d));
    EXPECT_NEAR(ellbas(1.0f, 1.0f, polygonOf(points)), kPi - caps, 2e-4);
}

TEST(IsohyetArea, OnlyTheArcsInsideTheBasinAreDrawn) {
    // The square 20 miles across whose right edge passes through the storm
    // centre: the left half of the ellipse is inside. The square's plot
    // scale puts x = 0 in column 96 and the left end of the ellipse (x = -5)
    // in column 72.
    const Polygon basin = square(-20, -10, 20);
    for (const bool off : {false, true}) {
        PlotState plot;
        PLTCLR(plot);
        PLTBND(plot, basin.x, basin.y, basin.size());
        plot.PLTCHR = 'C';
        plot.PLTOFF = off;
        PlotDrawing drawing(plot);
        ELLBAS({.A = 5.0f, .B = 2.0f, .X = basin.x, .Y = basin.y, .N = basin.size()}, nullptr,
               &drawing);
        int drawn = 0;
        int leftEnd = 0;
        for (int line = 1; line <= 58; ++line) {
            for (int column = 1; column <= 100; ++column) {
                if (plot.PLTGRD(line, column) != 'C') continue;
                ++drawn;
                EXPECT_LE(column, 96) << "right of the basin, line " << line;
                leftEnd += column >= 71 && column <= 73;
            }
        }
        EXPECT_EQ(drawn > 0, !off);
        EXPECT_EQ(leftEnd > 0, !off);
    }
}

TEST(IsohyetArea, AnEllipseWhollyInsideIsDrawnWhole) {
    const Polygon basin = square(-10, -10, 20);  // the storm centre in the middle
    PlotState plot;
    PLTCLR(plot);
    PLTBND(plot, basin.x, basin.y, basin.size());
    plot.PLTCHR = 'W';
    PlotDrawing drawing(plot);
    ELLBAS({.A = 5.0f, .B = 2.0f, .X = basin.x, .Y = basin.y, .N = basin.size()}, nullptr,
           &drawing);
    // The square's scale is 4.75 columns and 2.85 lines a mile: the ends of
    // the major axis, x = -5 and 5, fall in columns 25 and 72, about line 30
    // from the bottom.
    const auto drawnNear = [&](int column) {
        for (int row = 29; row <= 31; ++row) {
            if (plot.PLTGRD(58 - row + 1, column) == 'W') return true;
        }
        return false;
    };
    EXPECT_TRUE(drawnNear(25));
    EXPECT_TRUE(drawnNear(72));
    EXPECT_FALSE(drawnNear(49)) << "the centre stays blank";
}

}  // namespace
}  // namespace kavri
