// Where a basin's grid lies: the grid's coordinate system (the basin's
// equal-area plane in metres, or the one --crs names), the way from the
// grid's coordinates to the plane of the storm field (miles), the CF grid
// mapping of the coordinate system, and the cells' latitudes and longitudes.
#pragma once

#include <ogr_spatialref.h>

#include <optional>
#include <string>
#include <vector>

#include "basin/equal_area_plane.h"
#include "basin/georeference.h"
#include "grid/cell_sampling.h"
#include "grid/grid_description.h"
#include "grid/grid_frame.h"

namespace kavri::basin {

struct GridPlace {
    std::optional<OGRSpatialReference> crs;  // none: the deck's own plane, in metres
    std::optional<EqualAreaPlane> plane;     // the basin's, when georeferenced
    std::optional<OGRSpatialReference> geographic;
    bool metresOfThePlane = true;  // grid = plane miles × 1609.344
};

// Throws BasinError naming `where` for a georeference it cannot use or a
// --crs without one, UsageError for a --crs that is no coordinate system.
GridPlace gridPlace(const std::optional<Georeference>& geo,
                    const std::optional<std::string>& crsText, const std::string& where);

// Points of the plane (miles) in the grid's coordinates.
std::vector<grid::GridPoint> toGrid(const GridPlace& place,
                                    const std::vector<grid::GridPoint>& miles);

// The grid's coordinates into the plane; `place` must outlive it.
grid::ToPlane toPlane(const GridPlace& place);

grid::GridMapping mapping(const GridPlace& place);

// The latitudes of the cells' centres (rows north to south), and their
// longitudes into `longitudes`; none when the grid has no place on earth.
std::vector<double> latitudesAndLongitudes(const GridPlace& place, const grid::GridFrame& f,
                                           std::vector<double>& longitudes);

}  // namespace kavri::basin
