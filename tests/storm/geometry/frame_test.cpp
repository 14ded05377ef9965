// The storm-centred frame, the second moments and the principal axis.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "records/basin.h"
#include "storm/geometry/bndmom.h"
#include "storm/geometry/bndori.h"
#include "storm/geometry/bndxfm.h"

namespace kavri {
namespace {

constexpr double kDegree = 3.141592653589793 / 180.0;

TEST(StormFrame, NinetyDegreesOnlyShiftsAndScales) {
    const std::array<float, 3> x = {10.0f, 13.0f, 7.5f};
    const std::array<float, 3> y = {20.0f, 18.0f, 26.0f};
    std::array<float, 3> xs{};
    std::array<float, 3> ys{};
    BNDXFM({.N = 3, .X = x, .Y = y, .PHI = 90.0f, .XC = 10.0f, .YC = 20.0f, .SCL = 2.0f}, xs, ys);
    EXPECT_EQ(xs, (std::array<float, 3>{0.0f, 6.0f, -5.0f}));
    EXPECT_EQ(ys, (std::array<float, 3>{0.0f, -4.0f, 12.0f}));
}

TEST(StormFrame, TheMajorAxisOfTheOrientationBecomesTheXAxis) {
    // A point one mile from the centre in the direction PHI (degrees
    // clockwise from north) lies on the x axis of the frame, at +1 or -1 as
    // the axis has no sense; the point at right angles lies on the y axis.
    for (const float phi : {0.0f, 20.0f, 45.0f, 90.0f, 135.0f, 180.0f, 200.0f, 270.0f, 315.0f}) {
        const double along = phi * kDegree;
        const double across = (phi + 90.0f) * kDegree;
        const std::array<float, 2> x = {static_cast<float>(5.0 + std::sin(along)),
                                        static_cast<float>(5.0 + std::sin(across))};
        const std::array<float, 2> y = {static_cast<float>(-3.0 + std::cos(along)),
                                        static_cast<float>(-3.0 + std::cos(across))};
        std::array<float, 2> xs{};
        std::array<float, 2> ys{};
        BNDXFM({.N = 2, .X = x, .Y = y, .PHI = phi, .XC = 5.0f, .YC = -3.0f, .SCL = 1.0f}, xs, ys);
        EXPECT_NEAR(std::fabs(xs[0]), 1.0f, 1e-5f) << phi;
        EXPECT_NEAR(ys[0], 0.0f, 1e-5f) << phi;
        EXPECT_NEAR(xs[1], 0.0f, 1e-5f) << phi;
        EXPECT_NEAR(std::fabs(ys[1]), 1.0f, 1e-5f) << phi;
    }
}

TEST(StormFrame, NorthAndSouthOrientationsPutTheMapYAxisAlongX) {
    const std::array<float, 1> x = {3.0f};
    const std::array<float, 1> y = {4.0f};
    struct Case {
        float phi;
        float xs;
        float ys;
    };
    for (const Case c : {Case{0.0f, 4.0f, -3.0f}, Case{180.0f, -4.0f, 3.0f}}) {
        std::array<float, 1> xs{};
        std::array<float, 1> ys{};
        BNDXFM({.N = 1, .X = x, .Y = y, .PHI = c.phi, .XC = 0.0f, .YC = 0.0f, .SCL = 1.0f}, xs, ys);
        EXPECT_NEAR(xs[0], c.xs, 1e-4f) << c.phi;
        EXPECT_NEAR(ys[0], c.ys, 1e-4f) << c.phi;
    }
}

TEST(StormFrame, TwoHundredDegreesGivesTheFrameOfTwenty) {
    const std::array<float, 3> x = {1.0f, -7.0f, 4.5f};
    const std::array<float, 3> y = {2.0f, 3.0f, -8.0f};
    std::array<float, 3> xs200{}, ys200{}, xs20{}, ys20{};
    BNDXFM({.N = 3, .X = x, .Y = y, .PHI = 200.0f, .XC = 0.5f, .YC = 0.25f, .SCL = 1.5f}, xs200,
           ys200);
    BNDXFM({.N = 3, .X = x, .Y = y, .PHI = 20.0f, .XC = 0.5f, .YC = 0.25f, .SCL = 1.5f}, xs20,
           ys20);
    EXPECT_EQ(xs200, xs20);
    EXPECT_EQ(ys200, ys20);
}

TEST(SecondMoments, RectanglesAboutTheirCentreAndTheirCorner) {
    // w x h rectangle: about its centre w h^3/12, h w^3/12 and 0; with a
    // corner at the origin w h^3/3, h w^3/3 and w^2 h^2/4.
    struct Case {
        float x0, y0;
        float ixx, iyy, ixy;
    };
    const float w = 4.0f;
    const float h = 2.0f;
    for (const Case c :
         {Case{-2.0f, -1.0f, w * h * h * h / 12, h * w * w * w / 12, 0.0f},
          Case{0.0f, 0.0f, w * h * h * h / 3, h * w * w * w / 3, w * w * h * h / 4}}) {
        const std::array<float, 4> x = {c.x0, c.x0 + w, c.x0 + w, c.x0};
        const std::array<float, 4> y = {c.y0, c.y0, c.y0 + h, c.y0 + h};
        float ixx = 0, iyy = 0, ixy = 0;
        BNDMOM(x, y, 4, ixx, iyy, ixy);
        EXPECT_FLOAT_EQ(ixx, c.ixx);
        EXPECT_FLOAT_EQ(iyy, c.iyy);
        EXPECT_NEAR(ixy, c.ixy, 1e-5f);
    }
}

TEST(SecondMoments, ATriangleAboutTheOrigin) {
    // The triangle (0,0) (1,0) (0,1): each of x^2 and y^2 integrates to
    // 1/12, xy to 1/24.
    const std::array<float, 3> x = {0.0f, 1.0f, 0.0f};
    const std::array<float, 3> y = {0.0f, 0.0f, 1.0f};
    float ixx = 0, iyy = 0, ixy = 0;
    BNDMOM(x, y, 3, ixx, iyy, ixy);
    EXPECT_FLOAT_EQ(ixx, 1.0f / 12);
    EXPECT_FLOAT_EQ(iyy, 1.0f / 12);
    EXPECT_FLOAT_EQ(ixy, 1.0f / 24);
}

// A 2 x 10 rectangle whose long side points at `bearing` degrees clockwise
// from north, centred on the storm centre (300, -40) of the map, its corners
// counter-clockwise.
BASIN rotatedRectangle(double bearing) {
    BASIN basin;
    const double ux = std::sin(bearing * kDegree);
    const double uy = std::cos(bearing * kDegree);
    const std::array<std::pair<double, double>, 4> corners = {
        {{-5, -1}, {-5, 1}, {5, 1}, {5, -1}}};  // along, across (to the right)
    basin.NBND = 4;
    for (int i = 0; i < 4; ++i) {
        const auto [a, c] = corners[static_cast<std::size_t>(i)];
        basin.BX(i + 1) = static_cast<float>(300.0 + a * ux + c * uy);
        basin.BY(i + 1) = static_cast<float>(-40.0 + a * uy - c * ux);
    }
    basin.XSC = 300.0f;
    basin.YSC = -40.0f;
    basin.SCALE = 1.0f;
    return basin;
}

TEST(PrincipalAxis, OrientationOfTheLongAxisWithin135To315) {
    struct Case {
        double bearing;
        float expected;
    };
    for (const Case c : {Case{0, 180}, Case{180, 180}, Case{90, 270}, Case{30, 210}, Case{160, 160},
                         Case{300, 300}}) {
        EXPECT_NEAR(BNDORI(rotatedRectangle(c.bearing)), c.expected, 0.01f) << c.bearing;
    }
}

TEST(PrincipalAxis, DiagonalRectanglesWithEqualMomentsAboutBothAxes) {
    // Corners on whole numbers, counter-clockwise, symmetric under swapping
    // x and y: the moments about both axes are exactly equal, and the long
    // axis is a diagonal.
    struct Case {
        std::array<float, 4> x;
        std::array<float, 4> y;
        float expected;
    };
    const std::array cases = {
        Case{{-2, 4, 2, -4}, {-4, 2, 4, -2}, 225.0f},  // from south-west to north-east
        Case{{2, 4, -2, -4}, {-4, -2, 4, 2}, 135.0f},  // from north-west to south-east
    };
    for (const Case& c : cases) {
        BASIN basin;
        basin.NBND = 4;
        for (int i = 0; i < 4; ++i) {
            basin.BX(i + 1) = c.x[static_cast<std::size_t>(i)];
            basin.BY(i + 1) = c.y[static_cast<std::size_t>(i)];
        }
        basin.SCALE = 1.0f;
        EXPECT_NEAR(BNDORI(basin), c.expected, 0.01f);
    }
}

}  // namespace
}  // namespace kavri
