// A coordinate system as messages name it: "EPSG:32614 (WGS 84 / UTM zone
// 14N)", or its name alone when it has no EPSG code.
#pragma once

#include <ogr_spatialref.h>

#include <string>

namespace kavri::basin {

std::string crsLabel(const OGRSpatialReference& crs);

}  // namespace kavri::basin
