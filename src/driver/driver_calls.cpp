#include "driver/driver_calls.h"

#include "driver/rdbasn.h"
#include "storm/geometry/bndgeo.h"
#include "storm/plot/plot.h"
#include "storm/pmp/pmptab.h"

namespace kavri {

DriverCalls builtDriverCalls() {
    DriverCalls calls;
    calls.RDBASN = [](ProgramContext& ctx, bool& DECKND, int16_t& NERR) {
        RDBASN(ctx, DECKND, NERR);
    };
    calls.PMPTAB = [](ProgramContext& ctx) { PMPTAB(ctx); };
    calls.BNDGEO = [](ProgramContext& ctx, int16_t& NERR) { BNDGEO(ctx, NERR); };
    calls.PMSBAS = [](ProgramContext&, int16_t&) {};  // until the storm search is built
    calls.PLTSET = [](ProgramContext& ctx, std::string_view KEY, std::string_view VALUE) {
        PLTSET(ctx.plot, KEY, VALUE);
    };
    calls.ZCLOSE = [](ProgramContext&) {};  // no database file is opened yet
    return calls;
}

}  // namespace kavri
