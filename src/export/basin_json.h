// One basin pass of the results file: what it read and reported, and, when
// it was computed, its tables, storm, hyetograph and exports; with where
// it lies on the earth when its comment cards carry a georeference.
#pragma once

#include <array>
#include <optional>

#include "export/georeference.h"
#include "export/json_writer.h"
#include "records/basin_results.h"

namespace kavri {

// Where a georeferenced basin lies on the earth.
struct BasinPlace {
    std::optional<Georeference> georeference;
    std::optional<std::array<double, 2>> stormCentreLonLat;  // degrees east, north
};

// The basin as one JSON object.
void writeBasin(JsonWriter& json, const BasinResults& results, const BasinPlace& place = {});

}  // namespace kavri
