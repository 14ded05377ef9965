#include "storm/geometry/edge_bands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace kavri {

EdgeBands edgeBands(std::span<const float> X, std::span<const float> Y, int n, double aspect) {
    const auto count = static_cast<std::size_t>(n);
    EdgeBands bands;
    bands.aspect = aspect;
    bands.edges.resize(count);
    bands.lowest = std::numeric_limits<double>::infinity();
    bands.highest = -std::numeric_limits<double>::infinity();
    const double inverse = 1.0 / aspect;
    const auto level = [inverse](double x, double y) {
        const double u = x * inverse;
        return u * u + y * y;
    };
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = i + 1 < count ? i + 1 : 0;
        const double x1 = X[i];
        const double y1 = Y[i];
        const double x2 = X[j];
        const double y2 = Y[j];
        EdgeBand& edge = bands.edges[i];
        edge.term = (x2 + x1) * (y2 - y1);
        if (!(std::isfinite(x1) && std::isfinite(y1) && std::isfinite(x2) && std::isfinite(y2))) {
            edge.low = edge.high = std::numeric_limits<double>::quiet_NaN();
            bands.finite = false;
            continue;
        }
        // SEGELL's slope and its reading of a steep edge.
        const double slope = x1 == x2 ? 1000.0 : (y2 - y1) / (x2 - x1);
        const double xEnd = std::fabs(slope) < 1000.0 ? x2 : x1;
        const double u = x1 * inverse;
        const double du = xEnd * inverse - u;
        const double dv = y2 - y1;
        const double length2 = du * du + dv * dv;
        const double t = length2 > 0.0 ? std::clamp(-(u * du + y1 * dv) / length2, 0.0, 1.0) : 0.0;
        const double nu = u + t * du;
        const double nv = y1 + t * dv;
        edge.low = nu * nu + nv * nv;
        edge.high = std::max({level(x1, y1), level(x2, y2), level(xEnd, y2)});
        bands.lowest = std::min(bands.lowest, edge.low);
        bands.highest = std::max(bands.highest, edge.high);
    }
    return bands;
}

}  // namespace kavri
