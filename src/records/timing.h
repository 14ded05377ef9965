// TIMDST: timing of the storm (ST and SD cards).
#pragma once

#include <cstdint>

#include "records/fixed_array.h"

namespace kavri {

struct TIMDST {
    float TINT = 0.0f;  // hyetograph interval, minutes
    // SEQ(k): 6-hour period (1..12) of the k-th largest increment.
    Array1<int16_t, 12> SEQ;
    float RATIO1 = 0.0f;  // 1-hour to 6-hour ratio, isohyet A, 20000 sq. mi.
    float DEPMUL = 0.0f;  // multiplier of the exported hyetograph
};

}  // namespace kavri
