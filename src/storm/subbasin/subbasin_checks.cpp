/*
 * Tests subbasin outlines against the basin boundary in the coordinates in which both are stored,
 * before any turning into the storm frame. markSubbasinsOutside converts the tolerance to those
 * units and tries vertices and edge midpoints until one fails.
 */
#include "storm/subbasin/subbasin_checks.h"

#include <algorithm>
#include <cmath>

namespace kavri {

namespace {

constexpr double kOutlineTolerance = 0.001;  // of the basin's size

double distanceToSegment(double x, double y, double x0, double y0, double x1, double y1) {
    const double dx = x1 - x0;
    const double dy = y1 - y0;
    const double length2 = dx * dx + dy * dy;
    // Position of the nearest point along the segment, 0 at its start and 1 at its end once
    // clamped. A segment of no length takes t = 0, which gives the distance to that point.
    double t = length2 > 0.0 ? ((x - x0) * dx + (y - y0) * dy) / length2 : 0.0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(x - (x0 + t * dx), y - (y0 + t * dy));
}

}  // namespace

bool outsidePolygon(double x, double y, std::span<const float> X, std::span<const float> Y, int n,
                    double tolerance) {
    n = std::min({n, static_cast<int>(X.size()), static_cast<int>(Y.size())});
    if (n < 3) return true;
    bool inside = false;
    double nearest = INFINITY;
    // j trails i and starts at the last point, so the closing edge is tested as well.
    for (int i = 0, j = n - 1; i < n; j = i++) {
        const double xi = X[static_cast<std::size_t>(i)];
        const double yi = Y[static_cast<std::size_t>(i)];
        const double xj = X[static_cast<std::size_t>(j)];
        const double yj = Y[static_cast<std::size_t>(j)];
        // Each edge crossed to the right of the point flips the state. The two strict comparisons
        // count a vertex at height y once and rule out yi == yj, so the division is never by zero.
        if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        nearest = std::min(nearest, distanceToSegment(x, y, xj, yj, xi, yi));
    }
    return !inside && nearest > tolerance;
}

void markSubbasinsOutside(const BASIN& basin, std::vector<SubbasinResults>& subbasins) {
    const int n = std::clamp<int>(basin.NBND, 0, BASIN::MAXBND);
    if (n < 3 || !(basin.BAREA > 0.0f) || !(basin.SCALE > 0.0f)) return;  // no boundary
    // The square root of the area is a length, and SCALE brings it to boundary units: BAREA = 400
    // and SCALE = 2 give 0.001 * 20 / 2 = 0.01.
    const double tolerance = kOutlineTolerance * std::sqrt(double{basin.BAREA}) / basin.SCALE;
    for (SubbasinResults& sub : subbasins) {
        const int m = std::clamp<int>(sub.NBND, 0, BASIN::MAXBND);
        for (int k = 1; k <= m && !sub.outside; ++k) {
            // Wraps from the last point to the first: k = m gives 1.
            const int kn = k % m + 1;
            const double x0 = sub.SX(k);
            const double y0 = sub.SY(k);
            const double xm = 0.5 * (x0 + sub.SX(kn));
            const double ym = 0.5 * (y0 + sub.SY(kn));
            sub.outside =
                outsidePolygon(x0, y0, basin.BX.values(), basin.BY.values(), n, tolerance) ||
                outsidePolygon(xm, ym, basin.BX.values(), basin.BY.values(), n, tolerance);
        }
    }
}

}  // namespace kavri
