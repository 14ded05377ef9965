// BasinResults: what the storm stage computed for one basin, gathered as it
// runs. The driver makes one per basin pass and hands it to the exporters
// (the punch cards, the database write).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "records/basin.h"
#include "records/depth_duration.h"
#include "records/fixed_array.h"
#include "records/hyetograph.h"
#include "records/isohyets.h"
#include "records/pmp.h"
#include "records/storm_interval.h"

namespace kavri {

// The PMP tables (PMPTAB), when the pass read HP cards.
struct PmpResults {
    bool tabulated = false;
    Array2<float, PMPCOM::NDUR, PMPCOM::NAREA> PMPDEP;  // inches by duration and area
    Array1<float, PMPCOM::NAREA> PMPARE;                // the standard areas
    static constexpr int kRows = 17;                    // the areas ISOARE(1..17)
    Array1<float, kRows> areas;                         // as printed: ISOARE(1..17), 25000 as 20000
    Array2<float, kRows, ISOHYT::NINC> PMPINC;          // 6-hour increments by area
};

// The boundary and its measures (BNDGEO), or the area of a basin given by
// its BA card.
struct BoundaryResults {
    bool measured = false;  // BNDGEO found an area
    int16_t NBND = 0;
    Array1<float, BASIN::MAXBND> BX;  // as given, map units
    Array1<float, BASIN::MAXBND> BY;
    float SCALE = 0.0f;  // miles per map unit
    float BAREA = 0.0f;  // square miles
    float xCentroid = 0.0f;
    float yCentroid = 0.0f;
    bool principalAxisFound = false;  // the search started from it
    float principalAxis = 0.0f;       // BNDORI, degrees
};

// One trial of the placement search, a printed row of its table.
struct ScanRow {
    float SA = 0.0f;
    float ORIENT = 0.0f;
    Array1<float, ISOHYT::NINC> AVGDEP;  // basin averages of the 6-hour increments
    float peakSum = 0.0f;                // of the NPEAK largest
};

// The rows of one scan in the order tried.
struct ScanRows {
    static constexpr int kMaxRows = 20;  // the orientation scan's trials
    std::array<ScanRow, kMaxRows> rows{};
    int count = 0;
    void add(const ScanRow& row) {
        if (count < kMaxRows) rows[static_cast<std::size_t>(count++)] = row;
    }
};

// The storm of the isohyet table (PMSBAS).
struct ChosenStorm {
    bool computed = false;
    float SA = 0.0f;  // storm area, clamped to 10..20000
    float ORIENT = 0.0f;
    float PREFOR = 0.0f;
    float XSC = 0.0f;  // storm centre, map units
    float YSC = 0.0f;
    int16_t NPEAK = 0;
    int16_t NISO = 0;  // rows printed; row ISTM is the storm area
    int16_t ISTM = 0;
    Array1<char, ISOHYT::NROWS> LABEL;
    Array1<float, ISOHYT::NROWS> ISOARE;
    Array1<float, ISOHYT::NROWS> AREAIN;
    Array2<float, ISOHYT::NROWS, ISOHYT::NINC> DEPTH;
    Array1<float, ISOHYT::NINC> AVGDEP;  // the average row
    int16_t NBND = 0;
    Array1<float, BASIN::MAXBND> XS;  // the boundary in the storm frame, miles
    Array1<float, BASIN::MAXBND> YS;
};

// The temporal distribution (TMPDST).
struct TemporalResults {
    bool distributed = false;  // the hyetograph was made and printed
    StormInterval interval;
    float RATIO1 = 0.0f;
    float DEPMUL = 0.0f;
    bool tabulated = false;    // the depth-duration table (intervals under 6 hours)
    DepthDurationTable DDTAB;  // rows 1..ISTM
    DurationAverages AVGDD;    // as printed, before DEPMUL
    Hyetograph HYET;           // NORD values, DEPMUL applied
};

struct BasinResults {
    std::string BNAME;
    PmpResults pmp;
    BoundaryResults boundary;
    ScanRows areaScan;
    ScanRows orientationScan;
    ChosenStorm storm;
    TemporalResults temporal;
};

}  // namespace kavri
