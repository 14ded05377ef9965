// The exporters of a basin's results, each taking what it writes from the
// results value the driver hands it.
#pragma once

#include "dbstore/library_state.h"
#include "records/basin_results.h"
#include "records/context.h"

namespace kavri {

// PUNPI of the hyetograph: NORD values, the basin name, DEPMUL and the
// interval's whole minutes.
void punchHyetograph(ProgramContext& ctx, const BasinResults& results);

// WRRBX of the hyetograph: NORD values, the basin name and the interval's
// whole minutes.
void storeHyetograph(LibraryState& lib, ProgramContext& ctx, const BasinResults& results);

}  // namespace kavri
