/*
 * Adds up the second moments of a polygon edge by edge, each edge giving the exact integral under
 * its straight line.
 */
#include "storm/geometry/bndmom.h"

#include "storm/geometry/point_count.h"

namespace kavri {

void BNDMOM(std::span<const float> X, std::span<const float> Y, int16_t N, float& IXX, float& IYY,
            float& IXY) {
    const int n = pointCount(N, X.size(), Y.size());
    float sa = 0.0f;
    float sb = 0.0f;
    float sc = 0.0f;
    if (n >= 3) {
        // Edges N-1 to N, N to 1, 1 to 2, ..., N-2 to N-1.
        int from = n - 2;
        int to = n - 1;
        for (int k = 0; k < n; ++k) {
            const float x0 = X[from];
            const float y0 = Y[from];
            const float x1 = X[to];
            const float y1 = Y[to];
            const float dx = x1 - x0;
            sa += dx * (y1 + y0) * (y1 * y1 + y0 * y0);
            sb += dx * ((3.0f * y1 + y0) * x1 * x1 + (3.0f * y0 + y1) * x0 * x0 +
                        2.0f * x1 * x0 * (y1 + y0));
            sc += dx * ((3.0f * x1 + x0) * y1 * y1 + 2.0f * (x1 + x0) * y0 * y1 +
                        (3.0f * x0 + x1) * y0 * y0);
            from = to;
            to = k;
        }
    }
    // Counter-clockwise edges make the sums negative for positive moments, hence the minus signs.
    // The unit square from the origin has sa = -4, so IXX is 1/3; a clockwise outline would flip
    // all three signs.
    IXX = -sa / 12.0f;
    IYY = -sb / 12.0f;
    IXY = -sc / 24.0f;
}

}  // namespace kavri
