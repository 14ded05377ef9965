/*
 * Carries the basin boundary into the storm-centred frame and measures how much of an isohyet
 * ellipse falls inside it. transformBoundary has to run first, since the area functions read the
 * XS, YS it writes. Two shortcuts save measurements: a repeated area within one loop, and a
 * KeptFrame saved from an earlier one. Both are off while the plot is on, because measuring is
 * also what draws.
 */
#include "storm/search/storm_frame.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "storm/geometry/bndxfm.h"
#include "storm/geometry/ellaxs.h"
#include "storm/geometry/ellbas.h"
#include "storm/plot/plot_drawing.h"

namespace kavri {

void transformBoundary(ProgramContext& ctx, float PHI) {
    BASIN& basin = ctx.basin;
    BNDXFM({.N = basin.NBND,
            .X = basin.BX.values(),
            .Y = basin.BY.values(),
            .PHI = PHI,
            .XC = basin.XSC,
            .YC = basin.YSC,
            .SCL = basin.SCALE},
           basin.XS.values(), basin.YS.values());
}

namespace {

float areaInBasin(ProgramContext& ctx, float S, PolygonMemo* polygon) {
    float a = 0.0f;
    float b = 0.0f;
    ELLAXS(S, a, b);
    PlotDrawing plot(ctx.plot);
    return ELLBAS({.A = a,
                   .B = b,
                   .X = ctx.basin.XS.values(),
                   .Y = ctx.basin.YS.values(),
                   .N = ctx.basin.NBND},
                  polygon, ctx.plot.PLTOFF ? nullptr : &plot);
}

}  // namespace

float areaInBasin(ProgramContext& ctx, float S) {
    return areaInBasin(ctx, S, nullptr);
}

float areaInBasin(ProgramContext& ctx, float S, PolygonMemo& polygon) {
    return areaInBasin(ctx, S, &polygon);
}

void isohyetAreasInBasin(ProgramContext& ctx, int last, TurnedWinding& winding) {
    ISOHYT& iso = ctx.isohyt;
    PolygonMemo polygon(winding);  // XS, YS stay as they are through the loop
    // Starts below any finite area, so the first isohyet is measured without a search. A NaN area
    // equals no earlier one, so it is measured too, and std::max then leaves this value as it was.
    float largest = -std::numeric_limits<float>::infinity();
    for (int i = 1; i <= last; ++i) {
        const float S = iso.ISOARE(i);
        // With nothing drawn, an isohyet of the area of one before it (the
        // storm area a standard one) has the same area within the basin.
        if (ctx.plot.PLTOFF && !(S > largest)) {
            // An area above all earlier ones cannot be a repeat, so only the others are searched
            // for. With areas 10, 25, 50, 25 the fourth is not above 50, the search stops at row 2
            // and AREAIN(4) copies AREAIN(2).
            int same = 1;
            while (same < i && !(iso.ISOARE(same) == S)) ++same;
            if (same < i) {
                iso.AREAIN(i) = iso.AREAIN(same);
                continue;
            }
        }
        largest = std::max(largest, S);
        iso.AREAIN(i) = areaInBasin(ctx, S, &polygon);
    }
}

void keepFrame(const ProgramContext& ctx, int rows, KeptFrame& frame) {
    // The arrays are copied whole; rows limits which AREAIN entries a later lookup may return.
    frame.rows = rows;
    frame.NBND = ctx.basin.NBND;
    frame.XS = ctx.basin.XS;
    frame.YS = ctx.basin.YS;
    frame.ISOARE = ctx.isohyt.ISOARE;
    frame.AREAIN = ctx.isohyt.AREAIN;
}

float areaInBasin(ProgramContext& ctx, int i, PolygonMemo& polygon, const KeptFrame& frame) {
    // The same bits, so that a NaN matches itself and -0 does not match 0.
    const auto same = [](const auto& a, const auto& b) {
        // NOLINTNEXTLINE(bugprone-suspicious-memory-comparison)
        return std::memcmp(&a, &b, sizeof(a)) == 0;
    };
    const float S = ctx.isohyt.ISOARE(i);
    // XS, YS are compared over their full length, so a difference beyond NBND also leads to a new
    // measurement, which costs time but not accuracy.
    if (ctx.plot.PLTOFF && i <= frame.rows && same(S, frame.ISOARE(i)) &&
        frame.NBND == ctx.basin.NBND && same(frame.XS, ctx.basin.XS) &&
        same(frame.YS, ctx.basin.YS))
        return frame.AREAIN(i);
    return areaInBasin(ctx, S, &polygon);
}

}  // namespace kavri
