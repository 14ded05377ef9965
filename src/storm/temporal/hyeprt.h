// HYEPRT: the printed hyetograph, day by day.
#pragma once

#include <string>

#include "records/context.h"
#include "records/hyetograph.h"
#include "records/storm_interval.h"

namespace kavri {

// HYEPRT: HYEtograph PRinT.
// Prints the storm's title with the basin NAME and the three days of the
// hyetograph of TINT-minute intervals: each day's four 6-hour periods side
// by side, printedPerPeriod lines a period, each with its clock label, its
// increment and the running total from the storm start; under an interval
// of 360 minutes each day ends with the totals of its four periods.
void HYEPRT(ProgramContext& ctx, const Hyetograph& HYET, const StormInterval& interval,
            const std::string& NAME);

}  // namespace kavri
