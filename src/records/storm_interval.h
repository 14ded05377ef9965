// The storm's interval TINT and the whole numbers taken from it, made once
// per basin so that every use takes the same one.
#pragma once

#include <cstdint>

namespace kavri {

struct StormInterval {
    float TINT = 0.0f;  // minutes, as the ST card gave it
    // TINT truncated: the clock labels, the punch heading and the database
    // interval.
    int32_t wholeMinutes = 0;
    // Intervals of a 6-hour period, counted two ways:
    // - computedPerPeriod, 360 / TINT rounded: the sub-increments HYETO reads
    //   off the curve in each period. It counts values, and a count is taken
    //   to the nearest whole number.
    // - printedPerPeriod, 360 / TINT truncated: the lines of a period in the
    //   printed hyetograph, whose clock labels step by wholeMinutes; like
    //   every other whole number taken from a REAL, it is truncated.
    // For every interval the ST card accepts written in whole minutes both
    // are 360 / wholeMinutes: the single-precision quotient of whole numbers
    // that divide exactly is exact. They part only for an interval with a
    // fraction of a minute, which the card check accepts on its whole
    // minutes: 15.7 gives 23 computed and 22 printed, 360.5 gives 1 and 0.
    int16_t computedPerPeriod = 0;
    int16_t printedPerPeriod = 0;
    // NORD, 4320 / TINT rounded: the values of the 72-hour hyetograph that
    // are exported, a count like computedPerPeriod.
    int16_t NORD = 0;
};

StormInterval stormInterval(float TINT);

}  // namespace kavri
