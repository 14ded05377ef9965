// The running line count of the report page.
#pragma once

#include <cstdint>

#include "common/numeric.h"
#include "records/cardio.h"

namespace kavri {

// LINES + n, saturating.
inline void addLines(CARDIO& cardio, int n) {
    cardio.LINES = clampInt16(int32_t{cardio.LINES} + n);
}

}  // namespace kavri
