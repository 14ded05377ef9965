// RDSI: the areas of the isohyets within the basin from two SI cards.
#pragma once

#include <cstdint>

#include "records/context.h"

namespace kavri {

// RDSI: ReaD the SI cards.
// AREAIN(1..20), ten values to a card (a missing second card leaves 11-20 at
// 0); then for i = 2..19 an area less than the one before is ERROR 12, one
// message per pair.
void RDSI(ProgramContext& ctx, int16_t& NERR);

}  // namespace kavri
