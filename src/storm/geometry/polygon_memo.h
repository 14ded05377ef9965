// What the area of an ellipse inside a polygon needs of the polygon alone,
// made on first use and kept for the next ellipse on the same polygon.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "storm/geometry/edge_reach.h"

namespace kavri {

class PolygonMemo {
  public:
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

    // How near the origin the edges come as SEGELL may see them: the least
    // nearest reach. -1 when a point is not a number.
    double clearance(std::span<const float> X, std::span<const float> Y, int n);

  private:
    std::optional<float> winding_;
    std::optional<Extent> extent_;
    std::optional<double> clearance_;
    std::optional<std::vector<EdgeReach>> reaches_;
};

}  // namespace kavri
