#include "driver/driver_calls.h"

#include "cards/rdbasn.h"
#include "dbstore/dbstore.h"
#include "dbstore/library_state.h"
#include "driver/subbasin_warnings.h"
#include "export/exporter_list.h"
#include "storm/geometry/bndgeo.h"
#include "storm/plot/plot.h"
#include "storm/plot/plot_drawing.h"
#include "storm/pmp/pmptab.h"
#include "storm/search/pmsbas.h"
#include "storm/subbasin/subpms.h"
#include "storm/temporal/tmpdst.h"

namespace kavri {

DriverCalls builtDriverCalls(LibraryState& lib, const ExportSettings& settings) {
    DriverCalls calls;
    calls.RDBASN = [](ProgramContext& ctx, bool& DECKND, int16_t& NERR) {
        RDBASN(ctx, DECKND, NERR);
    };
    calls.PMPTAB = [](ProgramContext& ctx, BasinResults& results) { PMPTAB(ctx, results); };
    // The basin plot follows the measured boundary.
    calls.BNDGEO = [](ProgramContext& ctx, int16_t& NERR, BasinResults& results) {
        BNDGEO(ctx, NERR, results);
        if (results.boundary.measured) plotBasinMap(ctx);
    };
    // The search hands the chosen storm to the temporal distribution, which
    // makes and prints the hyetograph; the same storm then falls on the
    // basin's subbasins.
    calls.PMSBAS = [](ProgramContext& ctx, int16_t& NERR, BasinResults& results) {
        PMSBAS(ctx, NERR, results,
               [](ProgramContext& c, float SA, AverageDepths& AVGDEP, int16_t& N, BasinResults& r) {
                   TMPDST(c, SA, AVGDEP.values(), N, r);
                   if (!r.temporal.distributed) return;
                   SUBPMS(c, SA, N, r);
                   warnSubbasinFit(c, r);
               });
    };
    calls.exporters = builtExporters(lib, settings);
    calls.PLTSET = [](ProgramContext& ctx, std::string_view KEY, std::string_view VALUE) {
        PLTSET(ctx.plot, KEY, VALUE);
    };
    // The database file, opened by the first write of the run; its statistics
    // go to the report.
    calls.ZCLOSE = [&lib](ProgramContext& ctx) {
        ZCLOSE(lib, ctx.dbfile.IFLTAB);
        ctx.dbfile.DBOPEN = false;
    };
    return calls;
}

}  // namespace kavri
