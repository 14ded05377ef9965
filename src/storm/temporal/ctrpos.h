// CTRPOS: where the sub-increments of the peak 6-hour period go.
#pragma once

#include <cstdint>

namespace kavri {

// CTRPOS: CenTRed POSition.
// Position (1..N) of the J-th largest of N sub-increments in the peak period:
// the largest just after the middle, then alternately before and after it,
// moving outwards (N = 6 gives 4, 3, 5, 2, 6, 1 for J = 1..6).
int16_t CTRPOS(int16_t J, int16_t N);

}  // namespace kavri
