/*
 * Turns one storm's 6-hour increments into isohyet depths and basin averages. The storm row is
 * linked into the order list only between LNKSTM and UNLSTM, so ISODEP and BASAVG both have to run
 * inside that pair.
 */
#include "storm/search/stmdep.h"

#include "storm/depth/basavg.h"
#include "storm/depth/lnkstm.h"
#include "storm/search/isodep.h"
#include "storm/search/orifac.h"

namespace kavri {

void STMDEP(ProgramContext& ctx, float SA, float& ORIENT, float PREFOR, int16_t& NERR,
            AverageDepths& AVGDEP) {
    ISOHYT& iso = ctx.isohyt;
    LNKSTM(iso, SA);
    const float f = ORIFAC(ORIENT, PREFOR, SA);
    for (int j = 1; j <= ISOHYT::NINC; ++j) iso.DEPTH(iso.ISTM, j) = f * iso.DEPTH(iso.ISTM, j);
    ISODEP(iso, ctx.gentab, SA);
    BASAVG(ctx,
           {.NCOL = ISOHYT::NINC,
            .DEPTH = iso.DEPTH.values(),
            .AREAIN = iso.AREAIN,
            .NXTISO = iso.NXTISO,
            .BAREA = ctx.basin.BAREA},
           AVGDEP.values(), NERR);
    UNLSTM(iso);
}

}  // namespace kavri
