#include "storm/geometry/edge_bands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace kavri {

namespace {

// A point with its scaled level.
struct Point {
    double x;
    double y;
    double u;  // x / aspect
    double level;
    bool finite;
};

}  // namespace

EdgeBands edgeBands(std::span<const float> X, std::span<const float> Y, int n, double aspect) {
    const auto count = static_cast<std::size_t>(n);
    EdgeBands bands;
    bands.aspect = aspect;
    bands.edges.resize(count);
    bands.lowest = std::numeric_limits<double>::infinity();
    bands.highest = -std::numeric_limits<double>::infinity();
    if (count == 0) return bands;
    const double inverse = 1.0 / aspect;
    const auto point = [&](std::size_t i) {
        const double x = X[i];
        const double y = Y[i];
        const double u = x * inverse;
        // A sum of two doubles made from REALs is finite when both are.
        return Point{x, y, u, u * u + y * y, std::isfinite(x + y)};
    };
    const Point first = point(0);
    Point p = first;
    for (std::size_t i = 0; i < count; ++i) {
        const Point q = i + 1 < count ? point(i + 1) : first;
        EdgeBand& edge = bands.edges[i];
        const double dy = q.y - p.y;
        edge.term = (q.x + p.x) * dy;
        if (!(p.finite && q.finite)) {
            edge.low = edge.high = std::numeric_limits<double>::quiet_NaN();
            bands.finite = false;
            p = q;
            continue;
        }
        // SEGELL's slope and its reading of a steep edge, as x = p.x.
        const double slope = p.x == q.x ? 1000.0 : dy / (q.x - p.x);
        const bool steep = !(std::fabs(slope) < 1000.0);
        const double du = steep ? 0.0 : q.u - p.u;
        const double length2 = du * du + dy * dy;
        const double t = length2 > 0.0 ? std::clamp(-(p.u * du + p.y * dy) / length2, 0.0, 1.0) : 0.0;
        const double nu = p.u + t * du;
        const double nv = p.y + t * dy;
        edge.low = nu * nu + nv * nv;
        edge.high = std::max(p.level, steep ? std::max(q.level, p.u * p.u + q.y * q.y) : q.level);
        bands.lowest = std::min(bands.lowest, edge.low);
        bands.highest = std::max(bands.highest, edge.high);
        p = q;
    }
    return bands;
}

}  // namespace kavri
