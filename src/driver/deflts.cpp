/*
 * Puts plot, storm, punch and basin values in the shared context back to their starting state, so
 * that those an earlier deck set do not carry over; BNDECK and subbas.list are cleared too.
 */
#include "driver/deflts.h"

#include "common/text.h"

namespace kavri {

void DEFLTS(ProgramContext& ctx) {
    ctx.plot.PLTCPI = 10;
    ctx.timdst.SEQ = makeArray1<int16_t, 12>(7, 6, 8, 5, 9, 4, 10, 3, 11, 2, 12, 1);
    ctx.plot.PLTLPI = 6;
    ctx.stmpar.NPEAK = 3;
    ctx.stmpar.ORIENT = 0.0f;
    ctx.isohyt.STMARE = 0.0f;
    ctx.punopt.PUNON = false;
    ctx.punopt.PUNFMT = fixedText(kDefaultPunchFormat, PUNOPT::FMTLEN);
    ctx.timdst.DEPMUL = 1.0f;
    ctx.basin.SCALE = 1.0f;
    ctx.cardsn.SCSEEN = false;
    ctx.cardsn.SISEEN = false;
    ctx.timdst.TINT = 360.0f;
    ctx.subbas.list.clear();
    ctx.subbas.BNDECK = false;
}

}  // namespace kavri
