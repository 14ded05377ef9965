// Checks of a layer's coordinates against its coordinate system, and
// longitudes taken the short way round, so that a polygon across the
// antimeridian is read as the small polygon it is.
#pragma once

#include <ogr_spatialref.h>

#include <string>

#include "basin/plane_ring.h"

namespace kavri::basin {

// Throws BasinError, naming the system and the extent, when the points
// cannot be coordinates of `crs`: beyond the degrees of a geographic
// system, or degrees in a projected one (all within longitude and latitude
// and together less than a kilometre across). `where` begins the message.
void checkCoordinatesFit(const PlaneRing& points, const OGRSpatialReference& crs,
                         const std::string& where);

// Longitudes in degrees with every step between neighbours the short way
// round (at most 180 degrees), centred on -180..180. Throws BasinError
// when the ring then goes round a pole.
PlaneRing shortWayRound(const PlaneRing& lonLat, const std::string& where);

}  // namespace kavri::basin
