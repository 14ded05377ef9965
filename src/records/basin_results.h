// BasinResults: what the storm stage computed for one basin, gathered as it
// runs. The driver makes one per basin pass and hands it to the exporters
// (the punch cards, the database write).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "records/basin.h"
#include "records/depth_duration.h"
#include "records/fixed_array.h"
#include "records/hyetograph.h"
#include "records/input_log.h"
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
    Array1<float, BASIN::MAXBND> BX;  // map units, counter-clockwise as used
    Array1<float, BASIN::MAXBND> BY;
    float SCALE = 0.0f;  // miles per map unit
    float BAREA = 0.0f;  // square miles
    float xCentroid = 0.0f;
    float yCentroid = 0.0f;
    bool principalAxisFound = false;  // computed for this basin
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
    Array1<float, ISOHYT::NROWS> semiMajor;  // of each isohyet's ellipse (ELLAXS), miles
    Array1<float, ISOHYT::NROWS> semiMinor;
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

// What the exporters wrote of the basin's hyetograph.
struct PunchedCards {
    std::vector<std::string> cards;  // heading and value cards, as punched
};

struct StoredStorm {
    bool asked = false;       // the pass had a ZW card
    bool stored = false;      // the store took the series
    std::string file;         // the database file as the library names it
    std::string pathname;     // of the first block: /A/B/C/D/E/F/
    int32_t startDay = 0;     // the ZW card's D part (day 1 = 1 January 1900)
    bool startKnown = false;  // D part read as a date
    std::string refusal;      // why the file could not be opened, in words
};

// The basin's storm over one of its subbasins; the exporters note what they
// wrote of it.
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
    PunchedCards punched;
    StoredStorm database;
};

// The basin pass as read: its deck, its cards and comment cards, its HP
// card points and numbered errors.
struct BasinInput {
    int32_t deck = 0;  // 1 for the run's first deck
    PassLog log;
    std::vector<LoggedComment> comments;
};

struct BasinResults {
    std::string BNAME;
    BasinInput input;
    bool computed = false;  // computed without error
    PmpResults pmp;
    BoundaryResults boundary;
    ScanRows areaScan;
    ScanRows orientationScan;
    ChosenStorm storm;
    TemporalResults temporal;
    PunchedCards punched;
    StoredStorm database;
    std::vector<SubbasinResults> subbasins;  // with the basin's storm, in card order
};

}  // namespace kavri
