/*
 * Builds the run's outputs in a fixed order, with the results file last, and just when a path was
 * given, so that it can report what the earlier exporters noted.
 */
#include "export/exporter_list.h"

#include "export/database_exporter.h"
#include "export/punch_exporter.h"
#include "export/results_exporter.h"

namespace kavri {

ExporterList builtExporters(LibraryState& lib, const ExportSettings& settings) {
    ExporterList list;
    list.push_back(std::make_unique<PunchExporter>());
    list.push_back(std::make_unique<DatabaseExporter>(lib));
    if (!settings.resultsPath.empty()) {
        list.push_back(std::make_unique<ResultsExporter>(settings.resultsPath, settings.run));
    }
    return list;
}

}  // namespace kavri
