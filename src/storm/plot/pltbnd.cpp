/*
 * Fits the scale first, because PLTLIN places every edge by it.
 */
#include "storm/geometry/point_count.h"
#include "storm/plot/plot.h"

namespace kavri {

void PLTBND(PlotState& plot, std::span<const float> X, std::span<const float> Y, int16_t N) {
    const int n = pointCount(N, X.size(), Y.size());
    PLTSCL(plot, X, Y, static_cast<int16_t>(n));
    plot.PLTCHR = '*';
    for (int i = 0; i < n; ++i) {
        // With 4 points, the edge from index 3 returns to 0.
        const int next = (i + 1) % n;
        PLTLIN(plot, X[i], Y[i], X[next], Y[next]);
    }
}

}  // namespace kavri
