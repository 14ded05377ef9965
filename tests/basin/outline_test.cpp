// The plane geometry of the cards: the reduction, the area it restores and
// the largest distance between two outlines, on shapes whose answers are
// known in closed form.
#include <cmath>
#include <numbers>

#include "basin/area_restoring.h"
#include "basin/outline_distance.h"
#include "basin/plane_ring.h"
#include "basin/visvalingam_whyatt.h"
#include "basin_fixture.h"

namespace kavri::test {
namespace {

PlaneRing circle(double r, std::size_t n, double cx = 0.0, double cy = 0.0) {
    PlaneRing ring;
    for (std::size_t k = 0; k < n; ++k) {
        const double t = 2.0 * std::numbers::pi * double(k) / double(n);
        ring.push_back({cx + r * std::cos(t), cy + r * std::sin(t)});
    }
    return ring;
}

TEST(Outline, ReductionKeepsPointsInOrderAndTheAreaIsRestored) {
    const PlaneRing ring = circle(10.0, 4000, 50.0, 60.0);
    const PlaneRing reduced = basin::reduceVisvalingamWhyatt(ring, 100);
    ASSERT_EQ(reduced.size(), 100u);
    // A subset of the input in its order.
    std::size_t at = 0;
    for (const PlanePoint& p : reduced) {
        while (at < ring.size() && (ring[at].x != p.x || ring[at].y != p.y)) {
            ++at;
        }
        ASSERT_LT(at, ring.size());
    }
    // An inscribed 100-gon of a circle loses 1 - sin(2 pi/100) 100 / (2 pi) of it.
    const double exact = std::numbers::pi * 100.0;
    EXPECT_LT(basin::signedArea(reduced), exact * 0.9994);
    const PlaneRing restored = basin::withArea(reduced, exact);
    EXPECT_NEAR(basin::signedArea(restored), exact, exact * 1e-12);
    // Scaled about the reduced ring's centroid, which stays.
    const PlanePoint c = basin::centroid(restored), before = basin::centroid(reduced);
    EXPECT_NEAR(c.x, before.x, 1e-9);
    EXPECT_NEAR(c.y, before.y, 1e-9);
}

TEST(Outline, ReductionDropsTheLeastTriangleFirst) {
    // A square with a slight dent and a point on an edge: both go first.
    const PlaneRing ring = {{0, 0}, {5, 0}, {10, 0}, {10, 10}, {5, 9.9}, {0, 10}};
    const PlaneRing reduced = basin::reduceVisvalingamWhyatt(ring, 4);
    EXPECT_EQ(reduced.size(), 4u);
    EXPECT_DOUBLE_EQ(basin::signedArea(reduced), 100.0);
    EXPECT_EQ(basin::reduceVisvalingamWhyatt(ring, 10).size(), ring.size());
}

TEST(Outline, OrientationAreaAndRepeats) {
    const PlaneRing clockwise = {{0, 0}, {0, 2}, {3, 2}, {3, 0}, {0, 0}};
    const PlaneRing ring = basin::withoutRepeats(clockwise);
    EXPECT_EQ(ring.size(), 4u);
    EXPECT_DOUBLE_EQ(basin::signedArea(ring), -6.0);
    EXPECT_DOUBLE_EQ(basin::signedArea(basin::counterClockwise(ring)), 6.0);
    const PlanePoint c = basin::centroid(ring);
    EXPECT_DOUBLE_EQ(c.x, 1.5);
    EXPECT_DOUBLE_EQ(c.y, 1.0);
}

TEST(Outline, LargestDistanceBetweenOutlines) {
    struct Case {
        const char* what;
        PlaneRing a, b;
        double distance;
    };
    const PlaneRing square = {{0, 0}, {4, 0}, {4, 4}, {0, 4}};
    const Case cases[] = {
        {"concentric circles", circle(10.0, 2000), circle(10.5, 3000), 0.5},
        {"a square and itself shifted", square, {{0.3, 0}, {4.3, 0}, {4.3, 4}, {0.3, 4}}, 0.3},
        // The far corner of the square is 2 - sqrt 2 from the circle inside it.
        {"a square and its inscribed circle", square, circle(2.0, 4000, 2.0, 2.0),
         2.0 * std::sqrt(2.0) - 2.0},
        {"a square and a tooth far from it",
         square,
         {{0, 0}, {4, 0}, {4, 4}, {2, 9}, {0, 4}},
         std::hypot(0.0, 5.0)},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(basin::outlineDistance(c.a, c.b), c.distance, 1e-3) << c.what;
        EXPECT_NEAR(basin::outlineDistance(c.b, c.a), c.distance, 1e-3) << c.what;
    }
}

}  // namespace
}  // namespace kavri::test
