// The computed parts of a basin in the results file, each written as null
// when the basin did not get that far.
#pragma once

#include "export/json_writer.h"
#include "records/basin_results.h"

namespace kavri {

// The PMP depths by duration and area, the HP card points and the 6-hour
// increments by storm area (null without HP cards in the pass).
void writePmp(JsonWriter& json, const BasinResults& results);

// The boundary as used, its scale, area, centroid and principal axis (null
// for a basin given by its area).
void writeBoundary(JsonWriter& json, const BasinResults& results);

// The rows of one placement scan.
void writeScan(JsonWriter& json, const ScanRows& scan);

// The chosen storm and its isohyets.
void writeStorm(JsonWriter& json, const BasinResults& results);

// The depth-duration table (null at 6-hour intervals).
void writeDepthDuration(JsonWriter& json, const BasinResults& results);

// The hyetograph with the time of each value.
void writeHyetograph(JsonWriter& json, const BasinResults& results);

// A hyetograph HYET of the basin's interval and multiplier (t), dated by
// where db stored it.
void writeSeries(JsonWriter& json, const TemporalResults& t, const Hyetograph& HYET,
                 const StoredStorm& db);

}  // namespace kavri
