// TIMLAB: clock labels of the intervals of one day.
#pragma once

#include <cstdint>
#include <string>

#include "records/fixed_array.h"

namespace kavri {

inline constexpr int MAXLBL = 288;  // intervals of a day at 5 minutes

using ClockLabels = Array1<std::string, MAXLBL>;  // TIMLBL

// TIMLAB: TIMe LABels.
// TIMLBL(m) = the clock time "hhmm" at the end of interval m of a day cut
// into intervals of `interval` whole minutes, m = 1..1440/interval: hours
// are not wrapped, so the last label reads 2400. Labels beyond the day, or
// all of them for an interval under a minute, are left as they are.
void TIMLAB(ClockLabels& TIMLBL, int32_t interval);

}  // namespace kavri
