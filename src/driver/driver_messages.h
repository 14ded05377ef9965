// The messages the driver writes to the report; none advances LINES.
#pragma once

#include <cstdint>

#include "records/context.h"

namespace kavri {

void inputErrorSummary(ProgramContext& ctx, int16_t NERR);
void calculationErrorSummary(ProgramContext& ctx, int16_t NERR);
// ERROR 1: SI cards without storm area and orientation.
void stormAreaError(ProgramContext& ctx);
// ERROR 2: no boundary, and not both BA and SI cards.
void basinAreaError(ProgramContext& ctx);

}  // namespace kavri
