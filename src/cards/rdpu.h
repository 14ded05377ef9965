// RDPU: the PU card, the punch switch and the punch format.
#pragma once

#include <cstdint>

#include "records/context.h"

namespace kavri {

// RDPU: ReaD the PU card.
// PUNON := record positions 7-8 are "ON". When positions 9-80 are not all
// blank they are the new PUNFMT, provided they are a format that can punch
// the hyetograph; otherwise ERROR 21 and PUNFMT keeps its value.
void RDPU(ProgramContext& ctx, int16_t& NERR);

}  // namespace kavri
