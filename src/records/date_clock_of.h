// The run's clock as the date routines read it.
#pragma once

#include "dates/date_clock.h"
#include "platform/clock.h"

namespace kavri {

// A source that reads clock, which must outlive it.
ClockSource dateClockOf(const Clock& clock);

}  // namespace kavri
