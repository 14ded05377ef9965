// The subbasin cards of a basin pass: SB (name), SX and SY (outline).
#pragma once

#include <cstdint>

#include "records/context.h"

namespace kavri {

// What one pass has seen of its subbasins.
struct SubbasinPass {
    bool started = false;  // an SB card was read in this pass
    int current = -1;      // index in SUBBAS::list of the subbasin being read, -1 none
    bool ignored = false;  // the SB card at hand was refused: its outline is read and dropped
    bool sxSeen = false;   // of the current subbasin
    bool sySeen = false;
    int firstOfPass = 0;  // index of the pass's first subbasin
};

// RDSB: ReaD an SB card.
// SB: the name in record positions 1-8, as BN. Before any BN card of the
// deck (ERROR 26) or beyond SUBBAS::MAXSUB subbasins (ERROR 27) the card and
// its outline are read and dropped. The first SB card of a pass replaces the
// subbasins an earlier pass of the basin gave.
void RDSB(ProgramContext& ctx, SubbasinPass& pass, int16_t& NERR);

// RDSXY: ReaD the SX or SY cards.
// SX (x is true) or SY cards of the current subbasin, up to 100 values
// (ERROR 19 beyond). Without an SB card before them in the pass: ERROR 28;
// a second group for one subbasin: ERROR 29, replacing the first.
void RDSXY(ProgramContext& ctx, bool x, SubbasinPass& pass, int16_t& NERR);

// At the pass's end: each subbasin the pass read needs at least three
// points (ERROR 30), counted as NBND: the larger of its x and y counts.
void checkSubbasins(ProgramContext& ctx, const SubbasinPass& pass, int16_t& NERR);

// A BN card: the basin has no subbasins yet.
void clearSubbasins(ProgramContext& ctx);

}  // namespace kavri
