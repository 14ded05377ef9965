// The printed boundary of a basin: its name, the points in groups of ten and
// the scale.
#pragma once

#include "records/context.h"

namespace kavri {

// Prints the first n boundary points in the order held, after a page check;
// LINES grows by the lines printed.
void printBoundary(ProgramContext& ctx, int n);

}  // namespace kavri
