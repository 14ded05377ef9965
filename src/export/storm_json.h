// The computed parts of a basin in the results file, each null when the
// basin did not get that far.
#pragma once

#include "export/results_json.h"
#include "records/basin_results.h"

namespace kavri {

// The PMP depths by duration and area, the HP card points and the 6-hour
// increments by storm area (null without HP cards in the pass).
ResultsJson pmpJson(const BasinResults& results);

// The boundary as used, its scale, area, centroid and principal axis (null
// for a basin given by its area).
ResultsJson boundaryJson(const BasinResults& results);

// The rows of one placement scan.
ResultsJson scanJson(const ScanRows& scan);

// The chosen storm and its isohyets.
ResultsJson stormJson(const BasinResults& results);

// The depth-duration table (null at 6-hour intervals).
ResultsJson depthDurationJson(const BasinResults& results);

// The hyetograph with the time of each value.
ResultsJson hyetographJson(const BasinResults& results);

// A hyetograph HYET of the basin's interval and multiplier (t), dated by
// where db stored it.
ResultsJson seriesJson(const TemporalResults& t, const Hyetograph& HYET, const StoredStorm& db);

}  // namespace kavri
