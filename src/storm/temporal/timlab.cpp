#include "storm/temporal/timlab.h"

#include <algorithm>
#include <cstdint>

#include "common/format.h"
#include "common/numeric.h"

namespace kavri {

void TIMLAB(ClockLabels& TIMLBL, float TINT) {
    static const Format label = Format::constant("(I2.2,I2.2)");
    const int32_t interval = toInt32(TINT);
    if (interval <= 0) return;
    const int32_t count = std::min<int32_t>(1440 / interval, MAXLBL);
    int32_t hours = 0;
    int32_t minutes = 0;
    for (int m = 1; m <= count; ++m) {
        minutes += interval;
        hours += minutes / 60;
        minutes %= 60;
        TIMLBL(m) = label.write({hours, minutes}).front();
    }
}

}  // namespace kavri
