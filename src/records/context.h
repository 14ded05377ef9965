// One run, one context: the program's records, the unit table with the run's
// files, the clock, the card reader's lasting state and what the run has
// achieved so far. The driver creates
// the context and passes it by reference; tests make a fresh one each.
#pragma once

#include <iosfwd>

#include "platform/clock.h"
#include "platform/unit_table.h"
#include "records/card_reader_state.h"
#include "records/input_log.h"
#include "records/records.h"
#include "records/run_outcome.h"

namespace kavri {

struct ProgramContext : ProgramRecords {
    // Units on the console of the process.
    ProgramContext() = default;
    // Units whose console reads in and writes out.
    ProgramContext(std::istream& in, std::ostream& out) : units(in, out) {}
    // Units whose console reads in, writes out and reports trouble to err.
    ProgramContext(std::istream& in, std::ostream& out, std::ostream& err) : units(in, out, err) {}
    ProgramContext(const ProgramContext&) = delete;
    ProgramContext& operator=(const ProgramContext&) = delete;

    UnitTable units;
    Clock clock;
    CardReaderState reader;
    RunOutcome outcome;
    InputLog inputLog;
};

}  // namespace kavri
