/*
 * Finds the period each ranked increment was placed in by giving the increments, one after
 * another, the closest period total still free.
 */
#include "grid/period_sequence.h"

#include <cmath>
#include <limits>
#include <stdexcept>

namespace kavri::grid {

std::array<int16_t, kPeriods> periodSequence(std::span<const float> hyetograph,
                                             std::size_t perPeriod,
                                             std::span<const double> increments) {
    if (perPeriod == 0 || hyetograph.size() != perPeriod * kPeriods ||
        increments.size() != kPeriods) {
        throw std::invalid_argument("the hyetograph does not hold twelve 6-hour periods");
    }
    std::array<double, kPeriods> totals{};
    for (std::size_t p = 0; p < kPeriods; ++p) {
        for (std::size_t j = 0; j < perPeriod; ++j) totals[p] += hyetograph[p * perPeriod + j];
    }
    // A period is given out once, so the result is a permutation of 1..12 even when increments are
    // equal.
    std::array<bool, kPeriods> taken{};
    std::array<int16_t, kPeriods> sequence{};
    for (std::size_t k = 0; k < kPeriods; ++k) {
        std::size_t best = kPeriods;
        double bestGap = std::numeric_limits<double>::infinity();
        for (std::size_t p = 0; p < kPeriods; ++p) {
            const double gap = std::fabs(totals[p] - increments[k]);
            // Equal gaps keep the earlier period, and a NaN gap never passes. In a case of three,
            // totals of 1, 5, 3 and increments of 5, 3, 1 give the sequence 2, 3, 1.
            if (!taken[p] && gap < bestGap) {
                best = p;
                bestGap = gap;
            }
        }
        if (best == kPeriods) throw std::invalid_argument("the hyetograph is not a number");
        taken[best] = true;
        sequence[k] = static_cast<int16_t>(best + 1);
    }
    return sequence;
}

}  // namespace kavri::grid
