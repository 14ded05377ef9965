#include "export/database_exporter.h"

#include "export/wrrbx.h"

namespace kavri {

void DatabaseExporter::hyetographMade(ProgramContext& ctx, BasinResults& results) {
    if (!ctx.cardsn.ZWSEEN) return;
    const TemporalResults& t = results.temporal;
    results.database =
        WRRBX(lib_, ctx, t.HYET.values(), t.interval.NORD, results.BNAME, t.interval.wholeMinutes);
    // Each subbasin's series after the basin's, under B = its name.
    for (SubbasinResults& sub : results.subbasins) {
        if (!sub.computed) continue;
        sub.database = WRRBX(lib_, ctx, sub.HYET.values(), t.interval.NORD, sub.SNAME,
                             t.interval.wholeMinutes, true);
    }
}

}  // namespace kavri
