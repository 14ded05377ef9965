/*
 * Measures each edge of a polygon in the frame where x is divided by the aspect, so that an
 * ellipse there is a circle and its B squared can be compared with stored levels. One pass round
 * the edges folds their levels into runs and the runs into whole-polygon limits. When a coordinate
 * is not finite, a second pass marks the edges it touches and rebuilds the runs from them.
 */
#include "storm/geometry/edge_bands.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

namespace kavri {

namespace {

// The least low and greatest high of the runs' edges.
EdgeBands::Run runOf(const std::vector<EdgeBand>& edges, std::size_t first, std::size_t end) {
    EdgeBands::Run run{std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity()};
    for (std::size_t i = first; i < end; ++i) {
        // std::min and std::max keep their first argument when the second is not a number, so
        // without this return the mark would be lost and the run could be passed over.
        if (std::isnan(edges[i].low)) return {edges[i].low, edges[i].low};
        run.low = std::min(run.low, edges[i].low);
        run.high = std::max(run.high, edges[i].high);
    }
    return run;
}

}  // namespace

EdgeBands edgeBands(std::span<const float> X, std::span<const float> Y, int n, double aspect) {
    const auto count = static_cast<std::size_t>(n);
    EdgeBands bands;
    bands.aspect = aspect;
    bands.edges.resize(count);
    // Rounded up to take a short last run: 17 edges give (17 + 7) / 8 = 3 runs.
    bands.runs.resize((count + EdgeBands::kRun - 1) / EdgeBands::kRun);
    bands.lowest = std::numeric_limits<double>::infinity();
    bands.highest = -std::numeric_limits<double>::infinity();
    if (count == 0) return bands;
    // A sum of two doubles made from REALs is finite when both are.
    const auto finite = [](double x, double y) { return std::isfinite(x + y); };
    const double inverse = 1.0 / aspect;
    double x1 = X[0];
    double y1 = Y[0];
    double u1 = x1 * inverse;
    double level1 = u1 * u1 + y1 * y1;
    bool allFinite = finite(x1, y1);
    double largest = std::max(std::fabs(x1), std::fabs(y1));
    for (std::size_t first = 0, r = 0; first < count; first += EdgeBands::kRun, ++r) {
        const std::size_t end = std::min(count, first + EdgeBands::kRun);
        EdgeBands::Run run{std::numeric_limits<double>::infinity(),
                           -std::numeric_limits<double>::infinity()};
        for (std::size_t i = first; i < end; ++i) {
            const std::size_t j = i + 1 < count ? i + 1 : 0;
            const double x2 = X[j];
            const double y2 = Y[j];
            allFinite &= finite(x2, y2);
            largest = std::max(largest, std::max(std::fabs(x2), std::fabs(y2)));
            const double u2 = x2 * inverse;
            const double level2 = u2 * u2 + y2 * y2;
            EdgeBand& edge = bands.edges[i];
            const double dy = y2 - y1;
            edge.term = (x2 + x1) * dy;
            // SEGELL's slope and its reading of a steep edge, as x = x1.
            const double slope = x1 == x2 ? 1000.0 : dy / (x2 - x1);
            // Negated so that a slope that is not a number also counts as steep.
            const bool steep = !(std::fabs(slope) < 1000.0);
            const double du = steep ? 0.0 : u2 - u1;
            const double levelEnd = steep ? u1 * u1 + y2 * y2 : level2;
            // The nearest point: an end, or the foot of the perpendicular.
            const double along = -(u1 * du + y1 * dy);
            const double length2 = du * du + dy * dy;
            double low = level1;
            // The foot lies at t = along / length2. From (-1, 1) to (3, 1), along is 4 and length2
            // 16, so t = 0.25, the foot is (0, 1) and low is 1. An edge of no length has along 0
            // and keeps level1, so nothing is divided by zero.
            if (along >= length2 && along > 0.0) {
                low = levelEnd;
            } else if (along > 0.0) {
                const double t = along / length2;
                const double nu = u1 + t * du;
                const double nv = y1 + t * dy;
                low = nu * nu + nv * nv;
            }
            edge.low = low;
            // The level is convex along a line, so its greatest value is at an end; a steep edge
            // counts both its true end and the end at x1.
            edge.high = std::max(std::max(level1, level2), levelEnd);
            run.low = std::min(run.low, low);
            run.high = std::max(run.high, edge.high);
            x1 = x2;
            y1 = y2;
            u1 = u2;
            level1 = level2;
        }
        bands.runs[r] = run;
        bands.lowest = std::min(bands.lowest, run.low);
        bands.highest = std::max(bands.highest, run.high);
    }
    bands.finite = allFinite;
    bands.tame = allFinite && 4.0 * largest * largest * (3.0 * static_cast<double>(count) + 3.0) <
                                  0.5 * std::numeric_limits<float>::max();
    // lowest and highest are not made again: BandScreen reads them only when finite is set.
    if (!allFinite) {
        // The edges with an end that is not finite, and their runs, get no
        // levels.
        for (std::size_t i = 0; i < count; ++i) {
            const std::size_t j = i + 1 < count ? i + 1 : 0;
            if (!(finite(X[i], Y[i]) && finite(X[j], Y[j]))) {
                bands.edges[i].low = bands.edges[i].high = std::numeric_limits<double>::quiet_NaN();
            }
        }
        for (std::size_t first = 0, r = 0; first < count; first += EdgeBands::kRun, ++r) {
            bands.runs[r] = runOf(bands.edges, first, std::min(count, first + EdgeBands::kRun));
        }
    }
    return bands;
}

}  // namespace kavri
