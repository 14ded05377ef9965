// Warnings on how a basin's subbasins fit it, after their storm is computed.
#pragma once

#include "records/basin_results.h"
#include "records/context.h"

namespace kavri {

// Warns ("subbasin-areas") when the subbasins' areas add up to more than 1 %
// off the basin's area, and ("subbasin-outside") for each subbasin marked as
// reaching outside the basin, tied to its SB card.
void warnSubbasinFit(ProgramContext& ctx, const BasinResults& results);

}  // namespace kavri
