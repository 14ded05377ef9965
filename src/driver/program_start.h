// The program's start-up before the report: the four names by keyword, the
// deck and the outputs checked before anything is created, the scratch and
// table files opened and the tables read, and only then the report and
// punch files opened.
#pragma once

#include "cmdline/attach_state.h"
#include "records/context.h"

namespace kavri {

// Stops the run (ProgramStop) on a help request, a command line or files
// that cannot be used, or a table file that cannot be read. Sets DBNAME and
// the report's name in the outcome.
void startProgram(ProgramContext& ctx, AttachState& attach);

}  // namespace kavri
