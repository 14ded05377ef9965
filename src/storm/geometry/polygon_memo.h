// What the area of an ellipse inside a polygon needs of the polygon alone,
// made on first use and kept for the next ellipse on the same polygon.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "storm/geometry/edge_reach.h"

namespace kavri {

// The winding sum about the origin of one polygon in frames turned about
// the origin, kept for all of them: turning leaves the sum as it is, to
// rounding that could tell only for a polygon passing within rounding of
// the origin, and the sum is asked for only when the boundary never enters
// the ellipse about the origin, which such a polygon does.
using TurnedWinding = std::optional<float>;

class PolygonMemo {
  public:
    PolygonMemo() = default;
    // A memo whose winding sum is the one kept for all frames.
    explicit PolygonMemo(TurnedWinding& winding) : winding_(&winding) {}
    PolygonMemo(const PolygonMemo&) = delete;
    PolygonMemo& operator=(const PolygonMemo&) = delete;

    // The largest x^2 and y^2 of the points.
    struct Extent {
        double maxX2 = 0.0;
        double maxY2 = 0.0;
    };

    // The winding sum about the origin: SUBANG summed over the edges in
    // order, from the edge (point n -> point 1) on, with the same results.
    float winding(std::span<const float> X, std::span<const float> Y, int n);

    const Extent& extent(std::span<const float> X, std::span<const float> Y, int n);

    // The reach of each edge (edgeReaches).
    const std::vector<EdgeReach>& reaches(std::span<const float> X, std::span<const float> Y,
                                          int n);

    // The trapezoid terms of all edges summed in order from edge 1, each
    // sum rounded to REAL as the area's traversal rounds it.
    float termSum(std::span<const float> X, std::span<const float> Y, int n);

    // How near the origin the edges come as SEGELL may see them: the least
    // nearest reach. -1 when a point is not a number.
    double clearance(std::span<const float> X, std::span<const float> Y, int n);

  private:
    TurnedWinding ownWinding_;
    TurnedWinding* winding_ = &ownWinding_;
    std::optional<Extent> extent_;
    std::optional<double> clearance_;
    std::optional<std::vector<EdgeReach>> reaches_;
    std::optional<float> termSum_;
};

}  // namespace kavri
