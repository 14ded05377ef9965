// Connects the libraries that keep run-wide state of their own to this run:
// the date routines read the run's clock, and the database library writes its
// messages to the run's units.
#pragma once

#include "dbstore/library_state.h"
#include "records/context.h"

namespace kavri {

// Called once at the start of the run, before anything is printed.
void connectLibraries(LibraryState& lib, ProgramContext& ctx);

// Undoes connectLibraries, before the context goes away: the date routines go
// back to the system clock and library messages to standard output.
void disconnectLibraries(LibraryState& lib);

// Disconnects when it goes out of scope (declare it after the context).
struct LibraryLinksGuard {
    explicit LibraryLinksGuard(LibraryState& lib) : lib_(lib) {}
    LibraryLinksGuard(const LibraryLinksGuard&) = delete;
    LibraryLinksGuard& operator=(const LibraryLinksGuard&) = delete;
    ~LibraryLinksGuard() { disconnectLibraries(lib_); }

  private:
    LibraryState& lib_;
};

}  // namespace kavri
