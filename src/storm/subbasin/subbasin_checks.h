// Whether the subbasins fit their basin: warnings on standard error, the
// storm computed all the same.
#pragma once

#include "records/basin_results.h"
#include "records/context.h"

namespace kavri {

// Warns when the areas of the subbasins add up to more than 1 % off the
// basin's area, and for each subbasin that reaches outside the basin's
// boundary (a point or an edge's midpoint outside it by more than a
// thousandth of the basin's size); marks such a subbasin outside.
void checkSubbasinFit(ProgramContext& ctx, BasinResults& results);

// True when the point (x, y) lies outside the closed polygon of the first n
// points of X, Y by more than tolerance (in the polygon's units).
bool outsidePolygon(double x, double y, std::span<const float> X, std::span<const float> Y, int n,
                    double tolerance);

}  // namespace kavri
