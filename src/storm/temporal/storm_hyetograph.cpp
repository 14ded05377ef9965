/*
 * Turns basin depths into a hyetograph in time order by two routes. Twelve 6-hour depths go
 * directly into their periods; for shorter intervals the depth-duration table is first averaged
 * over an area and the hyetograph is then read off that curve. DEPMUL enters only at the last step
 * of either route.
 */
#include "storm/temporal/storm_hyetograph.h"

#include "storm/depth/basavg.h"
#include "storm/depth/lnkstm.h"
#include "storm/pmp/table_point.h"
#include "storm/temporal/hyeto.h"

namespace kavri {

void sixHourHyetograph(const TIMDST& timing, std::span<const float> AVGDEP, Hyetograph& HYET) {
    for (int k = 1; k <= 12; ++k) HYET(timing.SEQ(k)) = tablePoint(AVGDEP, k) * timing.DEPMUL;
}

void durationAverages(ProgramContext& ctx, const DurationAveragesRequest& request, int16_t& NERR,
                      DurationAverages& AVGDD) {
    // BASAVG is handed the NXTISO list, so the storm row has to be in it during the call and out
    // again afterwards.
    LNKSTM(ctx.isohyt, request.SA);
    BASAVG(ctx,
           {.NCOL = NDUR,
            .DEPTH = request.DDTAB.values(),
            .AREAIN = request.AREAIN,
            .NXTISO = ctx.isohyt.NXTISO,
            .BAREA = request.BAREA},
           AVGDD.values(), NERR);
    UNLSTM(ctx.isohyt);
}

void curveHyetograph(ProgramContext& ctx, const StormInterval& interval,
                     const DurationAverages& AVGDD, Hyetograph& HYET) {
    // Scaled in a copy, so that the caller's AVGDD stays free of DEPMUL.
    DurationAverages scaled = AVGDD;
    for (float& depth : scaled.values()) depth = depth * ctx.timdst.DEPMUL;
    HYETO(ctx,
          {.interval = interval,
           .DURMIN = DURMIN.values(),
           .AVGDD = scaled.values(),
           .NVAL = NDUR,
           .SEQ = ctx.timdst.SEQ},
          HYET);
}

}  // namespace kavri
