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
    BASAVG(ctx, ISOHYT::NINC, iso.DEPTH.values(), AVGDEP.values(), iso.AREAIN, iso.NXTISO,
           ctx.basin.BAREA, NERR);
    UNLSTM(iso);
}

}  // namespace kavri
