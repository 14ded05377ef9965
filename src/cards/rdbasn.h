// RDBASN: one basin pass of the deck's card records, each handed by its code
// to the routine that stores and validates it.
#pragma once

#include <cstdint>

#include "records/context.h"

namespace kavri {

// RDBASN: ReaD a BASiN's cards.
// Reads card records from the scratch file (positioned at the next unread
// record, NXTCOD holding its code) until the pass ends: before a second BN
// card (left unread for the next pass), after a GO card, or at the ZZ card.
// DECKND is set (never cleared) when the deck's end is reached: at the ZZ
// card or a GO card followed by it. Every failed test adds 1 to NERR. A record
// whose code is not in the code table is reported and skipped.
void RDBASN(ProgramContext& ctx, bool& DECKND, int16_t& NERR);

}  // namespace kavri
