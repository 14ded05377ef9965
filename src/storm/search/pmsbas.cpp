/*
 * Settles what is fixed and what is searched, runs the scans, then computes the chosen storm
 * afresh for the report, the plot and the results. The scans and the final pass share the
 * context's boundary, isohyet table and ORIENT, each overwriting what the last left there; only
 * SASEL and ORSEL carry the choice across. The temporal distribution comes last, after the storm
 * has been copied to the results.
 */
#include "storm/search/pmsbas.h"

#include <cmath>
#include <string>

#include "records/page_fit.h"
#include "storm/geometry/bndori.h"
#include "storm/geometry/ellaxs.h"
#include "storm/plot/plot.h"
#include "storm/pmp/pmpsix.h"
#include "storm/search/arescn.h"
#include "storm/search/oriscn.h"
#include "storm/search/stmdep.h"
#include "storm/search/storm_frame.h"
#include "storm/search/storm_table.h"

namespace kavri {

namespace {

constexpr int16_t kStormPageLines = 29;
constexpr float kFromAxis = -0.1f;  // a searched orientation above this starts at the axis
constexpr int16_t kStormPlotOption = 2;

// The storm of the isohyet table as the report shows it.
void keepChosenStorm(const ProgramContext& ctx, float SA, const AverageDepths& AVGDEP,
                     ChosenStorm& storm) {
    const ISOHYT& iso = ctx.isohyt;
    const BASIN& basin = ctx.basin;
    storm.computed = true;
    storm.SA = SA;
    storm.ORIENT = ctx.stmpar.ORIENT;
    storm.PREFOR = ctx.stmpar.PREFOR;
    storm.XSC = basin.XSC;
    storm.YSC = basin.YSC;
    storm.NPEAK = ctx.stmpar.NPEAK;
    storm.NISO = iso.NISO;
    storm.ISTM = iso.ISTM;
    storm.LABEL = iso.LABEL;
    storm.ISOARE = iso.ISOARE;
    storm.AREAIN = iso.AREAIN;
    // The axes are derived from the areas for every row, the storm row included, so ISOARE(ISTM)
    // must already hold the storm area.
    for (int i = 1; i <= ISOHYT::NROWS; ++i)
        ELLAXS(iso.ISOARE(i), storm.semiMajor(i), storm.semiMinor(i));
    storm.DEPTH = iso.DEPTH;
    for (int j = 1; j <= ISOHYT::NINC; ++j) storm.AVGDEP(j) = AVGDEP(j);
    storm.NBND = basin.NBND;
    storm.XS = basin.XS;
    storm.YS = basin.YS;
}

}  // namespace

void PMSBAS(ProgramContext& ctx, int16_t& NERR, BasinResults& results,
            const TemporalDistribution& TMPDST) {
    ISOHYT& iso = ctx.isohyt;
    STMPAR& stm = ctx.stmpar;
    BASIN& basin = ctx.basin;
    PlotState& plot = ctx.plot;
    // Cleared first, so a scan that is skipped leaves no rows from an earlier computation.
    results.areaScan = ScanRows{};
    results.orientationScan = ScanRows{};
    results.storm = ChosenStorm{};

    // Both flags are taken now because STMARE and ORIENT are overwritten with the chosen values
    // further down.
    const bool areaFixed = iso.STMARE > 0.0f;
    float SASEL = iso.STMARE;
    const bool orientFixed = stm.ORIENT > 0.0f;
    if (!orientFixed) {
        // An ORIENT of -140 starts the search at 140, while 0 or -0.05 falls to the principal
        // axis.
        if (stm.ORIENT < kFromAxis) {
            stm.ORIENT = std::fabs(stm.ORIENT);
        } else {
            stm.ORIENT = BNDORI(basin);
            results.boundary.principalAxisFound = true;
            results.boundary.principalAxis = stm.ORIENT;
        }
    }
    // Here the axis is only recorded for the results; ORIENT keeps the value given.
    if (!results.boundary.principalAxisFound && basin.NBND > 0) {
        results.boundary.principalAxisFound = true;
        results.boundary.principalAxis = BNDORI(basin);
    }
    stm.ORIENT = normalOrientation(stm.ORIENT);
    float ORSEL = stm.ORIENT;

    AverageDepths AVGDEP;
    TurnedWinding winding;  // the boundary's about the storm centre
    KeptFrame first;        // the frame of the area scan
    if (!ctx.cardsn.SISEEN) {
        transformBoundary(ctx, stm.ORIENT);
        // Carried from the area scan into the orientation scan, so a new orientation must beat the
        // score already reached at the starting one. With a fixed area it stays 0, and the first
        // trial with a positive peak sum takes over.
        float BEST = 0.0f;
        if (!areaFixed) {
            isohyetAreasInBasin(ctx, iso.NISO, winding);
            keepFrame(ctx, iso.NISO, first);
            ARESCN(ctx, SASEL, BEST, NERR, AVGDEP, results.areaScan);
        }
        if (!orientFixed)
            ORISCN(ctx, SASEL,
                   {.ORSEL = ORSEL,
                    .BEST = BEST,
                    .NERR = NERR,
                    .AVGDEP = AVGDEP,
                    .rows = results.orientationScan,
                    .winding = winding});
    }

    // The chosen storm, computed again and drawn.
    PAGFIT(ctx, kStormPageLines);
    iso.STMARE = SASEL;
    float SA = SASEL;
    stm.ORIENT = ORSEL;
    // The last orientation trial left the boundary turned to its own angle, so it is turned again
    // to the chosen one.
    transformBoundary(ctx, stm.ORIENT);
    const bool stormPlot = ctx.cardio.IPLOT >= kStormPlotOption;
    if (stormPlot) PLTSET(plot, "PLOT", "ON");
    PLTCLR(plot);
    PLTBND(plot, basin.XS.values(), basin.YS.values(), basin.NBND);
    // Refills the storm row, which the scans used for their trials, with the increments STMDEP
    // starts from; SA is clamped here, while STMARE keeps SASEL.
    PMPSIX(ctx, SA);
    iso.ISOARE(iso.ISTM) = SA;
    if (!ctx.cardsn.SISEEN) {
        PolygonMemo polygon(winding);  // XS, YS stay as they are through the loop
        for (int i = 1; i <= iso.ISTM; ++i) {
            // The label is set before the isohyet is handled, so that each one has its own plot
            // character.
            PLTSET(plot, "CHAR", std::string(1, iso.LABEL(i)));
            iso.AREAIN(i) = areaInBasin(ctx, i, polygon, first);
        }
    }
    printStormHeading(ctx, SA);
    STMDEP(ctx, SA, stm.ORIENT, stm.PREFOR, NERR, AVGDEP);
    printIsohyetTable(ctx, AVGDEP);
    // Copied before TMPDST runs, because that step may use AVGDEP as work space.
    keepChosenStorm(ctx, SA, AVGDEP, results.storm);
    PLTPRT(ctx);
    // A later basin of the deck that asks for no storm plot gets none.
    if (stormPlot) PLTSET(plot, "PLOT", "OFF");

    // NERR is the caller's count and is not reset here, so an error counted earlier also holds
    // this step back. Testing TMPDST matters because calling an empty std::function throws.
    if (NERR == 0 && TMPDST) TMPDST(ctx, SA, AVGDEP, NERR, results);
}

}  // namespace kavri
