/*
 * Divides 360 and 4320 minutes by one interval; the two counts with 0.5 added are rounded, the
 * third is cut.
 */
#include "records/storm_interval.h"

#include "common/numeric.h"

namespace kavri {

StormInterval stormInterval(float TINT) {
    StormInterval interval;
    interval.TINT = TINT;
    interval.wholeMinutes = toInt32(TINT);
    interval.computedPerPeriod = toInt16(360.0f / TINT + 0.5f);
    interval.printedPerPeriod = toInt16(360.0f / TINT);
    interval.NORD = toInt16(4320.0f / TINT + 0.5f);
    return interval;
}

}  // namespace kavri
