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
    bands.runs.reserve(count / EdgeBands::kRun + 1);
    double lowest = std::numeric_limits<double>::infinity();
    double highest = -std::numeric_limits<double>::infinity();
    if (count == 0) {
        bands.lowest = lowest;
        bands.highest = highest;
        return bands;
    }
    // A sum of two doubles made from REALs is finite when both are.
    const auto finite = [](double x, double y) { return std::isfinite(x + y); };
    bool allFinite = true;
    for (std::size_t i = 0; i < count; ++i) allFinite &= finite(X[i], Y[i]);
    bands.finite = allFinite;
    if (allFinite) {
        double largest = 0.0;
        for (std::size_t i = 0; i < count; ++i) {
            largest = std::max({largest, std::fabs(static_cast<double>(X[i])),
                                std::fabs(static_cast<double>(Y[i]))});
        }
        const double bound = 4.0 * largest * largest * (3.0 * static_cast<double>(count) + 3.0);
        bands.tame = bound < 0.5 * std::numeric_limits<float>::max();
    }
    const double inverse = 1.0 / aspect;
    double x1 = X[0];
    double y1 = Y[0];
    double u1 = x1 * inverse;
    double level1 = u1 * u1 + y1 * y1;
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t j = i + 1 < count ? i + 1 : 0;
        const double x2 = X[j];
        const double y2 = Y[j];
        const double u2 = x2 * inverse;
        const double level2 = u2 * u2 + y2 * y2;
        EdgeBand& edge = bands.edges[i];
        const double dy = y2 - y1;
        edge.term = (x2 + x1) * dy;
        if (!bands.finite && !(finite(x1, y1) && finite(x2, y2))) {
            edge.low = edge.high = std::numeric_limits<double>::quiet_NaN();
        } else {
            // SEGELL's slope and its reading of a steep edge, as x = x1.
            const double slope = x1 == x2 ? 1000.0 : dy / (x2 - x1);
            const bool steep = !(std::fabs(slope) < 1000.0);
            const double du = steep ? 0.0 : u2 - u1;
            const double levelEnd = steep ? u1 * u1 + y2 * y2 : level2;
            // The nearest point: an end, or the foot of the perpendicular.
            const double along = -(u1 * du + y1 * dy);
            const double length2 = du * du + dy * dy;
            double low = level1;
            if (along >= length2 && along > 0.0) {
                low = levelEnd;
            } else if (along > 0.0) {
                const double t = along / length2;
                const double nu = u1 + t * du;
                const double nv = y1 + t * dy;
                low = nu * nu + nv * nv;
            }
            edge.low = low;
            edge.high = std::max({level1, level2, levelEnd});
            lowest = std::min(lowest, low);
            highest = std::max(highest, edge.high);
        }
        x1 = x2;
        y1 = y2;
        u1 = u2;
        level1 = level2;
    }
    bands.lowest = lowest;
    bands.highest = highest;
    for (std::size_t first = 0; first < count; first += EdgeBands::kRun) {
        const std::size_t end = std::min(count, first + EdgeBands::kRun);
        EdgeBands::Run run{std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
        bool numbers = true;
        for (std::size_t i = first; i < end; ++i) {
            const EdgeBand& edge = bands.edges[i];
            run.low = std::min(run.low, edge.low);
            run.high = std::max(run.high, edge.high);
            // Only an edge with a coordinate that is not finite has no levels.
            if (!bands.finite) numbers = numbers && !std::isnan(edge.low);
        }
        if (!numbers) run.low = run.high = std::numeric_limits<double>::quiet_NaN();
        bands.runs.push_back(run);
    }
    return bands;
}

}  // namespace kavri
