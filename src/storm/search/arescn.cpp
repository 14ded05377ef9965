/*
 * Tries the isohyet areas one by one as the storm area, with the orientation held, and keeps the
 * one with the greatest peak sum. Each trial loads the storm row with its area within the basin
 * and its increments, has STMDEP compute the average depths from them, and scores these with
 * PEAKSM.
 */
#include "storm/search/arescn.h"

#include "storm/search/peaksm.h"
#include "storm/search/scan_table.h"
#include "storm/search/stmdep.h"
#include "storm/search/storm_frame.h"

namespace kavri {

namespace {

constexpr int kScannedAreas = 17;         // ISOARE(1..17): 10 to 25000
constexpr float kLargestArea = 20000.0f;  // the PMP depths end here
constexpr int16_t kPageLines = 51;

}  // namespace

void ARESCN(ProgramContext& ctx, float& SASEL, float& BEST, int16_t& NERR, AverageDepths& AVGDEP,
            ScanRows& rows) {
    ISOHYT& iso = ctx.isohyt;
    STMPAR& stm = ctx.stmpar;
    printScanHeading(ctx, kPageLines, " VARYING STORM AREA SIZE AND FIXED ORIENTATION");
    for (int i = 1; i <= kScannedAreas; ++i) {
        float sa = iso.ISOARE(i);
        if (sa > kLargestArea) {
            sa = kLargestArea;
            // AREAIN(i) belongs to the area before it was limited, so the limited area has to be
            // measured for itself.
            iso.AREAIN(iso.ISTM) = areaInBasin(ctx, kLargestArea);
        } else {
            iso.AREAIN(iso.ISTM) = iso.AREAIN(i);
        }
        for (int j = 1; j <= ISOHYT::NINC; ++j) iso.DEPTH(iso.ISTM, j) = iso.PMPINC(i, j);
        STMDEP(ctx, sa, stm.ORIENT, stm.PREFOR, NERR, AVGDEP);
        const float p = PEAKSM(AVGDEP.values(), stm.NPEAK);
        printScanRow(ctx, sa, stm.ORIENT, AVGDEP, p);
        rows.add(scanRow(sa, stm.ORIENT, AVGDEP, p));
        if (p > BEST) {
            BEST = p;
            SASEL = sa;
        }
    }
}

}  // namespace kavri
