/*
 * Hands a basin's hyetograph to the punch and database writers and keeps what each returns in the
 * same results value, where basinJson later finds it for the results file.
 */
#include "export/basin_exports.h"

#include "export/punpi.h"
#include "export/wrrbx.h"

namespace kavri {

void punchHyetograph(ProgramContext& ctx, BasinResults& results) {
    const TemporalResults& t = results.temporal;
    results.punched.cards = PUNPI(ctx, t.HYET.values(), t.interval.NORD, results.BNAME, t.DEPMUL,
                                  t.interval.wholeMinutes);
}

void storeHyetograph(ProgramContext& ctx, BasinResults& results) {
    const TemporalResults& t = results.temporal;
    results.database =
        WRRBX(ctx, t.HYET.values(), t.interval.NORD, results.BNAME, t.interval.wholeMinutes);
}

}  // namespace kavri
