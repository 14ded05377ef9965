// The pieces of the clipping: roots, crossings of a segment with an ellipse,
// parameter angles and subtended angles.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "storm/geometry/ellang.h"
#include "storm/geometry/quadrt.h"
#include "storm/geometry/rootsg.h"
#include "storm/geometry/segell.h"
#include "storm/geometry/subang.h"

namespace kavri {
namespace {

// The table fixes the order of the roots as well as their values: the one larger in magnitude
// comes first (x^2 + 3x + 2 gives -2, then -1), and of an equal pair the negative one.
TEST(Quadratic, RootsOfEachKindOfEquation) {
    struct Case {
        double qa, qb, qc;
        int16_t nr;
        // Checked whatever the count: a linear equation puts its one root in both, and with no
        // root both must be 0.
        double r1, r2;
    };
    const std::array cases = {
        Case{1, -3, 2, 2, 2, 1},   // (x - 1)(x - 2)
        Case{1, 3, 2, 2, -2, -1},  // (x + 1)(x + 2)
        Case{2, 0, -8, 2, -2, 2},  // 2(x - 2)(x + 2)
        Case{1, -2, 1, 2, 1, 1},   // double root
        Case{1, 0, 1, 0, 0, 0},    // no real root
        Case{0, 2, -4, 1, 2, 2},   // linear
        Case{0, 0, 5, 0, 0, 0},    // no equation: no root
    };
    for (const Case& c : cases) {
        // No case expects -99 or a count of -1, so a call that leaves an output unwritten fails.
        double r1 = -99, r2 = -99;
        int16_t nr = -1;
        QUADRT(c.qa, c.qb, c.qc, r1, r2, nr);
        EXPECT_EQ(nr, c.nr) << c.qa << " " << c.qb << " " << c.qc;
        EXPECT_DOUBLE_EQ(r1, c.r1) << c.qa << " " << c.qb << " " << c.qc;
        EXPECT_DOUBLE_EQ(r2, c.r2) << c.qa << " " << c.qb << " " << c.qc;
    }
}

// Doubles near 1e8 lie about 1.5e-8 apart, so getting the small root by subtracting two numbers of
// that size would lose it. The tolerance of 1e-20 asks for about twelve correct digits of 1e-8.
TEST(Quadratic, TheSmallRootBesideALargeOneKeepsItsDigits) {
    // x^2 - (1e8 + 1e-8) x + 1: roots 1e8 and 1e-8.
    double r1 = 0, r2 = 0;
    int16_t nr = 0;
    QUADRT(1.0, -(1e8 + 1e-8), 1.0, r1, r2, nr);
    EXPECT_EQ(nr, 2);
    EXPECT_NEAR(r1, 1e8, 1e-6);
    EXPECT_NEAR(r2, 1e-8, 1e-20);
}

TEST(RootInSegment, RootsStrictlyBetweenTheEndsTheNearerFirst) {
    struct Case {
        double p1, p2, r1, r2;
        bool found;
        // Without a root inside, still the root nearer P1; at equal distance the first one given,
        // as 2 for the roots 2 and -2 seen from 0.
        double out;
    };
    const std::array cases = {
        Case{0, 10, 3, 20, true, 3},    Case{0, 10, 20, 3, true, 3},
        Case{0, 10, 7, 3, true, 3},     Case{0, 10, 3, 7, true, 3},
        Case{10, 0, 3, 7, true, 7},     Case{0, 10, 0, 10, false, 0},    // the ends do not count
        Case{0, 10, -5, 12, false, -5}, Case{0, 10, 15, -3, false, -3},  // the nearer to P1
        Case{0, 1, 2, -2, false, 2},    Case{5, 5, 5, 1, false, 5},      // no length
    };
    for (const Case& c : cases) {
        double out = -99;
        // Starts as the wrong answer, so the call has to set it.
        bool found = !c.found;
        ROOTSG(c.p1, c.p2, out, c.r1, c.r2, found);
        EXPECT_EQ(found, c.found) << c.p1 << " " << c.p2 << " " << c.r1 << " " << c.r2;
        EXPECT_EQ(out, c.out) << c.p1 << " " << c.p2 << " " << c.r1 << " " << c.r2;
    }
}

TEST(SegmentAndEllipse, CrossingsOfEdgesOfEveryKind) {
    // The ellipse x^2/4 + y^2 = 1.
    struct Case {
        const char* what;
        double x1, y1, x2, y2;
        bool found;
        // Compared even when nothing is found: the point of the line's touch or nearer crossing in
        // "tangent" and "stops short", the segment's second end in "vertical tangent" and "line
        // misses".
        double xi, yi;
    };
    const double h = std::sqrt(0.75);  // y where x = 1 meets the ellipse
    // The slanted edge is y = x/2, so x^2/4 + x^2/4 = 1 and x = sqrt(2). In the near-vertical case
    // YI belongs to X1 = 1 while XI is X2 = 1.001; solving at 1.001 would move YI by about 3e-4,
    // far beyond the tolerance.
    const std::array cases = {
        Case{"enters", -3, 0, 0, 0, true, -2, 0},
        Case{"cuts through: the nearer", -3, 0, 3, 0, true, -2, 0},
        Case{"slanted", 0, 0, 4, 2, true, std::sqrt(2.0), std::sqrt(2.0) / 2},
        Case{"vertical", 1, -2, 1, 2, true, 1, -h},
        Case{"near vertical, taken at x = X1", 1, -2, 1.001, 2, true, 1.001, -h},
        Case{"tangent", -3, 1, 3, 1, false, 0, 1},
        Case{"vertical tangent", 2, -1, 2, 1, false, 2, 1},
        Case{"line misses", -3, 2, 3, 2, false, 3, 2},
        Case{"stops short", -5, 0, -3, 0, false, -2, 0},
    };
    for (const Case& c : cases) {
        // New for each case, so no crossings kept from one edge can reach the next.
        LineRoots roots;
        const SegellResult r =
            SEGELL({.X1 = c.x1, .Y1 = c.y1, .X2 = c.x2, .Y2 = c.y2, .A = 2.0f, .B = 1.0f}, roots);
        EXPECT_EQ(r.FOUND, c.found) << c.what;
        EXPECT_NEAR(r.XI, c.xi, 1e-12) << c.what;
        EXPECT_NEAR(r.YI, c.yi, 1e-12) << c.what;
    }
}

TEST(SegmentAndEllipse, TheRestOfAnEdgeReusesTheLinesCrossings) {
    LineRoots roots;
    // Captures roots by reference: a call with fresh false depends on the crossings left by the
    // call before it, so the order of the calls matters.
    const auto segell = [&](double x1, double y1, double x2, double y2, bool fresh) {
        return SEGELL(
            {.X1 = x1, .Y1 = y1, .X2 = x2, .Y2 = y2, .A = 2.0f, .B = 1.0f, .FRESH = fresh}, roots);
    };
    SegellResult r = segell(-3, 0, 3, 0, true);
    ASSERT_TRUE(r.FOUND);
    // The edge now starts on the crossing just found, (-2, 0), which must not be reported again;
    // the answer is the other one.
    r = segell(r.XI, r.YI, 3, 0, false);
    EXPECT_TRUE(r.FOUND);
    EXPECT_DOUBLE_EQ(r.XI, 2.0);
    // The same for the near-vertical branch, in y.
    r = segell(1, -2, 1, 2, true);
    ASSERT_TRUE(r.FOUND);
    // From y = -sqrt(0.75) on the same line, the crossing left is +sqrt(0.75).
    r = segell(r.XI, r.YI, 1, 2, false);
    EXPECT_TRUE(r.FOUND);
    EXPECT_DOUBLE_EQ(r.YI, std::sqrt(0.75));
}

// The parameter angle t has x = A cos t and y = B sin t, so it is not the direction of the point:
// (-sqrt(2), -sqrt(0.5)) scales to (-0.707, -0.707), giving 225 degrees, though the point itself
// lies at about 207.
TEST(EllipseAngle, ParameterAngleInZeroToTwoPi) {
    struct Case {
        float x, y;
        float t;
    };
    const float pi = 3.14159f;
    const std::array cases = {
        Case{2, 0, 0},
        Case{0, 1, 1.5707963f},
        Case{-2, 0, pi},
        Case{0, -1, 2 * pi - 1.5707963f},
        Case{-std::sqrt(2.0f), -std::sqrt(0.5f), pi + 0.7853982f},
        Case{std::sqrt(2.0f), -std::sqrt(0.5f), 2 * pi - 0.7853982f},
        Case{0, 1.0000001f, 1.5707963f},               // rounded beyond the ellipse
        Case{-0.0001f, -1.0000001f, pi + 1.5707963f},  // the same below
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ELLANG(c.x, c.y, 2.0f, 1.0f), c.t, 1e-5f) << c.x << " " << c.y;
    }
}

// Positive is counter-clockwise from the first point to the second. From (1, -0.1) to (1, 0.1) the
// angle is 2 atan(0.1) = 0.1993; plainly subtracting directions taken in 0 to 2 pi would give
// about -6.08. The last case crosses the negative x axis, where directions taken in -pi to pi jump
// instead.
TEST(SubtendedAngle, SignedAngleAcrossTheDirectionOfTheXAxis) {
    struct Case {
        float x1, y1, x2, y2;
        float angle;
    };
    const std::array cases = {
        Case{1, 0, 0, 1, 1.5707963f},         Case{0, 1, 1, 0, -1.5707963f},
        Case{1, -0.1f, 1, 0.1f, 0.1993373f},  // across the x axis
        Case{1, 0.1f, 1, -0.1f, -0.1993373f}, Case{-1, 0.1f, -1, -0.1f, 0.1993373f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(SUBANG(c.x1, c.y1, c.x2, c.y2), c.angle, 2e-5f)
            << c.x1 << " " << c.y1 << " " << c.x2 << " " << c.y2;
    }
}

}  // namespace
}  // namespace kavri
