// The printer plot's state: grid, scale, on/off switch and spacings.
#pragma once

#include <cstdint>
#include <string>

#include "records/fixed_array.h"

namespace kavri {

struct PlotState {
    static constexpr int GRDROW = 61;   // grid lines held
    static constexpr int GRDCOL = 101;  // grid columns held

    int16_t PLTROW = 58;   // lines in use
    int16_t PLTCOL = 100;  // columns in use
    float PLTXSC = 0.0f;   // columns per map unit
    float PLTYSC = 0.0f;   // lines per map unit
    float PLTXMN = 0.0f;   // map x of column 1
    float PLTYMN = 0.0f;   // map y of the bottom line
    bool PLTOFF = false;   // plotting switched off
    int16_t PLTCPI = 10;   // characters per inch across
    int16_t PLTLPI = 6;    // lines per inch down
    Array2<char, GRDROW, GRDCOL> PLTGRD =
        filledWith<Array2<char, GRDROW, GRDCOL>>(' ');  // (line, column)
    char PLTCHR = '*';                                  // character that drawing puts in the grid
};

}  // namespace kavri
