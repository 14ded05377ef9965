// RDGENT: the generalized tables from the table file on unit ITAB.
#pragma once

#include "records/context.h"

namespace kavri {

// RDGENT: ReaD the GENeralized Tables.
// Reads GTAB (four tables) and GTAB5: each table a title line (ignored) and
// 33 rows of 19 values read with (10F8.0), two lines a row. A file that ends
// early or holds a field that is not a number ends the run (IoRuntimeError
// naming the file, the line and the reason).
void RDGENT(ProgramContext& ctx);

}  // namespace kavri
