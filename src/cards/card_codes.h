// The card catalogue: the 22 card codes the basin reader knows, searched from
// the first entry. Codes are compared exactly (case and blanks count).
#pragma once

#include <array>
#include <string_view>

namespace kavri {

// Position of each code in the table (1..22).
enum class CardCode {
    None = 0,  // not in the table
    BN = 1,    // basin name; starts a basin
    BS,        // boundary scale
    BX,        // boundary x coordinates
    BY,        // boundary y coordinates
    HP,        // PMP depths for one standard area
    HO,        // preferred orientation
    SC,        // storm centre
    SA,        // storm area, orientation, peak periods
    SD,        // order of the 6-hour increments (two cards)
    ST,        // interval, ratio, position of the largest increment, multiplier
    GO,        // compute the basin now
    ID,        // title line copied into the report
    PL,        // printer-plot options
    PU,        // punch switch and format
    ZW,        // write the storm to the database file
    ZZ,        // end of the deck
    Ignored,   // "$$": listed and numbered, then skipped
    SI,        // areas of the isohyets within the basin
    BA,        // basin area
    SB,        // subbasin name; starts a subbasin of the basin
    SX,        // subbasin outline x coordinates
    SY,        // subbasin outline y coordinates
};

inline constexpr std::array<std::string_view, 22> kCardCodes = {
    "BN", "BS", "BX", "BY", "HP", "HO", "SC", "SA", "SD", "ST", "GO",
    "ID", "PL", "PU", "ZW", "ZZ", "$$", "SI", "BA", "SB", "SX", "SY"};

// The first entry of the table equal to code, or CardCode::None.
CardCode lookUpCardCode(std::string_view code);

}  // namespace kavri
