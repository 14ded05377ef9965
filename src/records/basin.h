// BASIN: the basin's boundary, area, scale, storm centre and name.
#pragma once

#include <cstdint>
#include <string>

#include "records/fixed_array.h"

namespace kavri {

struct BASIN {
    static constexpr int MAXBND = 100;  // boundary points

    int16_t NBND = 0;                // boundary points in use, 0..100
    Array1<float, MAXBND> BX;        // boundary x, map units
    Array1<float, MAXBND> BY;        // boundary y, map units
    Array1<float, MAXBND> XS;        // boundary x in the storm frame, miles
    Array1<float, MAXBND> YS;        // boundary y in the storm frame, miles
    float BAREA = 0.0f;              // basin area, square miles
    float SCALE = 0.0f;              // miles per coordinate unit
    float XSC = 0.0f;                // storm centre x, map units
    float YSC = 0.0f;                // storm centre y, map units
    std::string BNAME = "        ";  // basin name, 8 characters
};

}  // namespace kavri
