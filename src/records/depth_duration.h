// The depth-duration table: cumulative depths of every isohyet row, and of
// the basin average, for 19 durations from 5 minutes to 72 hours.
#pragma once

#include "records/fixed_array.h"
#include "records/isohyets.h"

namespace kavri {

inline constexpr int NDUR = 19;  // durations of the table

// DDTAB(i, c): cumulative depth, inches, of isohyet row i within DURMIN(c).
using DepthDurationTable = Array2<float, ISOHYT::NROWS, NDUR>;

// AVGDD(c): basin-average cumulative depth within DURMIN(c).
using DurationAverages = Array1<float, NDUR>;

}  // namespace kavri
