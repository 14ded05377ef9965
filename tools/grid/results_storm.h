// A computed basin of the results file as the grid takes its storm: the
// boundary, centre and rows in plane miles, the averages and hyetograph.
#pragma once

#include "grid/basin_storm.h"
#include "results/document.h"

namespace kavri::grid {

// `b` must have a boundary, a storm and a hyetograph. Throws
// std::invalid_argument when the storm has no storm-area row or holds a
// value that is not a number.
BasinStorm resultsStorm(const results::Basin& b);

}  // namespace kavri::grid
