// Standard boundaries of an interval and the offset of a time from them.
// Boundaries: multiples of the interval after midnight (up to a day),
// Saturday 24:00 (the week), 24:00 of the last day of the month (other
// intervals up to 50000 minutes), 24:00 of 31 December (longer ones). The
// offset is the minutes after the preceding boundary; a time from day 28 of
// its month (month interval) or from 30 December (year interval) has offset 0
// and counts as being at the end of that month or year.
#pragma once

#include <cstdint>

namespace kavri {

// INTOFS: INTerval OFfSet.
// operation 0: offset of (julian, minutes).
// operation 1: the offset, and (julian, minutes) moved to the boundary at or
//   after the time.
// operation 2: offset is given; (julian, minutes) is moved to the boundary at
//   or after the time and, when the offset is not 0, one interval back and
//   then forward by the offset.
// Other operations change nothing. An interval below 1 minute has offset 0
// and every time is its own boundary.
void INTOFS(int32_t& julian, int16_t& minutes, int32_t interval, int16_t operation,
            int32_t& offset);

}  // namespace kavri
