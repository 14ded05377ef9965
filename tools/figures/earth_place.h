// The basin's plane placed on the earth with PROJ, from the georeference
// its cards carry: the names of the coordinate systems, a graticule of
// meridians and parallels over a view, each line as points in map units,
// and the latitude and longitude of a point of the plane.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "figures/results.h"
#include "figures/scene.h"

namespace kavri::figures {

struct GraticuleLine {
    bool meridian = false;
    double degrees = 0;           // the longitude of a meridian, the latitude of a parallel
    std::string label;            // "91.25° W", "39.5° N"
    std::vector<Point> mapUnits;  // along the line, across the view and a little beyond
};

struct EarthPlace {
    std::string crs;          // the source CRS's name and code: "WGS 84 (EPSG:4326)"
    std::string geographic;   // the geographic CRS of the latitudes and longitudes
    std::string planeMethod;  // the plane's projection: "Lambert Azimuthal Equal Area"
    std::vector<GraticuleLine> lines;
    std::optional<Point> centreLonLat;  // of the point asked for, when PROJ gives it
};

// The place of the view (a rectangle in map units) and of `centre`; empty,
// with the reason in `why`, when PROJ cannot read the CRS or the plane or
// take the view to latitudes and longitudes.
std::optional<EarthPlace> earthPlace(const Georeference& geo, const Rect& viewMapUnits,
                                     Point centre, std::string& why);

// "39.1812° N, 91.1206° W".
std::string latitudeLongitude(Point lonLat);

}  // namespace kavri::figures
