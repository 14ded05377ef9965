/*
 * Computes three measures of a polygon about the origin, each on its first request, and answers
 * later requests from the stored value. A stored value is returned without a look at the
 * arguments, so another polygon passed to the same object would get the first one's results.
 * ELLBAS uses the extent and the clearance to settle an ellipse without walking the edges.
 */
#include "storm/geometry/polygon_memo.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "storm/geometry/subang.h"

namespace kavri {

float PolygonMemo::winding(std::span<const float> X, std::span<const float> Y, int n) {
    if (!winding_) {
        // One direction per vertex, shared by the two edges that meet there.
        const auto count = static_cast<std::size_t>(n);
        float sum = 0.0f;
        // The closing edge n -> 1 comes first, and the float sum depends on that order. n must be
        // at least 1, or count - 1 wraps round.
        float previous = directionOf(X[count - 1], Y[count - 1]);
        for (std::size_t i = 0; i < count; ++i) {
            const float current = directionOf(X[i], Y[i]);
            sum += angleBetween(previous, current);
            previous = current;
        }
        winding_ = sum;
    }
    return *winding_;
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

double PolygonMemo::clearance(std::span<const float> X, std::span<const float> Y, int n) {
    if (clearance_) return *clearance_;
    const auto count = static_cast<std::size_t>(n);
    double nearest = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = i + 1 < count ? i + 1 : 0;
        const double x1 = X[i];
        const double y1 = Y[i];
        const double dx = X[j] - x1;
        const double dy = Y[j] - y1;
        // The point of the edge nearest the origin.
        const double length2 = dx * dx + dy * dy;
        // t places the foot of the perpendicular from the origin, held to the edge: from (3, -1)
        // to (3, 3), t = 4 / 16 = 0.25 and the foot is (3, 0). Two equal points take t = 0 instead
        // of dividing by zero.
        const double t = length2 > 0.0 ? std::clamp(-(x1 * dx + y1 * dy) / length2, 0.0, 1.0) : 0.0;
        double d = std::hypot(x1 + t * dx, y1 + t * dy);
        // SEGELL takes slopes of 1000 and more as x = x1.
        if (std::fabs(dx) <= 0.002 * std::fabs(dy)) d -= std::fabs(dx);
        // std::min would keep the old value and hide a NaN. With -1 the caller's test for a large
        // clearance fails, so ELLBAS walks the edges.
        if (std::isnan(d)) {
            nearest = -1.0;
            break;
        }
        nearest = std::min(nearest, d);
    }
    clearance_ = nearest;
    return nearest;
}

}  // namespace kavri
