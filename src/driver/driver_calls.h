// The routines the driver calls that other parts of the program provide: the
// basin card reader, the PMP tables, the boundary, the storm computation, the
// list of exporters of its results, the plot switch and the closing of the
// database file. builtDriverCalls() gives those of this build; tests give their own to
// drive the deck and basin loops.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "dbstore/library_state.h"
#include "export/exporter.h"
#include "export/exporter_list.h"
#include "records/basin_results.h"
#include "records/context.h"

namespace kavri {

struct DriverCalls {
    // Reads one basin pass from the scratch file; sets DECKND at the deck's
    // end and adds its input errors to NERR.
    std::function<void(ProgramContext&, bool& DECKND, int16_t& NERR)> RDBASN;
    // The storm stage computes and prints; what it computes goes to the
    // basin's results.
    // Prints the PMP tables and fills the increments (after HP cards).
    std::function<void(ProgramContext&, BasinResults&)> PMPTAB;
    // Prints, transforms and measures the boundary; adds its calculation
    // errors to NERR.
    std::function<void(ProgramContext&, int16_t& NERR, BasinResults&)> BNDGEO;
    // Computes and prints the storm and its hyetograph; adds calculation
    // errors to NERR.
    std::function<void(ProgramContext&, int16_t& NERR, BasinResults&)> PMSBAS;
    // The outputs, in their order; each is handed every basin's results.
    ExporterList exporters;
    // Sets a plot option ("PLOT" with "ON" or "OFF").
    std::function<void(ProgramContext&, std::string_view KEY, std::string_view VALUE)> PLTSET;
    // Flushes and closes the database file of IFLTAB.
    std::function<void(ProgramContext&)> ZCLOSE;
};

// The routines available in this build, with the exporters the settings ask
// for (builtExporters).
DriverCalls builtDriverCalls(LibraryState& lib, const ExportSettings& settings = {});

}  // namespace kavri
