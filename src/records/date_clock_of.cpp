/*
 * Each call of the returned source reads the clock afresh, copying six fields.
 */
#include "records/date_clock_of.h"

namespace kavri {

ClockSource dateClockOf(const Clock& clock) {
    return [&clock] {
        const ClockTime t = clock.now();
        return ClockReading{t.year, t.month, t.day, t.hour, t.minute, t.second};
    };
}

}  // namespace kavri
