// SUBBAS: the subbasins of the current basin, each a name and an outline in
// the basin's map units and scale (SB, SX and SY cards).
//
// Lifetimes: a BN card clears the list; the first SB card of a basin pass
// starts a new list in place of one an earlier pass of the same basin read;
// DEFLTS clears the list and BNDECK at each deck.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/basin.h"
#include "records/fixed_array.h"

namespace kavri {

struct Subbasin {
    std::string SNAME = "        ";   // 8 characters, as BNAME
    int16_t card = 0;                 // listing line number of its SB card
    int16_t NSX = 0;                  // x values read (SX cards)
    int16_t NSY = 0;                  // y values read (SY cards)
    Array1<float, BASIN::MAXBND> SX;  // outline x, map units
    Array1<float, BASIN::MAXBND> SY;  // outline y, map units

    // The points of the outline: the larger of the two counts, as NBND.
    int16_t points() const { return NSX > NSY ? NSX : NSY; }
};

struct SUBBAS {
    static constexpr int MAXSUB = 50;  // subbasins of one basin

    std::vector<Subbasin> list;  // at most MAXSUB, in the order of their SB cards
    bool BNDECK = false;         // a BN card has been read in this deck
};

}  // namespace kavri
