// The one polygon of a GIS layer that a basin outline comes from: the
// layer (by name, or the only one), the feature (by FID, by an attribute
// filter, or the only one), and of its geometry the outer ring of the
// largest part.
#pragma once

#include <ogr_spatialref.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "basin/plane_ring.h"

namespace kavri::basin {

struct SourceQuery {
    std::string path;
    std::string layer;                 // "" for the only layer
    std::optional<long long> feature;  // FID
    std::optional<std::string> where;  // an OGR SQL attribute filter
    std::string assignedCrs;           // the layer's coordinate system, "" for its own
    std::string nameField;             // the field of the names, "" for NAME
};

struct SourcePolygon {
    PlaneRing outer;          // in the layer's coordinates, x east, y north
    OGRSpatialReference crs;  // the layer's coordinate system
    std::string layerName;
    long long fid = 0;
    std::string name;  // the feature's name field, "" when none
};

// Warnings (a part or holes left out) go to `warnings`. Throws BasinError
// when the layer cannot be read, the feature is not found or not one, or it
// has no polygon.
SourcePolygon readSourcePolygon(const SourceQuery& query, std::ostream& warnings);

// Every feature of the layer (its feature and filter are not used), in the
// layer's order. Throws BasinError as above, and for a name field the layer
// does not have or a layer without features.
std::vector<SourcePolygon> readSourcePolygons(const SourceQuery& query, std::ostream& warnings);

}  // namespace kavri::basin
