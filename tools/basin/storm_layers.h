// The placed storms as a GIS file: a GeoPackage with the layers isohyets
// (polygons), storm_centre (points) and basin_outline (polygons), or a
// GeoJSON file (WGS 84) with all of them in one layer told apart by the
// attribute "kind". Written under a temporary name and renamed when whole.
#pragma once

#include <ogr_spatialref.h>

#include <optional>
#include <string>
#include <vector>

#include "basin/plane_ring.h"
#include "results/document.h"

namespace kavri::basin {

// One basin's storm with its shapes in the file's coordinate system.
struct PlacedStorm {
    int deck = 0;
    std::string basin;
    std::optional<double> basinAreaSquareMiles;
    results::Storm storm;
    std::vector<results::Isohyet> rows;             // the isohyets, then the storm-area row
    std::vector<std::vector<PlanePoint>> isohyets;  // rings, in the order of rows
    PlanePoint centre;
    std::vector<PlanePoint> outline;
};

enum class LayerFormat { geopackage, geojson };

// By the extension (.gpkg, .geojson or .json). Throws UsageError for others.
LayerFormat layerFormatOf(const std::string& path);

// Throws BasinError when the file cannot be written; leaves no file then.
void writeStormLayers(const std::string& path, const std::vector<PlacedStorm>& storms,
                      const OGRSpatialReference& crs);

}  // namespace kavri::basin
