// CRVCOM: the fitted-curve state shared by CRVFIT and CRVINT, one instance for
// the whole run.
#pragma once

#include <cstdint>

#include "records/fixed_array.h"

namespace kavri {

struct CRVCOM {
    static constexpr int KDIM = 200;  // most points a table may have

    Array1<float, KDIM> TANG;  // tangent at each point of the last table fitted
    int16_t NFIT = 0;          // number of points of the last table fitted
    int16_t LASTK = 0;         // right-hand index of the interval last found
};

}  // namespace kavri
