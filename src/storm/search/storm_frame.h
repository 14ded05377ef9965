// The basin in the storm-centred frame and the isohyet areas within it.
#pragma once

#include <cstdint>

#include "records/context.h"
#include "storm/geometry/polygon_memo.h"

namespace kavri {

// XS, YS := the boundary about the storm centre (XSC, YSC), in miles, with
// an ellipse of orientation PHI along the x axis.
void transformBoundary(ProgramContext& ctx, float PHI);

// Area within the basin (XS, YS) of the isohyet ellipse of area S; the part
// inside the basin is drawn on the plot with the current character.
float areaInBasin(ProgramContext& ctx, float S);

// The same with what depends on XS, YS alone kept in the memo, which serves
// while XS, YS stay as they are.
float areaInBasin(ProgramContext& ctx, float S, PolygonMemo& polygon);

// The isohyet areas within the basin of one storm frame, rows 1..rows, kept
// so that the same frame (the same XS, YS to the bit) need not measure the
// same isohyets again while nothing is drawn.
struct KeptFrame {
    int rows = 0;
    int16_t NBND = 0;
    Array1<float, BASIN::MAXBND> XS;
    Array1<float, BASIN::MAXBND> YS;
    Array1<float, ISOHYT::NROWS> ISOARE;
    Array1<float, ISOHYT::NROWS> AREAIN;
};

// frame := the current frame and its AREAIN(1..rows).
void keepFrame(const ProgramContext& ctx, int rows, KeptFrame& frame);

// AREAIN(i) as kept when the current frame is the kept one, the plot is off
// and ISOARE(i) is as kept (the same bits); otherwise areaInBasin of it.
float areaInBasin(ProgramContext& ctx, int i, PolygonMemo& polygon, const KeptFrame& frame);

// AREAIN(i) := areaInBasin(ISOARE(i)) for i = 1..last (what depends on the
// boundary alone made once for all of them, its winding sum once for all
// frames about the storm centre).
void isohyetAreasInBasin(ProgramContext& ctx, int last, TurnedWinding& winding);

}  // namespace kavri
