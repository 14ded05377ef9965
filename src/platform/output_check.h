// Outputs whose last records must reach the system: a flush or close that
// fails ends the run with a message naming the file and the system's reason.
#pragma once

#include <string>

#include "platform/io_unit.h"
#include "platform/unit_table.h"

namespace kavri {

// "I/O ERROR <n> <doing> UNIT <u> (<file>): <reason>"; the console is named
// with its standard stream.
std::string describeIoError(const IoUnit& unit, int err, const char* doing);

// Flushes or closes the unit (not connected: nothing to do); a failure is an
// OutputWriteError.
void flushOrStop(IoUnit& unit);
void flushOrStop(UnitTable& units, int unit);
void closeOrStop(UnitTable& units, int unit);

}  // namespace kavri
