// The run's outputs: the list of exporters the driver hands each basin's
// results to. A new output is a new Exporter and one line in
// builtExporters().
#pragma once

#include <string>

#include "dbstore/library_state.h"
#include "export/exporter.h"
#include "export/results_document.h"

namespace kavri {

// What the command line asked of the outputs.
struct ExportSettings {
    std::string resultsPath;  // J=, empty for no results file
    RunFacts run;             // the run as known at its start, for the results file
};

// In their order: the punch cards, the database file, the results file.
ExporterList builtExporters(LibraryState& lib, const ExportSettings& settings);

}  // namespace kavri
