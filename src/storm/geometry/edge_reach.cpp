#include "storm/geometry/edge_reach.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace kavri {

std::vector<EdgeReach> edgeReaches(std::span<const float> X, std::span<const float> Y, int n) {
    // Slightly more than a thousandth, for the rounding of SEGELL's slope.
    constexpr double kVerticalSlack = 0.0011;
    const auto count = static_cast<std::size_t>(n);
    std::vector<EdgeReach> edges(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = i + 1 < count ? i + 1 : 0;
        const double x1 = X[i];
        const double y1 = Y[i];
        const double x2 = X[j];
        const double y2 = Y[j];
        const double dx = x2 - x1;
        const double dy = y2 - y1;
        // The point of the edge nearest the origin.
        const double length2 = dx * dx + dy * dy;
        const double t = length2 > 0.0 ? std::clamp(-(x1 * dx + y1 * dy) / length2, 0.0, 1.0) : 0.0;
        const double nx = x1 + t * dx;
        const double ny = y1 + t * dy;
        edges[i] = {(x2 + x1) * (y2 - y1),
                    std::sqrt(nx * nx + ny * ny) - kVerticalSlack * std::sqrt(length2)};
    }
    return edges;
}

}  // namespace kavri
