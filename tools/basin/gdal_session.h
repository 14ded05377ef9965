// GDAL for one run of kavri-basin: every driver registered, GDAL's own
// messages kept back (the commands say what went wrong in their words, with
// GDAL's last message as the reason).
#pragma once

#include <ogr_spatialref.h>

#include <memory>
#include <string>

namespace kavri::basin {

void startGdal();

// GDAL's last error message, or "" when it has none.
std::string gdalReason();

// ": " and GDAL's last message, or "" when it has none.
std::string withGdalReason();

// A coordinate system with x east (longitude) and y north (latitude),
// whatever the authority's axis order.
void useEastNorth(OGRSpatialReference& crs);

struct TransformDeleter {
    void operator()(OGRCoordinateTransformation* t) const;
};
using Transform = std::unique_ptr<OGRCoordinateTransformation, TransformDeleter>;

// Throws BasinError when PROJ has no way between the two.
Transform makeTransform(const OGRSpatialReference& from, const OGRSpatialReference& to);

}  // namespace kavri::basin
