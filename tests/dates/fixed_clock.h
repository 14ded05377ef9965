// Sets the dates library's clock to a fixed reading for one test and restores
// the default afterwards.
#pragma once

#include "dates/date_clock.h"

namespace kavri::testing {

class FixedClock {
  public:
    explicit FixedClock(ClockReading reading) {
        setClockSource([reading] { return reading; });
    }
    ~FixedClock() { setClockSource({}); }
    FixedClock(const FixedClock&) = delete;
    FixedClock& operator=(const FixedClock&) = delete;
};

}  // namespace kavri::testing
