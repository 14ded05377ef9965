#include "export/basin_exports.h"

#include "dbstore/library_state.h"
#include "export/punpi.h"
#include "export/wrrbx.h"

namespace kavri {

void punchHyetograph(ProgramContext& ctx, const BasinResults& results) {
    const TemporalResults& t = results.temporal;
    PUNPI(ctx, t.HYET.values(), t.interval.NORD, results.BNAME, t.DEPMUL, t.interval.wholeMinutes);
}

void storeHyetograph(LibraryState& lib, ProgramContext& ctx, const BasinResults& results) {
    const TemporalResults& t = results.temporal;
    WRRBX(lib, ctx, t.HYET.values(), t.interval.NORD, results.BNAME, t.interval.wholeMinutes);
}

}  // namespace kavri
