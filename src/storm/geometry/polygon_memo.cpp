#include "storm/geometry/polygon_memo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "storm/geometry/real_value.h"
#include "storm/geometry/subang.h"

namespace kavri {

float PolygonMemo::winding(std::span<const float> X, std::span<const float> Y, int n) {
    if (!*winding_) {
        // One direction per vertex, shared by the two edges that meet there.
        const auto count = static_cast<std::size_t>(n);
        float sum = 0.0f;
        float previous = directionOf(X[count - 1], Y[count - 1]);
        for (std::size_t i = 0; i < count; ++i) {
            const float current = directionOf(X[i], Y[i]);
            sum += angleBetween(previous, current);
            previous = current;
        }
        *winding_ = sum;
    }
    return **winding_;
}

const PolygonMemo::Extent& PolygonMemo::extent(std::span<const float> X, std::span<const float> Y,
                                               int n) {
    if (!extent_) {
        Extent e;
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
            const double x = X[i];
            const double y = Y[i];
            e.maxX2 = std::max(e.maxX2, x * x);
            e.maxY2 = std::max(e.maxY2, y * y);
        }
        extent_ = e;
    }
    return *extent_;
}

const std::vector<EdgeReach>& PolygonMemo::reaches(std::span<const float> X,
                                                   std::span<const float> Y, int n) {
    if (!reaches_) reaches_ = edgeReaches(X, Y, n);
    return *reaches_;
}

float PolygonMemo::termSum(std::span<const float> X, std::span<const float> Y, int n) {
    if (!termSum_) {
        float sum = 0.0f;
        for (const EdgeReach& edge : reaches(X, Y, n)) sum = toReal(sum + edge.term);
        termSum_ = sum;
    }
    return *termSum_;
}

double PolygonMemo::clearance(std::span<const float> X, std::span<const float> Y, int n) {
    if (clearance_) return *clearance_;
    double nearest = std::numeric_limits<double>::infinity();
    for (const EdgeReach& edge : reaches(X, Y, n)) {
        if (std::isnan(edge.nearest)) {
            nearest = -1.0;
            break;
        }
        nearest = std::min(nearest, edge.nearest);
    }
    clearance_ = nearest;
    return nearest;
}

}  // namespace kavri
