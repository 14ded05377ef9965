// Warnings on a basin's storm centre and preferred orientation: values a
// basin without its own SC or HO card takes from an earlier basin (as the
// deck format defines, but rarely what a deck put together from separate
// basins means), and a storm centre outside the basin's boundary.
#pragma once

#include <cstdint>

#include "records/context.h"

namespace kavri {

// Before the storm of the pass (of deck `deck`) is computed: a warning for
// the storm centre (basins with a boundary) and for a preferred orientation
// other than 0 that the pass did not set but an earlier basin did.
void warnInheritedValues(ProgramContext& ctx, int32_t deck);

// After the boundary is measured: a warning when the storm centre lies
// outside the boundary BX, BY (a point on it counts as inside).
void warnCentreOutside(ProgramContext& ctx);

// At the pass's end: the values the pass set are noted as set by its basin
// in deck `deck`, and the marks of this pass cleared.
void noteValuesSet(ProgramContext& ctx, int32_t deck);

// Whether (x, y) lies inside or on the polygon of the first n points of xs, ys.
bool insideOrOnPolygon(const float* xs, const float* ys, int n, float x, float y);

}  // namespace kavri
