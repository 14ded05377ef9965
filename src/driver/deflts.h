// The deck defaults, set after each deck is read and before its first basin.
#pragma once

#include "records/context.h"

namespace kavri {

// DEFLTS: DEFauLTS.
// Sets, in this order: PLTCPI 10, SEQ 7, 6, 8, 5, 9, 4, 10, 3, 11, 2, 12, 1,
// PLTLPI 6, NPEAK 3, ORIENT 0, STMARE 0, PUNON false, PUNFMT the default
// punch format, DEPMUL 1, SCALE 1, SCSEEN and SISEEN false, TINT 360.
void DEFLTS(ProgramContext& ctx);

// The punch format a deck starts with.
inline constexpr std::string_view kDefaultPunchFormat = "('PI',F6.3,9F8.3)";

}  // namespace kavri
