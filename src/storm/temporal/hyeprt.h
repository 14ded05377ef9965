// HYEPRT: the printed hyetograph, day by day.
#pragma once

#include <string>

#include "records/context.h"
#include "storm/temporal/hyetograph.h"

namespace kavri {

// Prints the storm's title with the basin NAME and the three days of the
// hyetograph of TINT-minute intervals: each day's four 6-hour periods side
// by side, one line per interval of a period with its clock label, its
// increment and the running total from the storm start; under an interval
// of 360 minutes each day ends with the totals of its four periods.
void HYEPRT(ProgramContext& ctx, const Hyetograph& HYET, float TINT, const std::string& NAME);

}  // namespace kavri
