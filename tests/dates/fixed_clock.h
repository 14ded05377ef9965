// A clock source fixed at one reading, for the date routines in a test.
#pragma once

#include "dates/date_clock.h"

namespace kavri::testing {

class FixedClock {
  public:
    explicit FixedClock(ClockReading reading) : source_([reading] { return reading; }) {}
    operator const ClockSource&() const { return source_; }

  private:
    ClockSource source_;
};

}  // namespace kavri::testing
