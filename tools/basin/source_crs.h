// The coordinate system a georeference recorded: an EPSG code or WKT,
// nothing else (no file names, no network look-ups), x east and y north.
#pragma once

#include <ogr_spatialref.h>

#include <string>

namespace kavri::basin {

// Throws BasinError naming `where` when the text is neither.
OGRSpatialReference sourceCrs(const std::string& text, const std::string& where);

}  // namespace kavri::basin
