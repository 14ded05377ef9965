// The order of the twelve 6-hour increments built around the position of the
// largest one (ST field 3).
#pragma once

#include <cstdint>

#include "records/fixed_array.h"

namespace kavri {

// SEQ(1) := P (5..12); the later increments alternate below and above it,
// starting below, and none of the four largest goes before position 5. A side
// that has run out gives its turn to the other.
Array1<int16_t, 12> peakSequence(int16_t P);

}  // namespace kavri
