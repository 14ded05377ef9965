// Whether a subbasin lies within its basin.
#pragma once

#include <span>
#include <vector>

#include "records/basin.h"
#include "records/basin_results.h"

namespace kavri {

// Marks each subbasin that reaches outside the basin's boundary BX, BY (a
// point or an edge's midpoint outside it by more than a thousandth of the
// basin's size); nothing for a basin given by its area.
void markSubbasinsOutside(const BASIN& basin, std::vector<SubbasinResults>& subbasins);

// True when the point (x, y) lies outside the closed polygon of the first n
// points of X, Y by more than tolerance (in the polygon's units).
bool outsidePolygon(double x, double y, std::span<const float> X, std::span<const float> Y, int n,
                    double tolerance);

}  // namespace kavri
