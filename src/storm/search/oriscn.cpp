/*
 * Computes the increments of the selected storm area once, keeps them in PMPINC, and runs trials
 * that each turn the basin, measure the isohyets and score the peak sum. ORIENT in the context is
 * the loop's running variable, so it is left at the last trial, not the best one; the caller takes
 * the result from ORSEL.
 */
#include "storm/search/oriscn.h"

#include "storm/pmp/pmpsix.h"
#include "storm/search/peaksm.h"
#include "storm/search/scan_table.h"
#include "storm/search/stmdep.h"
#include "storm/search/storm_frame.h"

namespace kavri {

namespace {

constexpr int kSaveRow = 18;  // PMPINC row for the increments of the storm area
constexpr int16_t kPageLines = 27;
constexpr float kStep = 10.0f;  // degrees between trials
// One step before the first trial, since trial() adds kStep before it computes anything.
constexpr float kFirstStart = 130.0f;
constexpr int kFirstTrials = 18;  // 140 .. 310
constexpr float kSecondBack = 15.0f;
constexpr int kSecondTrials = 2;  // 5 degrees either side of the best

// One trial at ORIENT + 10.
void trial(ProgramContext& ctx, float sa, const OriscnState& state) {
    float& ORSEL = state.ORSEL;
    float& BEST = state.BEST;
    AverageDepths& AVGDEP = state.AVGDEP;
    ISOHYT& iso = ctx.isohyt;
    STMPAR& stm = ctx.stmpar;
    stm.ORIENT += kStep;
    transformBoundary(ctx, stm.ORIENT);
    isohyetAreasInBasin(ctx, iso.ISTM, state.winding);
    // The storm row is work space for the depth computation, so every trial starts again from the
    // kept increments.
    for (int j = 1; j <= ISOHYT::NINC; ++j) iso.DEPTH(iso.ISTM, j) = iso.PMPINC(kSaveRow, j);
    STMDEP(ctx, sa, stm.ORIENT, stm.PREFOR, state.NERR, AVGDEP);
    const float p = PEAKSM(AVGDEP.values(), stm.NPEAK);
    printScanRow(ctx, sa, stm.ORIENT, AVGDEP, p);
    state.rows.add(scanRow(sa, stm.ORIENT, AVGDEP, p));
    if (p > BEST) {
        BEST = p;
        ORSEL = stm.ORIENT;
    }
}

}  // namespace

void ORISCN(ProgramContext& ctx, float SASEL, const OriscnState& state) {
    ISOHYT& iso = ctx.isohyt;
    STMPAR& stm = ctx.stmpar;
    printScanHeading(ctx, kPageLines, " FIXED STORM AREA SIZE AND VARYING ORIENTATION");
    float sa = SASEL;
    PMPSIX(ctx, sa);
    for (int j = 1; j <= ISOHYT::NINC; ++j) iso.PMPINC(kSaveRow, j) = iso.DEPTH(iso.ISTM, j);
    // Set before the trials, which measure the isohyets up to and including the storm row; sa is
    // by now the clamped area.
    iso.ISOARE(iso.ISTM) = sa;

    stm.ORIENT = kFirstStart;
    for (int t = 0; t < kFirstTrials; ++t) trial(ctx, sa, state);
    // A best of 200 gives a start of 185 and trials at 195 and 205. ORSEL is read once, so a
    // better first trial does not move the second.
    stm.ORIENT = state.ORSEL - kSecondBack;
    for (int t = 0; t < kSecondTrials; ++t) trial(ctx, sa, state);
}

}  // namespace kavri
