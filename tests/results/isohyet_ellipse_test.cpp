// The isohyet ellipses the tools draw and write are the ones the storm
// geometry measured: taken into the storm-centred frame by BNDXFM, every
// point lies where the frame puts the ellipse, (A cos t, B sin t).
#include "results/isohyet_ellipse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "storm/geometry/bndxfm.h"

namespace kavri::results {
namespace {

constexpr Point kCentre{20.0, 30.0};

TEST(IsohyetEllipseTest, IsTheStormFramesEllipse) {
    const double a = 12.5;
    const double b = 5.0;
    const std::size_t n = 72;
    for (const double phi : {0.0, 30.0, 90.0, 135.0, 180.0, 200.0, 270.0, 315.0, 359.0}) {
        const std::vector<Point> ring = ellipsePolygon(kCentre, a, b, phi, n);
        ASSERT_EQ(ring.size(), n);
        std::vector<float> x, y;
        for (const Point& p : ring) {
            x.push_back(static_cast<float>(p.x));
            y.push_back(static_cast<float>(p.y));
        }
        std::vector<float> u(n), v(n);
        BNDXFM({.N = static_cast<int16_t>(n),
                .X = x,
                .Y = y,
                .PHI = static_cast<float>(phi),
                .XC = static_cast<float>(kCentre.x),
                .YC = static_cast<float>(kCentre.y),
                .SCL = 1.0f},
               u, v);
        for (std::size_t i = 0; i < n; ++i) {
            const double t = 2 * std::numbers::pi * static_cast<double>(i) / n;
            EXPECT_NEAR(u[i], a * std::cos(t), 2e-5 * a) << "phi " << phi << ", point " << i;
            EXPECT_NEAR(v[i], b * std::sin(t), 2e-5 * a) << "phi " << phi << ", point " << i;
        }
    }
}

TEST(IsohyetEllipseTest, HasItsAreaOrientationAndInside) {
    const double b = std::sqrt(300.0 / (2.5 * std::numbers::pi));
    const double a = 2.5 * b;
    for (const double phi : {135.0, 200.0, 270.0, 400.0, -45.0}) {
        const std::vector<Point> e = ellipsePolygon(kCentre, a, b, phi, 720);
        // Counter-clockwise, of the area of the 720-gon inscribed in the ellipse.
        double area = 0;
        for (std::size_t i = 0; i < e.size(); ++i) {
            const Point& p = e[i];
            const Point& q = e[(i + 1) % e.size()];
            area += (p.x * q.y - q.x * p.y) / 2;
        }
        const double inscribed =
            720 * std::sin(2 * std::numbers::pi / 720) / (2 * std::numbers::pi);
        EXPECT_NEAR(area, 300.0 * inscribed, 1e-6) << phi;
        // The first point ends the major axis, clockwise from north.
        const double bearing =
            std::atan2(e[0].x - kCentre.x, e[0].y - kCentre.y) * 180.0 / std::numbers::pi;
        const double off = std::fmod(bearing - phi + 720.0, 180.0);
        EXPECT_NEAR(std::min(off, 180.0 - off), 0.0, 1e-3) << phi;
        // Inside: just within the outline, not just beyond it.
        for (const Point& p : {e[0], e[100], e[333]}) {
            const Point in{kCentre.x + 0.99 * (p.x - kCentre.x),
                           kCentre.y + 0.99 * (p.y - kCentre.y)};
            const Point out{kCentre.x + 1.01 * (p.x - kCentre.x),
                            kCentre.y + 1.01 * (p.y - kCentre.y)};
            EXPECT_TRUE(insideEllipse(in, kCentre, a, b, phi)) << phi;
            EXPECT_FALSE(insideEllipse(out, kCentre, a, b, phi)) << phi;
        }
    }
    EXPECT_FALSE(insideEllipse(kCentre, kCentre, 0.0, 1.0, 0.0));
    // Any finite orientation of a file is an ellipse.
    EXPECT_EQ(ellipsePolygon(kCentre, a, b, 1e300, 4).size(), 4u);
}

}  // namespace
}  // namespace kavri::results
