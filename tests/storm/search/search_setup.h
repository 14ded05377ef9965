// A basin ready for the storm computation: the shipped pattern tables, the
// PMP depths of the example deck with their increments, and a boundary.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "records/context.h"

namespace kavri::test {

// The PMP depths of the example deck, the increments table filled (its
// printed lines are not kept), NPEAK 3, LINES 14 as after the banner, the
// plot switched off as at the start of a deck.
void prepareStorm(ProgramContext& ctx);

// A boundary of the given points (counter-clockwise) about the storm centre
// (xsc, ysc), one mile to the unit; BAREA is its area.
void setBoundary(ProgramContext& ctx, const std::vector<std::pair<float, float>>& points, float xsc,
                 float ysc);

// A rectangle 120 by 30 miles centred on (50, 50), its long axis at the
// orientation given (degrees clockwise from north).
std::vector<std::pair<float, float>> rectangle(float orientation);

}  // namespace kavri::test
