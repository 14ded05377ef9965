/*
 * Spreads one basin's storm depths over time and prints the result. TMPDST resets the basin's
 * temporal results and then fills HYET, either directly from the 6-hour depths or, below 360
 * minutes, through a printed depth-duration table and its basin averages. Both routes meet at one
 * check for finite values, which decides whether the hyetograph is printed and marked distributed.
 */
#include "storm/temporal/tmpdst.h"

#include <array>

#include "common/numeric.h"
#include "platform/unit_format.h"
#include "records/hyetograph.h"
#include "records/page_fit.h"
#include "storm/depth/lnkstm.h"
#include "storm/temporal/ddcurv.h"
#include "storm/temporal/depth_duration.h"
#include "storm/temporal/finite_values.h"
#include "storm/temporal/hyeprt.h"
#include "storm/temporal/report_lines.h"
#include "storm/temporal/storm_hyetograph.h"

namespace kavri {

namespace {

using temporal::addLines;
using temporal::report;

// Under 6 hours: the depth-duration table, its basin averages and the
// hyetograph read off their curve.
void distributeWithinPeriods(ProgramContext& ctx, float SA, int16_t& NERR,
                             TemporalResults& temporal) {
    static const Format heading = Format::constant(
        "(/,/,' TIME INTERVAL =',F5.0,' MINUTES',/,"
        "' 1-HR TO 6-HR RATIO FOR ISOHYET A AT 20000 SQ. MI. =',F5.3,/)");
    static const Format average = Format::constant("(/,' AVERAGE ',19F6.2)");
    const TIMDST& timing = ctx.timdst;
    PAGFIT(ctx, 30);
    report(ctx, heading, {timing.TINT, timing.RATIO1});
    addLines(ctx, 4);

    DepthDurationTable& DDTAB = temporal.DDTAB;
    DurationAverages& AVGDD = temporal.AVGDD;
    temporal.tabulated = true;
    // The row is linked just for DDCURV and must be out again before durationAverages, which links
    // and unlinks it itself.
    LNKSTM(ctx.isohyt, SA);
    DDCURV(ctx, SA, timing.RATIO1, DURMIN.values(), DDTAB);
    UNLSTM(ctx.isohyt);
    durationAverages(
        ctx, {.SA = SA, .DDTAB = DDTAB, .AREAIN = ctx.isohyt.AREAIN, .BAREA = ctx.basin.BAREA},
        NERR, AVGDD);

    std::array<OutValue, NDUR> values{};
    for (int c = 1; c <= NDUR; ++c) values[static_cast<std::size_t>(c - 1)] = AVGDD(c);
    report(ctx, average, values);
    // The format's leading slash puts a blank line before the averages, hence two lines.
    addLines(ctx, 2);

    curveHyetograph(ctx, temporal.interval, AVGDD, temporal.HYET);
}

}  // namespace

void TMPDST(ProgramContext& ctx, float SA, std::span<const float> AVGDEP, int16_t& NERR,
            BasinResults& results) {
    const TIMDST& timing = ctx.timdst;
    TemporalResults& temporal = results.temporal;
    // Resetting first keeps an earlier call's values from surviving when the check below returns
    // early.
    temporal = TemporalResults{};
    temporal.interval = stormInterval(timing.TINT);
    temporal.RATIO1 = timing.RATIO1;
    temporal.DEPMUL = timing.DEPMUL;
    Hyetograph& HYET = temporal.HYET;
    if (timing.TINT >= 360.0f) {
        sixHourHyetograph(timing, AVGDEP, HYET);
    } else {
        distributeWithinPeriods(ctx, SA, NERR, temporal);
    }
    // The inputs are tested as well as HYET because neither route reads both: the curve route does
    // not use AVGDEP, so a NaN there would not show in HYET.
    if (!allFinite(AVGDEP) || !allFinite(ctx.isohyt.DEPTH.values()) || !allFinite(HYET.values())) {
        notFiniteError(ctx, "BASIN", NERR);
        return;
    }
    HYEPRT(ctx, HYET, temporal.interval, ctx.basin.BNAME);
    temporal.distributed = true;
}

}  // namespace kavri
