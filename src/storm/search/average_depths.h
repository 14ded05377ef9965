// The basin-average depths of the storm: one per 6-hour increment (12 used),
// with room for the 19 durations of the depth-duration table that the
// temporal distribution keeps in the same storage.
#pragma once

#include "records/fixed_array.h"

namespace kavri {

inline constexpr int kAverageDepthCount = 20;

using AverageDepths = Array1<float, kAverageDepthCount>;

}  // namespace kavri
