// Outlines that share boundaries: the arcs between junction points, a
// neighbour's vertex along an edge, the reduction that keeps neighbours on
// the same points and the areas it restores.
#include <cmath>
#include <numbers>
#include <set>

#include "basin/shared_arcs.h"
#include "basin/shared_simplification.h"
#include "basin_fixture.h"

namespace kavri::test {
namespace {

using basin::ringOf;
using basin::signedArea;

TEST(SharedOutlines, ANeighboursVertexAlongAnEdgeBecomesAJunction) {
    // The west half meets two squares on the east, whose common corner
    // (1, 1) lies along its east edge; the north-east one's corner is off
    // by less than the tolerance.
    const PlaneRing west = {{0, 0}, {1, 0}, {1, 2}, {0, 2}};
    const PlaneRing southEast = {{1, 0}, {2, 0}, {2, 1}, {1, 1}};
    const PlaneRing northEast = {{1, 1 + 1e-12}, {2, 1}, {2, 2}, {1, 2}};
    const basin::SharedOutlines shared = basin::sharedOutlines({west, southEast, northEast}, 1e-9);
    ASSERT_EQ(shared.rings.size(), 3u);
    EXPECT_EQ(shared.gaps, 0u);
    EXPECT_DOUBLE_EQ(signedArea(ringOf(shared.arcs, shared.outline)), 4.0);
    EXPECT_EQ(ringOf(shared.arcs, shared.outline).size(), 7u);  // the corners and 3 junctions
    EXPECT_EQ(ringOf(shared.arcs, shared.rings[0]).size(), 5u);
    for (std::size_t r = 0; r < 3; ++r) {
        EXPECT_DOUBLE_EQ(signedArea(ringOf(shared.arcs, shared.rings[r])), r == 0 ? 2.0 : 1.0);
    }
    // Each arc between two subbasins is used by both, in opposite directions.
    std::multiset<std::pair<std::size_t, bool>> uses;
    for (const auto& ring : shared.rings) {
        for (const basin::ArcUse& u : ring) uses.insert({u.arc, u.forward});
    }
    for (std::size_t a = 0; a < shared.arcs.size(); ++a) {
        EXPECT_LE(uses.count({a, true}), 1u);
        EXPECT_LE(uses.count({a, false}), 1u);
    }
}

TEST(SharedOutlines, ReducedTogetherNeighboursKeepTheirPointsAndAreas) {
    // Two halves of a disc of radius 10, cut by a wavy line of 800 points.
    PlaneRing cut;
    for (int k = 0; k <= 800; ++k) {
        const double y = -10.0 + 20.0 * k / 800.0;
        cut.push_back({0.4 * std::sin(y * 3.0), y});
    }
    auto half = [&](bool east) {
        PlaneRing ring = cut;  // south to north
        for (int k = 1; k < 400; ++k) {
            const double t = std::numbers::pi / 2 + std::numbers::pi * k / 400.0;
            ring.push_back({(east ? -1 : 1) * 10.0 * std::cos(t), -10.0 * std::sin(t) * -1.0});
        }
        if (east) std::reverse(ring.begin(), ring.end());
        return ring;
    };
    const basin::SharedOutlines shared = basin::sharedOutlines({half(false), half(true)}, 1e-9);
    std::vector<double> areas;
    for (const auto& ring : shared.rings) areas.push_back(signedArea(ringOf(shared.arcs, ring)));
    ASSERT_GT(areas[0], 100.0);
    ASSERT_GT(areas[1], 100.0);
    std::vector<std::vector<basin::ArcUse>> rings = shared.rings;
    rings.push_back(shared.outline);
    const auto reduced = basin::reduceSharedArcs(shared.arcs, rings, {60, 80, 70});
    const auto restored = basin::withAreas(reduced, shared.rings, areas);
    const std::size_t most[] = {60, 80, 70};
    for (std::size_t r = 0; r < rings.size(); ++r) {
        EXPECT_LE(ringOf(restored, rings[r]).size(), most[r]) << r;
        EXPECT_GE(ringOf(restored, rings[r]).size(), 3u) << r;
    }
    for (std::size_t r = 0; r < areas.size(); ++r) {
        EXPECT_NEAR(signedArea(ringOf(restored, shared.rings[r])), areas[r], 1e-9 * areas[r]);
    }
    // The junctions stay where they were.
    for (std::size_t a = 0; a < shared.arcs.size(); ++a) {
        EXPECT_EQ(restored[a].front().x, shared.arcs[a].front().x);
        EXPECT_EQ(restored[a].back().y, shared.arcs[a].back().y);
    }
    // The union's area is the sum, so nothing between the halves.
    EXPECT_NEAR(signedArea(ringOf(restored, shared.outline)), areas[0] + areas[1],
                1e-9 * (areas[0] + areas[1]));
}

}  // namespace
}  // namespace kavri::test
