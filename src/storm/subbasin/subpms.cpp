/*
 * Applies the storm already chosen for the basin to each of its subbasins. SUBPMS copies an
 * outline into the results and subbasinStorm measures, averages and distributes it; marking and
 * printing follow once the list is done. The isohyet depths in ctx are read and not recomputed, so
 * they must still be those of the basin's storm of area SA. A subbasin that fails does not stop
 * the next, and its computed flag, set as the last step, tells the report what happened.
 */
#include "storm/subbasin/subpms.h"

#include <algorithm>

#include "common/numeric.h"
#include "records/error_message.h"
#include "storm/depth/basavg.h"
#include "storm/depth/lnkstm.h"
#include "storm/geometry/bndxfm.h"
#include "storm/geometry/ellaxs.h"
#include "storm/geometry/ellbas.h"
#include "storm/geometry/outline_measure.h"
#include "storm/subbasin/subbasin_checks.h"
#include "storm/subbasin/subprt.h"
#include "storm/temporal/finite_values.h"
#include "storm/temporal/storm_hyetograph.h"

namespace kavri {

namespace {

void noAreaError(ProgramContext& ctx, const SubbasinResults& sub, int16_t& NERR) {
    static const Format f = Format::constant(
        "(/,' *** KAVRI ERROR 31 --- SB CARD NO.',I4,/,' OUTLINE OF SUBBASIN ',A8,"
        "' ENCLOSES NO AREA.')");
    writeMessage(ctx, f, {int32_t{sub.card}, sub.SNAME});
    countError(ctx, 31, sub.card, NERR);
}

// AREAIN(i) of the isohyets i = 1..ISTM within the outline XS, YS of n
// points in the storm frame; nothing is drawn.
void isohyetAreasWithin(ProgramContext& ctx, std::span<const float> XS, std::span<const float> YS,
                        int16_t n, Array1<float, ISOHYT::NROWS>& AREAIN) {
    const ISOHYT& iso = ctx.isohyt;
    // The memo holds what depends on one outline, so each call makes its own and shares it over
    // the isohyets.
    PolygonMemo polygon;
    for (int i = 1; i <= iso.ISTM; ++i) {
        float a = 0.0f;
        float b = 0.0f;
        ELLAXS(iso.ISOARE(i), a, b);
        AREAIN(i) = ELLBAS({.A = a, .B = b, .X = XS, .Y = YS, .N = n}, &polygon);
    }
}

}  // namespace

bool subbasinStorm(ProgramContext& ctx, float SA, const TemporalResults& basinTemporal,
                   SubbasinResults& sub, int16_t& NERR) {
    const BASIN& basin = ctx.basin;
    ISOHYT& iso = ctx.isohyt;
    const int n = std::clamp<int>(sub.NBND, 0, BASIN::MAXBND);
    const OutlineMeasure measure = measureOutline(sub.SX, sub.SY, n, basin.SCALE);
    if (!measure.enclosesArea) {
        noAreaError(ctx, sub, NERR);
        return false;
    }
    sub.area = measure.area;

    // Local arrays, so that the basin's own boundary XS, YS in the storm frame is not overwritten.
    Array1<float, BASIN::MAXBND> XS;
    Array1<float, BASIN::MAXBND> YS;
    BNDXFM({.N = static_cast<int16_t>(n),
            .X = sub.SX.values(),
            .Y = sub.SY.values(),
            .PHI = ctx.stmpar.ORIENT,
            .XC = basin.XSC,
            .YC = basin.YSC,
            .SCL = basin.SCALE},
           XS.values(), YS.values());
    isohyetAreasWithin(ctx, XS.values(), YS.values(), static_cast<int16_t>(n), sub.AREAIN);

    // The isohyet depths are the basin's: they depend on the storm alone.
    int16_t errors = 0;
    // BASAVG follows NXTISO and needs the storm row in it. The row is unlinked before the first
    // return below, so the next subbasin starts from the plain list.
    LNKSTM(iso, SA);
    BASAVG(ctx,
           {.NCOL = ISOHYT::NINC,
            .DEPTH = iso.DEPTH.values(),
            .AREAIN = sub.AREAIN,
            .NXTISO = iso.NXTISO,
            .BAREA = sub.area},
           sub.AVGDEP.values(), errors);
    UNLSTM(iso);
    // The table averages are made only when the 6-hour averages gave no error and the basin itself
    // has a table; the choice of hyetograph below follows the same flag.
    if (errors == 0 && basinTemporal.tabulated) {
        sub.tabulated = true;
        durationAverages(
            ctx, {.SA = SA, .DDTAB = basinTemporal.DDTAB, .AREAIN = sub.AREAIN, .BAREA = sub.area},
            errors, sub.AVGDD);
    }
    // Errors are counted from 0 for each subbasin, so those already in NERR do not reject this
    // one. The sum is formed in 32 bits and then brought into the range of NERR.
    if (errors != 0) {
        NERR = clampInt16(int32_t{NERR} + errors);
        return false;
    }
    if (sub.tabulated) {
        curveHyetograph(ctx, basinTemporal.interval, sub.AVGDD, sub.HYET);
    } else {
        sixHourHyetograph(ctx.timdst, sub.AVGDEP.values(), sub.HYET);
    }
    // This comes before computed is set, so a value that is not finite leaves the subbasin without
    // a printed hyetograph even though HYET has been filled.
    if (!allFinite(sub.AVGDEP.values()) || !allFinite(sub.AVGDD.values()) ||
        !allFinite(sub.HYET.values())) {
        notFiniteError(ctx, "SUBBASIN", NERR);
        return false;
    }
    sub.computed = true;
    return true;
}

void SUBPMS(ProgramContext& ctx, float SA, int16_t& NERR, BasinResults& results) {
    // Cleared before the empty-list return, so no subbasins of an earlier run remain in the
    // results.
    results.subbasins.clear();
    const std::vector<Subbasin>& list = ctx.subbas.list;
    if (list.empty()) return;
    results.subbasins.reserve(list.size());
    for (const Subbasin& s : list) {
        SubbasinResults& sub = results.subbasins.emplace_back();
        sub.SNAME = s.SNAME;
        sub.card = s.card;
        sub.NBND = s.points();
        sub.SX = s.SX;
        sub.SY = s.SY;
        // The returned flag is not needed here, because sub.computed carries the same outcome to
        // the report.
        subbasinStorm(ctx, SA, results.temporal, sub, NERR);
    }
    // Covers every subbasin, including those that got no hyetograph, since it depends on the
    // outlines alone.
    markSubbasinsOutside(ctx.basin, results.subbasins);
    printSubbasins(ctx, results);
}

}  // namespace kavri
