// The criterion of the storm placement: the depth of the peak periods.
#pragma once

#include <cstdint>
#include <span>

namespace kavri {

// PEAKSM: PEAK SuM.
// A(1) + ... + A(N), in single precision; N is limited to 0..size of A.
float PEAKSM(std::span<const float> A, int16_t N);

}  // namespace kavri
