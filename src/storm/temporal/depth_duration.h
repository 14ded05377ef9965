// The durations of the depth-duration table.
#pragma once

#include "records/depth_duration.h"
#include "records/fixed_array.h"

namespace kavri {

// DURMIN: the durations in minutes: 5, 10, 15, 30, 60, 120 and 180, then
// every 6 hours from 6 to 72 hours. Columns 1..7 come from the curve through
// the 1-hour point, column 8 onwards from the 6-hour increments.
inline const Array1<float, NDUR> DURMIN = makeArray1<float, NDUR>(
    5.0f, 10.0f, 15.0f, 30.0f, 60.0f, 120.0f, 180.0f, 360.0f, 720.0f, 1080.0f, 1440.0f, 1800.0f,
    2160.0f, 2520.0f, 2880.0f, 3240.0f, 3600.0f, 3960.0f, 4320.0f);

inline constexpr int kSixHourColumn = 8;  // DURMIN(8) = 360

}  // namespace kavri
