/*
 * Stores the cards that PUNPI returns with the basin and then with each computed subbasin. The
 * subbasins share the basin's NORD, DEPMUL and interval; only the values and the name differ.
 */
#include "export/punch_exporter.h"

#include "export/punpi.h"

namespace kavri {

void PunchExporter::hyetographMade(ProgramContext& ctx, BasinResults& results) {
    if (!ctx.punopt.PUNON) return;
    const TemporalResults& t = results.temporal;
    results.punched.cards = PUNPI(ctx, t.HYET.values(), t.interval.NORD, results.BNAME, t.DEPMUL,
                                  t.interval.wholeMinutes);
    // Each subbasin's hyetograph after the basin's.
    for (SubbasinResults& sub : results.subbasins) {
        if (!sub.computed) continue;
        sub.punched.cards = PUNPI(ctx, sub.HYET.values(), t.interval.NORD, sub.SNAME, t.DEPMUL,
                                  t.interval.wholeMinutes);
    }
}

}  // namespace kavri
