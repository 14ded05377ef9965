// Grid positions of map points under the current scale.
#pragma once

#include <cstdint>

#include "records/plot_state.h"

namespace kavri {

// Column of map x: integer part of (x - PLTXMN) * PLTXSC + 1.5.
int32_t plotColumn(const PlotState& plot, float x);

// Line of map y counted from the bottom: integer part of
// (y - PLTYMN) * PLTYSC + 1.5.
int32_t plotRow(const PlotState& plot, float y);

// Lines and columns in use, limited to the grid held.
int32_t plotRows(const PlotState& plot);
int32_t plotColumns(const PlotState& plot);

// Puts PLTCHR at the column and the line counted from the bottom, when both
// lie within the lines and columns in use.
void markCell(PlotState& plot, int32_t column, int32_t row);

// Puts PLTCHR where the map point falls, if it falls on the grid.
void markPoint(PlotState& plot, float x, float y);

}  // namespace kavri
