// ISOHYT: the isohyet rows (19 standard isohyets A..S and the storm-area row),
// their areas, areas inside the basin and depths.
#pragma once

#include <cstdint>

#include "records/fixed_array.h"

namespace kavri {

struct ISOHYT {
    static constexpr int NROWS = 20;  // isohyet rows
    static constexpr int NINC = 12;   // 6-hour increments
    static constexpr int NPINC = 18;  // rows of the PMP increment table

    int16_t NISO = 19;  // standard isohyets A..S
    int16_t ISTM = 20;  // row of the storm-area isohyet
    // Successor of each row in order of area.
    Array1<int16_t, NROWS> NXTISO = makeArray1<int16_t, NROWS>(2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12,
                                                               13, 14, 15, 16, 17, 18, 19, 20, 20);
    float STMARE = 0.0f;  // storm area, square miles (SA field 1)
    // Isohyet areas, square miles; entry 20 is the storm area.
    Array1<float, NROWS> ISOARE = makeArray1<float, NROWS>(
        10.0f, 25.0f, 50.0f, 100.0f, 175.0f, 300.0f, 450.0f, 700.0f, 1000.0f, 1500.0f, 2150.0f,
        3000.0f, 4500.0f, 6500.0f, 10000.0f, 15000.0f, 25000.0f, 40000.0f, 60000.0f);
    Array1<float, NROWS> AREAIN;        // area of each isohyet inside the basin
    Array2<float, NROWS, NINC> DEPTH;   // DEPTH(i, j): inches, isohyet i, increment j
    Array2<float, NPINC, NINC> PMPINC;  // PMP 6-hour increments by standard area
    Array1<char, NROWS> LABEL =
        makeArray1<char, NROWS>('A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M',
                                'N', 'O', 'P', 'Q', 'R', 'S', '+');
};

}  // namespace kavri
