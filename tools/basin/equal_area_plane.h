// The plane of a deck's coordinates: Lambert azimuthal equal-area on the
// geographic coordinate system of the source, centred on the basin, in
// international miles (1609.344 m), with a false origin in whole miles that
// keeps every coordinate positive.
#pragma once

#include <ogr_spatialref.h>

#include <string>
#include <vector>

#include "basin/plane_ring.h"

namespace kavri::basin {

struct PlaneOrigin {
    double latitude = 0.0;    // degrees
    double longitude = 0.0;   // degrees
    double eastMiles = 0.0;   // false easting
    double northMiles = 0.0;  // false northing
};

class EqualAreaPlane {
  public:
    // Throws BasinError when the source has no geographic base.
    EqualAreaPlane(const OGRSpatialReference& source, const PlaneOrigin& origin);

    // The plane a PROJ string of projString() names, on the source's
    // geographic base. Throws BasinError when it is not such a string.
    static EqualAreaPlane fromProjString(const OGRSpatialReference& source,
                                         const std::string& proj);

    const PlaneOrigin& origin() const { return origin_; }
    const OGRSpatialReference& crs() const { return plane_; }
    std::string projString() const;

    // Points of `from` into the plane, and points of the plane into `to`.
    // Throws BasinError when a point cannot be transformed.
    PlaneRing fromCrs(const std::vector<PlanePoint>& points, const OGRSpatialReference& from) const;
    std::vector<PlanePoint> toCrs(const PlaneRing& points, const OGRSpatialReference& to) const;

  private:
    PlaneOrigin origin_;
    OGRSpatialReference plane_;
};

// Points transformed between two coordinate systems (x east, y north).
std::vector<PlanePoint> transformPoints(const std::vector<PlanePoint>& points,
                                        const OGRSpatialReference& from,
                                        const OGRSpatialReference& to);

}  // namespace kavri::basin
