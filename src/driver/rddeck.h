// RDDECK: one deck from the input unit INP through the deck reader, with the
// input listing on the report unit IOUT and the records on the scratch unit
// ISCR.
#pragma once

#include "records/context.h"

namespace kavri {

// RDDECK: ReaD a DECK.
// Reads one deck. IEOF := true when the input ended before a data card of a
// new deck; otherwise the deck's records are on the scratch file, which is
// rewound, and NXTCOD holds the code of the deck's first data card.
void RDDECK(ProgramContext& ctx, bool& IEOF);

}  // namespace kavri
