// The program's start-up before the report: the four names by keyword, the
// deck and the outputs checked before anything is created, the scratch and
// table files opened and the tables read, and only then the report and
// punch files opened.
#pragma once

#include <string>

#include "cmdline/attach_state.h"
#include "records/context.h"

namespace kavri {

// The names the run was started with, for the results file.
struct StartedFiles {
    std::string input;      // the deck as assigned ("CON" for the console)
    std::string tableFile;  // the table file opened
    std::string results;    // the results file (keyword JSON); empty for none
};

// Stops the run (ProgramStop) on a help request, a command line or files
// that cannot be used, or a table file that cannot be read. Sets DBNAME and
// the report's name in the outcome.
StartedFiles startProgram(ProgramContext& ctx, AttachState& attach);

}  // namespace kavri
