// Page control of the report: a page holds 60 lines, counted in LINES. Every
// printing routine (driver, storm tables, plots) asks it before a block.
#pragma once

#include <cstdint>

#include "records/context.h"

namespace kavri {

inline constexpr int kPageLength = 60;

// PAGFIT: PAGe FIT.
// Starts a new report page (a line holding only the new-page control "1";
// LINES := 1) when N more lines would not fit on the current one. The caller
// then prints its block and adds its own count to LINES.
void PAGFIT(ProgramContext& ctx, int16_t N);

}  // namespace kavri
