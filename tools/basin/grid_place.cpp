/*
 * Settles which coordinate system a basin's grid uses and converts points between it and the
 * storm's plane in miles. gridPlace comes first, and the other functions branch on the fields it
 * sets. While metresOfThePlane is true, toGrid and toPlane only change miles to metres and back;
 * with a --crs system they go through the EqualAreaPlane. mapping and latitudesAndLongitudes
 * describe the same system for the output and give empty results when there is none.
 */
#include "basin/grid_place.h"

#include <cmath>

#include "basin/errors.h"
#include "basin/gdal_session.h"
#include "basin/source_crs.h"
#include "grid/plane_metres.h"

namespace kavri::basin {

GridPlace gridPlace(const std::optional<Georeference>& geo,
                    const std::optional<std::string>& crsText, const std::string& where) {
    GridPlace place;
    // Without a georeference the default GridPlace is the answer: no coordinate system, and metres
    // of the plane. A --crs is refused then, as nothing ties the plane to the earth.
    if (!geo) {
        if (crsText) {
            throw BasinError(where + " carries no georeference; --crs cannot place its grid");
        }
        return place;
    }
    const OGRSpatialReference source = sourceCrs(geo->sourceCrs, where);
    place.plane.emplace(EqualAreaPlane::fromProjString(source, geo->plane));
    OGRSpatialReference geographic;
    // Takes the geographic system underlying the source, so the cells' latitudes and longitudes
    // are on the source's own datum, not necessarily WGS 84.
    geographic.CopyGeogCSFrom(&source);
    // Fixes the axis order to east, north. latitudesAndLongitudes relies on it when it reads x as
    // the longitude.
    useEastNorth(geographic);
    place.geographic = geographic;
    if (crsText) {
        OGRSpatialReference crs;
        // Drops any earlier GDAL error, so that the error state after the parse belongs to this
        // text.
        CPLErrorReset();
        // A definition, not a file or a look-up on the network.
        const char* const options[] = {"ALLOW_NETWORK_ACCESS=NO", "ALLOW_FILE_ACCESS=NO", nullptr};
        if (crs.SetFromUserInput(crsText->c_str(), options) != OGRERR_NONE) {
            throw UsageError("--crs '" + *crsText + "' is no coordinate system" + withGdalReason());
        }
        useEastNorth(crs);
        place.crs = crs;
        // Has to go with a system of the user's own: left true, toGrid and toPlane would merely
        // scale the miles and ignore place.crs.
        place.metresOfThePlane = false;
    } else {
        OGRSpatialReference metric = place.plane->crs();
        metric.SetProjCS("kavri-basin Lambert azimuthal equal-area, metres");
        // Rescales the linear parameters along with the unit, so the plane's origin stays where it
        // was and coordinates are simply miles × 1609.344. That is why metresOfThePlane may remain
        // true here.
        metric.SetLinearUnitsAndUpdateParameters(SRS_UL_METER, 1.0);
        place.crs = metric;
    }
    return place;
}

std::vector<grid::GridPoint> toGrid(const GridPlace& place,
                                    const std::vector<grid::GridPoint>& miles) {
    std::vector<grid::GridPoint> out;
    if (place.metresOfThePlane) return grid::planeMetres(miles);
    PlaneRing ring;
    for (const auto& p : miles) ring.push_back({p.x, p.y});
    for (const PlanePoint& p : place.plane->toCrs(ring, *place.crs)) out.push_back({p.x, p.y});
    return out;
}

grid::ToPlane toPlane(const GridPlace& place) {
    if (place.metresOfThePlane) return grid::metresToPlane();
    // Overwrites the points in place, index by index, so fromCrs has to give one point for each it
    // receives, in the same order.
    return [&place](std::vector<grid::GridPoint>& points) {
        std::vector<PlanePoint> in;
        for (const auto& p : points) in.push_back({p.x, p.y});
        const PlaneRing plane = place.plane->fromCrs(in, *place.crs);
        for (std::size_t i = 0; i < points.size(); ++i) points[i] = {plane[i].x, plane[i].y};
    };
}

grid::GridMapping mapping(const GridPlace& place) {
    grid::GridMapping m;
    if (!place.crs) return m;
    const OGRSpatialReference& crs = *place.crs;
    // exportToWkt allocates the text and the caller frees it. CPLFree accepts null, so the one
    // call below serves success and failure alike.
    char* wkt = nullptr;
    const char* options[] = {"FORMAT=WKT2_2019", nullptr};
    if (crs.exportToWkt(&wkt, options) == OGRERR_NONE && wkt) m.wkt = wkt;
    CPLFree(wkt);
    OGRErr err = OGRERR_NONE;
    m.values.emplace_back("semi_major_axis", crs.GetSemiMajor(&err));
    m.values.emplace_back("inverse_flattening", crs.GetInvFlattening(&err));
    if (crs.IsGeographic()) {
        m.name = "latitude_longitude";
        m.geographic = true;
        m.coordinateUnits = "degrees";
        return m;
    }
    const char* units = nullptr;
    const double metres = crs.GetLinearUnits(&units);
    // Any unit but the metre is written as its length in metres with six decimals: the
    // international foot becomes "0.304800 m".
    m.coordinateUnits = std::fabs(metres - 1.0) < 1e-12 ? "m" : std::to_string(metres) + " m";
    const char* projection = crs.GetAttrValue("PROJECTION");
    const std::string kind = projection ? projection : "";
    // Gives angles in degrees; a parameter that the projection does not have reads as 0.
    const auto parm = [&](const char* name) { return crs.GetNormProjParm(name, 0.0); };
    if (kind == SRS_PT_LAMBERT_AZIMUTHAL_EQUAL_AREA) {
        m.name = "lambert_azimuthal_equal_area";
        m.values.emplace_back("longitude_of_projection_origin", parm(SRS_PP_LONGITUDE_OF_CENTER));
        m.values.emplace_back("latitude_of_projection_origin", parm(SRS_PP_LATITUDE_OF_CENTER));
    } else if (kind == SRS_PT_TRANSVERSE_MERCATOR) {
        m.name = "transverse_mercator";
        m.values.emplace_back("scale_factor_at_central_meridian", parm(SRS_PP_SCALE_FACTOR));
        m.values.emplace_back("longitude_of_central_meridian", parm(SRS_PP_CENTRAL_MERIDIAN));
        m.values.emplace_back("latitude_of_projection_origin", parm(SRS_PP_LATITUDE_OF_ORIGIN));
    } else {
        return m;  // only the WKT names it
    }
    m.values.emplace_back("false_easting", parm(SRS_PP_FALSE_EASTING));
    m.values.emplace_back("false_northing", parm(SRS_PP_FALSE_NORTHING));
    return m;
}

std::vector<double> latitudesAndLongitudes(const GridPlace& place, const grid::GridFrame& f,
                                           std::vector<double>& longitudes) {
    std::vector<double> latitudes;
    if (!place.crs || !place.geographic) return latitudes;
    std::vector<PlanePoint> centres;
    // Row by row, columns within each row, so cell (r, c) is at r × columns + c: with 3 columns,
    // row 1, column 2 is entry 5. Longitudes are appended under the same index, so the caller
    // passes an empty vector.
    for (std::size_t r = 0; r < f.rows; ++r) {
        for (std::size_t c = 0; c < f.columns; ++c)
            centres.push_back({f.centre(r, c).x, f.centre(r, c).y});
    }
    for (const PlanePoint& p : transformPoints(centres, *place.crs, *place.geographic)) {
        longitudes.push_back(p.x);
        latitudes.push_back(p.y);
    }
    return latitudes;
}

}  // namespace kavri::basin
