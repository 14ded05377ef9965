// Page control of the report for the storm routines: a page holds 60 lines,
// counted in LINES.
#pragma once

#include <cstdint>

#include "records/context.h"

namespace kavri {

// Starts a new report page (a line holding only "1"; LINES := 1) when N more
// lines would not fit on the current one. The caller prints its block and
// adds its own count to LINES.
void fitPage(ProgramContext& ctx, int16_t N);

}  // namespace kavri
