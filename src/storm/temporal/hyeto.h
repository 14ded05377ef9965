// HYETO: the hyetograph from the basin-average depth-duration curve.
#pragma once

#include <cstdint>
#include <span>

#include "records/context.h"
#include "records/fixed_array.h"
#include "records/hyetograph.h"
#include "records/storm_interval.h"

namespace kavri {

// The interval, the NVAL points of the curve and the order of the 6-hour
// periods.
struct HyetoRequest {
    const StormInterval& interval;
    std::span<const float> DURMIN{};
    std::span<const float> AVGDD{};
    int16_t NVAL = 0;
    const Array1<int16_t, 12>& SEQ;
};

// HYETO: HYETOgraph.
// Fits a curve through the NVAL points (DURMIN(c), AVGDD(c)) and reads it at
// every TINT minutes (TINT under 360), computedPerPeriod times in a 6-hour
// period: the increments of the first 24 hours
// of the curve are the sub-increments of the four largest 6-hour increments,
// each 6-hour period SEQ(k) of them getting its own in order of duration;
// the peak period SEQ(1) puts them about its middle (CTRPOS), a period
// before the peak in reverse so that they grow towards it, a period after
// the peak in order. Each of the fifth to twelfth 6-hour increments of the
// curve is spread evenly over the intervals of its period SEQ(k).
void HYETO(ProgramContext& ctx, const HyetoRequest& request, Hyetograph& HYET);

}  // namespace kavri
