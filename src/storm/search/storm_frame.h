// The basin in the storm-centred frame and the isohyet areas within it.
#pragma once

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

// AREAIN(i) := areaInBasin(ISOARE(i)) for i = 1..last (what depends on the
// boundary alone made once for all of them, its winding sum once for all
// frames about the storm centre).
void isohyetAreasInBasin(ProgramContext& ctx, int last, TurnedWinding& winding);

}  // namespace kavri
