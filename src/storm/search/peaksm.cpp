/*
 * Adds up the first N depths, giving the single figure by which storm trials are compared.
 */
#include "storm/search/peaksm.h"

#include <algorithm>
#include <cstddef>

namespace kavri {

float PEAKSM(std::span<const float> A, int16_t N) {
    const std::size_t n = std::min(static_cast<std::size_t>(std::max<int16_t>(N, 0)), A.size());
    float sum = 0.0f;
    for (std::size_t i = 0; i < n; ++i) sum += A[i];
    return sum;
}

}  // namespace kavri
