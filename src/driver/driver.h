// The program driver after the files are connected: the banner, the
// generalized tables, the deck loop with its basin passes, and shutdown.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/stop.h"
#include "dbstore/library_state.h"
#include "driver/driver_calls.h"
#include "records/context.h"

namespace kavri {

// The state of one deck's basin loop.
struct DeckState {
    bool DECKND = false;            // the basin reader reached the deck's ZZ card
    bool CALCOK = true;             // no basin pass of this deck has had an error
    int32_t number = 0;             // 1 for the run's first deck
    std::size_t commentsTaken = 0;  // comment cards handed to a pass's results
};

// Start-up once the tables are read: the libraries connected, the banner with
// block letters, DBOPEN := false.
void startReport(LibraryState& lib, ProgramContext& ctx);

// Start-up after the files are connected: the generalized tables (RDGENT),
// then startReport. The tables come first so that a table file that cannot
// be read stops the run before the report holds anything.
void startRun(LibraryState& lib, ProgramContext& ctx);

// Processes decks until the input ends: each deck is read and listed, the
// banner follows, the deck defaults are set and its basin passes run.
void runDecks(ProgramContext& ctx, const DriverCalls& calls);

// Hands the results of a basin whose hyetograph was made to each exporter of
// the list, in its order.
void exportResults(ProgramContext& ctx, const DriverCalls& calls, BasinResults& results);

// The run's end for each exporter: what one could not finish goes to
// standard error ("kavri: " and its sentence). Returns exitStatus, or 1 in
// place of 0 when an exporter could not finish.
int endExports(const ProgramContext& ctx, const DriverCalls& calls, int exitStatus);

// One basin pass of a deck: reads the basin's cards, reports input errors,
// and while the deck is error-free computes the basin, hands its results to
// the exporters when its hyetograph was made, and starts a new page. At the
// pass's end (also when the run stops in it) each exporter is handed the
// results with what the pass read.
void runBasinPass(ProgramContext& ctx, const DriverCalls& calls, DeckState& deck);

// Closes the database file when it was opened and the units in the order
// INP, IPUN, ISCR (deleted), ITAB, IOUT, then writes "NORMAL END OF KAVRI" to
// standard output.
void shutdown(LibraryState& lib, ProgramContext& ctx, const DriverCalls& calls);

// The end of a run that a signal stopped during a store (SignalStop): one
// line on standard error saying what was being stored and how far it got,
// the database file closed as ZCLOSE does, the units closed as by shutdown
// but without the normal end message. Returns the stop's exit status.
int stopBySignal(LibraryState& lib, ProgramContext& ctx, const DriverCalls& calls,
                 const SignalStop& stop);

// startRun, runDecks and shutdown.
void runDriver(LibraryState& lib, ProgramContext& ctx, const DriverCalls& calls);
// The same with the program's own calls.
void runDriver(LibraryState& lib, ProgramContext& ctx);

}  // namespace kavri
