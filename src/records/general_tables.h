// GENTAB: the generalized isohyetal-pattern tables read at start-up.
#pragma once

#include "records/fixed_array.h"

namespace kavri {

struct GENTAB {
    static constexpr int NISO = 19;   // isohyets A..S
    static constexpr int NAREA = 33;  // storm areas of the rows
    static constexpr int NTAB = 4;    // pattern tables

    // GTAB(i, k, m): percent of the storm-area increment at isohyet i for storm
    // area STAREA(k); m = 1, 2, 3 for the three largest increments, 4 for the rest.
    Array3<float, NISO, NAREA, NTAB> GTAB;
    // GTAB5(i, k): addition to the 1-hour to 6-hour ratio of isohyet i.
    Array2<float, NISO, NAREA> GTAB5;
    Array1<float, NAREA> STAREA = makeArray1<float, NAREA>(
        10.0f, 17.0f, 25.0f, 35.0f, 50.0f, 75.0f, 100.0f, 140.0f, 175.0f, 220.0f, 300.0f, 360.0f,
        450.0f, 560.0f, 700.0f, 850.0f, 1000.0f, 1200.0f, 1500.0f, 1800.0f, 2150.0f, 2600.0f,
        3000.0f, 3800.0f, 4500.0f, 5500.0f, 6500.0f, 8000.0f, 10000.0f, 12000.0f, 15000.0f,
        18000.0f, 20000.0f);
};

}  // namespace kavri
