/*
 * Prints and measures the basin outline, then hands the area and centroid on to the basin record,
 * the listing and the results. The results are reset and filled with the outline before measuring,
 * so a boundary without area still leaves its points there, with the basin's area and storm centre
 * untouched.
 */
#include "storm/geometry/bndgeo.h"

#include <algorithm>

#include "common/numeric.h"
#include "platform/unit_format.h"
#include "records/error_message.h"
#include "storm/geometry/boundary_listing.h"
#include "storm/geometry/outline_measure.h"

namespace kavri {

void BNDGEO(ProgramContext& ctx, int16_t& NERR, BasinResults& results) {
    static const Format noArea =
        Format::constant("(/' *** KAVRI ERROR 22 --- BASIN BOUNDARY ENCLOSES NO AREA.')");
    static const Format areaLines = Format::constant(
        "(/' BASIN AREA =',F8.1,' SQ. MI.'//' BASIN CENTROID COORDINATES,   X =',F10.1,"
        "',   Y =',F10.1)");
    BASIN& basin = ctx.basin;
    const int n = std::clamp<int>(basin.NBND, 0, BASIN::MAXBND);

    printBoundary(ctx, n);
    BoundaryResults& kept = results.boundary;
    kept = BoundaryResults{};
    kept.NBND = static_cast<int16_t>(n);
    kept.BX = basin.BX;
    kept.BY = basin.BY;
    kept.SCALE = basin.SCALE;
    const OutlineMeasure polygon = measureOutline(basin.BX, basin.BY, n, basin.SCALE);
    if (!polygon.enclosesArea) {
        writeMessage(ctx, noArea, {});
        countError(ctx, 22, 0, NERR);
        return;
    }
    // The first copy was taken before the measurement, so a reversed outline has to be copied
    // again to match the basin record.
    if (polygon.reversed) {
        kept.BX = basin.BX;  // counter-clockwise, as used from here on
        kept.BY = basin.BY;
    }
    basin.BAREA = polygon.area;
    writeFormatted(ctx.units, ctx.cardio.IOUT, areaLines,
                   {basin.BAREA, polygon.xcen, polygon.ycen});
    // The format prints four lines, two of them blank; the sum is made in 32 bits and then clamped
    // to the 16-bit counter.
    ctx.cardio.LINES = clampInt16(int32_t{ctx.cardio.LINES} + 4);
    kept.measured = true;
    kept.BAREA = basin.BAREA;
    kept.xCentroid = polygon.xcen;
    kept.yCentroid = polygon.ycen;

    // A centre already set is kept; setting the flag makes the centroid count as one from here on.
    if (!ctx.cardsn.SCSEEN) {
        basin.XSC = polygon.xcen;
        basin.YSC = polygon.ycen;
        ctx.cardsn.SCSEEN = true;
    }
}

}  // namespace kavri
