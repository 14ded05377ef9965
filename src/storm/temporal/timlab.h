// TIMLAB: clock labels of the intervals of one day.
#pragma once

#include <string>

#include "records/fixed_array.h"

namespace kavri {

inline constexpr int MAXLBL = 288;  // intervals of a day at 5 minutes

using ClockLabels = Array1<std::string, MAXLBL>;  // TIMLBL

// TIMLBL(m) = the clock time "hhmm" at the end of interval m of a day of
// intervals of TINT minutes (the whole minutes of TINT), m = 1..1440/TINT:
// hours are not wrapped, so the last label reads 2400. Labels beyond the
// day, or all of them for an interval under a minute, are left as they are.
void TIMLAB(ClockLabels& TIMLBL, float TINT);

}  // namespace kavri
