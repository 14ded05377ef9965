// The 6-hour period that receives each increment of the storm, recovered
// from the basin's hyetograph: the period whose total is the increment.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

namespace kavri::grid {

inline constexpr std::size_t kPeriods = 12;

// sequence[k] = the period (1..12, in time order) of the (k+1)-th increment;
// `increments` are the basin's twelve 6-hour increments in the order of its
// curve (largest first), `perPeriod` the intervals of a period. Throws
// std::invalid_argument when the hyetograph does not hold twelve periods.
std::array<int16_t, kPeriods> periodSequence(std::span<const float> hyetograph,
                                             std::size_t perPeriod,
                                             std::span<const double> increments);

}  // namespace kavri::grid
