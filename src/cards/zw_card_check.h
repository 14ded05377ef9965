// The ZW card of a basin pass checked once the pass's cards are read: the
// parts the database write would use, with the pass's interval.
#pragma once

#include <cstdint>

#include "records/context.h"

namespace kavri {

// ERROR 24 or 25 for the ZW card numbered card, counted in NERR, when the
// store would refuse its D part or the pathname its parts make.
void checkZwCard(ProgramContext& ctx, int16_t card, int16_t& NERR);

}  // namespace kavri
