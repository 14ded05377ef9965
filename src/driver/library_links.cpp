#include "driver/library_links.h"

#include <iostream>

#include "dbstore/library_state.h"
#include "driver/fatal_lines.h"
#include "records/date_clock_of.h"

namespace kavri {

void connectLibraries(LibraryState& lib, ProgramContext& ctx) {
    lib.clock = dateClockOf(ctx.clock);
    // A message for a unit that is not connected goes to standard output, so
    // that nothing the library says is lost. The lines of a fault go to
    // standard error as well, where a user sees them.
    setMessageSink(lib,
                   [&ctx, faults = FatalLines()](int32_t unit, const std::string& line) mutable {
                       if (faults.isPartOfFault(line)) ctx.units.consoleErr() << line << '\n';
                       if (IoUnit* u = ctx.units.find(unit)) {
                           u->writeRecord(line);
                       } else {
                           std::cout << line << '\n';
                       }
                   });
}

void disconnectLibraries(LibraryState& lib) {
    lib.clock = {};
    setMessageSink(lib, {});
}

}  // namespace kavri
