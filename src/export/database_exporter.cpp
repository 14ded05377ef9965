#include "export/database_exporter.h"

#include "export/wrrbx.h"

namespace kavri {

void DatabaseExporter::hyetographMade(ProgramContext& ctx, BasinResults& results) {
    if (!ctx.cardsn.ZWSEEN) return;
    const TemporalResults& t = results.temporal;
    results.database =
        WRRBX(lib_, ctx, t.HYET.values(), t.interval.NORD, results.BNAME, t.interval.wholeMinutes);
}

}  // namespace kavri
