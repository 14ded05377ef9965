/*
 * Gathers the sums in one pass, reading through tablePoint so that an N beyond either table
 * throws, and leaves the formula to lineFromSums.
 */
#include "storm/pmp/lsqlin.h"

#include "storm/pmp/table_point.h"

namespace kavri {

void LSQLIN(std::span<const float> X, std::span<const float> Y, int16_t N, float& A, float& B) {
    LineSums sums{.n = static_cast<float>(N)};
    for (int i = 1; i <= N; ++i) {
        const float x = tablePoint(X, i);
        const float y = tablePoint(Y, i);
        sums.sx += x;
        sums.sy += y;
        sums.sxx += x * x;
        sums.sxy += x * y;
    }
    lineFromSums(sums, A, B);
}

}  // namespace kavri
