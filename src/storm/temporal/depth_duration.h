// Where the durations of the depth-duration table come from.
#pragma once

#include "records/depth_duration.h"

namespace kavri {

// Columns 1..7 of DURMIN (records/depth_duration.h) come from the curve
// through the 1-hour point, column 8 onwards from the 6-hour increments.
inline constexpr int kSixHourColumn = 8;  // DURMIN(8) = 360

}  // namespace kavri
