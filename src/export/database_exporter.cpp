/*
 * Stores a basin's hyetograph and then those of its computed subbasins, noting each outcome in the
 * results for later exporters. Without a ZW card it leaves the results untouched.
 */
#include "export/database_exporter.h"

#include "common/stop.h"
#include "dbstore/dbstore.h"
#include "export/wrrbx.h"

namespace kavri {

void DatabaseExporter::hyetographMade(ProgramContext& ctx, BasinResults& results) {
    if (!ctx.cardsn.ZWSEEN) return;
    const TemporalResults& t = results.temporal;
    try {
        results.database = WRRBX(lib_, ctx,
                                 {.VAL = t.HYET.values(),
                                  .N = t.interval.NORD,
                                  .NAME = results.BNAME,
                                  .interval = t.interval.wholeMinutes});
    } catch (const AbortRun&) {
        // A file the library refused: the run stops; the results say why.
        if (!ctx.dbfile.refusal.empty()) {
            results.database.asked = true;
            int length = 0;
            bool exists = false;
            ZFNAME(ctx.dbfile.DBNAME, results.database.file, length, exists);
            results.database.refusal = ctx.dbfile.refusal;
        }
        // Rethrown so that the run still stops; the catch is there just to record the reason.
        throw;
    }
    // Each subbasin's series after the basin's, under B = its name.
    for (SubbasinResults& sub : results.subbasins) {
        if (!sub.computed) continue;
        // The interval and the count of values are the basin's, so a subbasin's HYET must be laid
        // out on the same time steps.
        sub.database = WRRBX(lib_, ctx,
                             {.VAL = sub.HYET.values(),
                              .N = t.interval.NORD,
                              .NAME = sub.SNAME,
                              .interval = t.interval.wholeMinutes,
                              .nameAsB = true});
    }
}

}  // namespace kavri
