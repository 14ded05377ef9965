// STMPAR: storm parameters from the SA and HO cards.
#pragma once

#include <cstdint>

namespace kavri {

struct STMPAR {
    int16_t NPEAK = 0;    // peak 6-hour periods, 1..12 (SA field 3)
    float ORIENT = 0.0f;  // storm orientation, degrees (SA field 2)
    float PREFOR = 0.0f;  // preferred orientation, degrees (HO field 1)
};

}  // namespace kavri
