// PMPCOM: the generalized PMP depths by duration and standard area.
#pragma once

#include "records/fixed_array.h"

namespace kavri {

struct PMPCOM {
    static constexpr int NDUR = 5;   // 6, 12, 24, 48, 72 hours
    static constexpr int NAREA = 7;  // standard areas

    Array2<float, NDUR, NAREA> PMPDEP;  // PMPDEP(k, j): inches, duration k, area j
    Array1<float, NAREA> PMPARE =
        makeArray1<float, NAREA>(10.0f, 44.72f, 200.0f, 1000.0f, 5000.0f, 10000.0f, 20000.0f);
};

}  // namespace kavri
