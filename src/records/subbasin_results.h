// What the storm stage computed for one subbasin of a basin, with the
// basin's storm: the exporters note what they wrote of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/basin.h"
#include "records/depth_duration.h"
#include "records/fixed_array.h"
#include "records/hyetograph.h"
#include "records/isohyets.h"

namespace kavri {

struct SubbasinResults {
    std::string SNAME;  // 8 characters
    int16_t card = 0;   // listing line number of its SB card
    int16_t NBND = 0;
    Array1<float, BASIN::MAXBND> SX;  // map units, counter-clockwise as used
    Array1<float, BASIN::MAXBND> SY;
    float area = 0.0f;                    // square miles
    bool outside = false;                 // reaches outside the basin
    bool computed = false;                // its hyetograph was made
    Array1<float, ISOHYT::NROWS> AREAIN;  // of each isohyet within the subbasin
    Array1<float, ISOHYT::NINC> AVGDEP;   // its averages of the 6-hour increments
    bool tabulated = false;               // the depth-duration averages (under 6 hours)
    DurationAverages AVGDD;               // before DEPMUL
    Hyetograph HYET;                      // NORD values, DEPMUL applied
    std::vector<std::string> punched;     // heading and value cards, as punched
    bool storeAsked = false;              // the pass had a ZW card
    bool stored = false;                  // the store took the series
    std::string pathname;                 // of the first block
};

}  // namespace kavri
