// One basin pass of the results file: what it read and reported, and, when
// it was computed, its tables, storm, hyetograph and exports.
#pragma once

#include "export/results_json.h"
#include "records/basin_results.h"

namespace kavri {

ResultsJson basinJson(const BasinResults& results);

}  // namespace kavri
