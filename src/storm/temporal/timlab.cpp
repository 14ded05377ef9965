#include "storm/temporal/timlab.h"

#include <algorithm>
#include <cstdint>

namespace kavri {

namespace {

// "hhmm" as (I2.2,I2.2) writes it, for 0 <= hours, minutes <= 99.
std::string clockLabel(int32_t hours, int32_t minutes) {
    const auto digit = [](int32_t v) { return static_cast<char>('0' + v); };
    return {digit(hours / 10), digit(hours % 10), digit(minutes / 10), digit(minutes % 10)};
}

}  // namespace

void TIMLAB(ClockLabels& TIMLBL, int32_t interval) {
    if (interval <= 0) return;
    const int32_t count = std::min<int32_t>(1440 / interval, MAXLBL);
    int32_t hours = 0;
    int32_t minutes = 0;
    for (int m = 1; m <= count; ++m) {
        minutes += interval;
        hours += minutes / 60;
        minutes %= 60;
        TIMLBL(m) = clockLabel(hours, minutes);  // at most 24 hours, under 60 minutes
    }
}

}  // namespace kavri
