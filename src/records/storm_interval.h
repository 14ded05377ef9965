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
    // Intervals of a 6-hour period, two ways. Both are 360 / wholeMinutes for
    // every interval the ST card accepts as a whole number of minutes; they
    // part only for a card interval with a fraction of a minute, which the
    // card check accepts on its whole minutes.
    // - computedPerPeriod, 360 / TINT rounded: how often HYETO reads the
    //   curve in a period. A count of values is taken to the nearest whole
    //   number, so that a quotient a rounding below it still counts in full.
    // - printedPerPeriod, 360 / TINT truncated: the lines of a period on the
    //   printed hyetograph, the intervals that fit whole into 6 hours, as
    //   every whole number taken from a REAL.
    int16_t computedPerPeriod = 0;
    int16_t printedPerPeriod = 0;
    // NORD, 4320 / TINT rounded: the values of the 72-hour hyetograph that
    // are punched and stored, a count like computedPerPeriod.
    int16_t NORD = 0;
};

StormInterval stormInterval(float TINT);

}  // namespace kavri
