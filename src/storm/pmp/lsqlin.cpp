/*
 * Fits a straight line by gathering four sums in one pass, then solving for the slope B before the
 * intercept A, which depends on it.
 */
#include "storm/pmp/lsqlin.h"

#include "storm/pmp/table_point.h"

namespace kavri {

void LSQLIN(std::span<const float> X, std::span<const float> Y, int16_t N, float& A, float& B) {
    float sx = 0.0f;
    float sy = 0.0f;
    float sxx = 0.0f;
    float sxy = 0.0f;
    for (int i = 1; i <= N; ++i) {
        const float x = tablePoint(X, i);
        const float y = tablePoint(Y, i);
        sx += x;
        sy += y;
        sxx += x * x;
        sxy += x * y;
    }
    const float n = static_cast<float>(N);
    // Points (1, 3) and (2, 5) give B = (13 - 12) / (5 - 4.5) = 2 and then A = 1.
    B = (sxy - sx * sy / n) / (sxx - sx * sx / n);
    A = (sy - B * sx) / n;
}

}  // namespace kavri
