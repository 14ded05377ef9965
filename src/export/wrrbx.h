// WRRBX: the hyetograph of a basin stored as a regular time series in the
// database file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "dbstore/library_state.h"
#include "records/basin_results.h"
#include "records/context.h"

namespace kavri {

// The N values of VAL to store, the name of the basin (or subbasin), the
// interval in whole minutes and whether NAME is B whatever the card gives.
struct WrrbxRequest {
    std::span<const float> VAL{};
    int16_t N = 0;
    const std::string& NAME;
    int32_t interval = 0;
    bool nameAsB = false;
};

// WRRBX: WRite to the RBX database file.
// Stores VAL(1..N), inches in intervals of `interval` whole minutes, under
// the pathname /A/B/C/D/E/F/ built from the last ZW card (ZWTEXT): A, C, D
// and F as the latest cards of the run gave them (defaults: empty A, C = PRECIP-INC,
// D = 01JAN1999, empty F), B from the card or else NAME, E the interval's
// name; the first value stands at the end of the first interval of day D.
// Units "INCHES", type "PER-CUM". The file DBNAME is opened at the first
// write of the run (DBOPEN) with the program name KAVR and stays open. A
// file that cannot be opened or created, or is not a database file, is left
// as it is: the library's message and a line saying so go to the report and
// the run stops (AbortRun). N above the values of VAL is a programming
// error (std::out_of_range). Returns what was stored where. With
// nameAsB, B is NAME whatever the card gives (a subbasin's series).
StoredStorm WRRBX(LibraryState& lib, ProgramContext& ctx, const WrrbxRequest& request);

}  // namespace kavri
