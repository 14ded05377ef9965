// The placed storms as a GIS file: a GeoPackage with the layers isohyets
// (polygons), storm_centre (points) and basin_outline (polygons), and
// subbasins (polygons) when a basin has them, or a
// GeoJSON file (WGS 84) with all of them in one layer told apart by the
// attribute "kind". Written whole or not at all (basin/output_file.h).
#pragma once

#include <ogr_spatialref.h>

#include <optional>
#include <string>
#include <vector>

#include "basin/plane_ring.h"
#include "results/document.h"

namespace kavri::basin {

// A subbasin's outline with the storm's averages over it.
struct PlacedSubbasin {
    std::string name;
    std::optional<double> areaSquareMiles;
    std::vector<double> averageDepthsInches;  // the 6-hour increments
    double totalInches = 0;                   // its hyetograph's, NaN when it has none
    std::vector<PlanePoint> outline;
};

// One basin's storm with its shapes in the file's coordinate system.
struct PlacedStorm {
    int deck = 0;
    std::string basin;
    std::optional<double> basinAreaSquareMiles;
    results::Storm storm;
    std::vector<results::Isohyet> rows;  // the isohyets (the storm's own row when not standard)
    std::string stormAreaLabel;          // the row that is the storm area
    std::vector<std::vector<PlanePoint>> isohyets;  // rings, in the order of rows
    PlanePoint centre;
    std::vector<PlanePoint> outline;
    std::vector<PlacedSubbasin> subbasins;
};

enum class LayerFormat { geopackage, geojson };

// By the extension (.gpkg, .geojson or .json). Throws UsageError for others.
LayerFormat layerFormatOf(const std::string& path);

// Throws BasinError when the file cannot be written; the file is then as it
// was. With `update` an existing GeoPackage keeps every other layer and
// table, and only the layers written here are replaced.
void writeStormLayers(const std::string& path, const std::vector<PlacedStorm>& storms,
                      const OGRSpatialReference& crs, bool update = false);

}  // namespace kavri::basin
