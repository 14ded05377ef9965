// The depth-duration table: cumulative depths of every isohyet row, and of
// the basin average, for 19 durations from 5 minutes to 72 hours.
#pragma once

#include "records/fixed_array.h"
#include "records/isohyets.h"

namespace kavri {

inline constexpr int NDUR = 19;  // durations of the table

// DURMIN: the durations in minutes: 5, 10, 15, 30, 60, 120 and 180, then
// every 6 hours from 6 to 72 hours.
inline const Array1<float, NDUR> DURMIN = makeArray1<float, NDUR>(
    5.0f, 10.0f, 15.0f, 30.0f, 60.0f, 120.0f, 180.0f, 360.0f, 720.0f, 1080.0f, 1440.0f, 1800.0f,
    2160.0f, 2520.0f, 2880.0f, 3240.0f, 3600.0f, 3960.0f, 4320.0f);

// DDTAB(i, c): cumulative depth, inches, of isohyet row i within DURMIN(c).
using DepthDurationTable = Array2<float, ISOHYT::NROWS, NDUR>;

// AVGDD(c): basin-average cumulative depth within DURMIN(c).
using DurationAverages = Array1<float, NDUR>;

}  // namespace kavri
