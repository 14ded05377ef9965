// CARDIO: the units of the run's files, the card codes of the scratch record
// being read, and the report's running line count.
#pragma once

#include <cstdint>
#include <string>

namespace kavri {

struct CARDIO {
    int16_t ISCR = 20;          // card-image scratch file
    int16_t INP = 7;            // input deck
    int16_t IOUT = 6;           // report
    int16_t IPUN = 8;           // punch file
    int16_t ITAB = 52;          // generalized-table file
    int16_t ICARD = 0;          // listing line number of the scratch record last read
    int16_t IPLOT = 0;          // plot option (PL field 1, whole number)
    int16_t LINES = 0;          // lines used on the current report page
    std::string NXTCOD = "  ";  // code of the next card (look-ahead), 2 characters
    std::string CURCOD = "  ";  // code of the current card, 2 characters
};

// CARDSN: which cards have been seen (see the record lifetimes in records.h).
struct CARDSN {
    bool BASEEN = false;  // BA card since the last BN card
    bool HPSEEN = false;  // HP card in this basin pass
    bool SCSEEN = false;  // storm centre given (SC card, or the centroid)
    bool SISEEN = false;  // SI cards since the last BN card
    bool ZWSEEN = false;  // ZW card in this basin pass
};

}  // namespace kavri
