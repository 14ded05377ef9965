#include "storm/geometry/polygon_area.h"

#include <cmath>

#include "storm/geometry/real_value.h"

namespace kavri {

PolygonArea polygonArea(std::span<const float> x, std::span<const float> y, int n) {
    double p1 = 0.0;
    double p2 = 0.0;
    double p3 = 0.0;
    double magnitude = 0.0;  // the sum of the absolute terms of p1
    // Edges 1-2, 2-3, ..., and finally n back to 1.
    for (int k = 1; k <= n; ++k) {
        const int to = k % n;
        const double x0 = x[k - 1];
        const double y0 = y[k - 1];
        const double x1 = x[to];
        const double y1 = y[to];
        const double dx = x1 - x0;
        p1 += dx * (y1 + y0);
        p2 += dx * (y1 * y1 + y1 * y0 + y0 * y0);
        p3 += dx * ((2.0 * x0 + x1) * y0 + (2.0 * x1 + x0) * y1);
        magnitude += std::fabs(dx) * (std::fabs(y1) + std::fabs(y0));
    }
    PolygonArea result;
    result.area = -p1 / 2.0;
    // An area within a millionth of the size of its terms is what the
    // rounding of REAL coordinates on a line leaves: none (this also refuses
    // infinite and undefined sums).
    result.enclosesArea = std::fabs(p1) > 1.0e-6 * magnitude;
    if (result.enclosesArea) {
        result.xcen = toReal(-p3 / (6.0 * result.area));
        result.ycen = toReal(-p2 / (6.0 * result.area));
    }
    return result;
}

}  // namespace kavri
