// The exporters of a basin's results, each taking what it writes from the
// results value the driver hands it.
#pragma once

#include "records/basin_results.h"
#include "records/context.h"

namespace kavri {

// PUNPI of the hyetograph: NORD values, the basin name, DEPMUL and the
// interval's whole minutes; the cards go to results.punched.
void punchHyetograph(ProgramContext& ctx, BasinResults& results);

// WRRBX of the hyetograph: NORD values, the basin name and the interval's
// whole minutes; where it went goes to results.database.
void storeHyetograph(ProgramContext& ctx, BasinResults& results);

}  // namespace kavri
