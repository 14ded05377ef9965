// A stand-in for the basin card reader until the card routines are built.
#pragma once

#include <cstdint>
#include <string_view>

#include "records/context.h"

namespace kavri {

// Reads one basin pass from the scratch file and acts only on what the pass
// boundaries need: a BN card starts a basin (BNAME; NBND := 0; BASEEN, SISEEN
// false) and a second BN card ends the pass unread, a GO card ends it, the ZZ
// card ends the deck; ID cards are copied into the report. Every other card is
// read and passed over, adding no errors.
void readBasinPassCards(ProgramContext& ctx, bool& DECKND, int16_t& NERR);

}  // namespace kavri
