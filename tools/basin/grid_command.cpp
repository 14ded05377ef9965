// kavri-basin grid: a basin's placed storm from the results file as
// gridded precipitation, one grid per interval of its hyetograph, in
// netCDF or GeoTIFF.
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "basin/commands.h"
#include "basin/equal_area_plane.h"
#include "basin/errors.h"
#include "basin/gdal_session.h"
#include "basin/georeference.h"
#include "basin/grid_results.h"
#include "basin/replacing_file.h"
#include "basin/source_crs.h"
#include "basin/storm_results.h"
#include "grid/basin_storm.h"
#include "grid/cell_sampling.h"
#include "grid/geotiff_writer.h"
#include "grid/grid_storm.h"
#include "grid/netcdf_writer.h"

namespace kavri::basin {
namespace {

constexpr double kMetresPerMile = 1609.344;
constexpr double kMillimetresPerInch = 25.4;
// Values of a grid at the most (1 GiB of them in memory); the sampling's
// weights are refused earlier, at 25 million cells.
constexpr double kMostValues = 268435456.0;

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// The one computed basin the options name (or the file's only one).
const BasinResult& chooseBasin(const std::vector<BasinResult>& basins, const GridOptions& o) {
    const BasinResult* chosen = nullptr;
    for (const BasinResult& b : basins) {
        if (o.basin && b.name != trimmed(*o.basin)) continue;
        if (!b.computed || !b.storm || !b.boundaryMapUnits) continue;
        if (chosen != nullptr) {
            throw BasinError(o.results + ": more than one computed basin" +
                             (o.basin ? " named " + trimmed(*o.basin) : std::string()) +
                             "; name one with --basin NAME");
        }
        chosen = &b;
    }
    if (chosen == nullptr) {
        throw BasinError(o.results + ": no computed basin with a boundary" +
                         (o.basin ? " named " + trimmed(*o.basin) : std::string()));
    }
    return *chosen;
}

const GridTiming& timingOf(const GridResults& extras, const BasinResult& b,
                           const std::string& results) {
    for (const GridTiming& t : extras.basins) {
        if (t.deck == b.deck && t.name == b.name) return t;
    }
    throw BasinError(results + ": basin " + b.name + " has no hyetograph");
}

grid::BasinStorm basinStorm(const BasinResult& b, const GridTiming& t) {
    const double scale = b.scaleMilesPerMapUnit;
    const StormResult& s = *b.storm;
    grid::BasinStorm storm;
    storm.name = b.name;
    for (const PlanePoint& p : *b.boundaryMapUnits)
        storm.outline.push_back({p.x * scale, p.y * scale});
    storm.areaSquareMiles = b.areaSquareMiles.value_or(0.0);
    storm.centre = {s.centreMapUnits.x * scale, s.centreMapUnits.y * scale};
    storm.orientationDegrees = s.orientationDegrees;
    for (std::size_t i = 0; i < s.isohyets.size(); ++i) {
        const IsohyetResult& r = s.isohyets[i];
        grid::StormRow row;
        row.label = r.label;
        row.stormArea = r.label == "+";
        row.ellipse = {r.areaSquareMiles, r.semiMajorMiles, r.semiMinorMiles};
        for (std::size_t k = 0; k < grid::kPeriods && k < r.depthsInches.size(); ++k) {
            row.increments[k] = r.depthsInches[k];
        }
        for (const auto& [label, depths] : t.durations) {
            if (label == r.label) row.durations = depths;
        }
        storm.rows.push_back(row);
    }
    for (std::size_t k = 0; k < grid::kPeriods && k < s.averageDepthsInches.size(); ++k) {
        storm.averageIncrements[k] = s.averageDepthsInches[k];
    }
    storm.averageDurations = t.averageDurations;
    storm.intervalMinutes = static_cast<float>(t.intervalMinutes);
    storm.multiplier = static_cast<float>(t.multiplier);
    storm.hyetograph = t.values;
    return storm;
}

// The grid's coordinate system and the way from it to the field's plane.
struct GridPlace {
    std::optional<OGRSpatialReference> crs;  // none: the deck's own plane, in metres
    std::optional<EqualAreaPlane> plane;     // the basin's, when georeferenced
    std::optional<OGRSpatialReference> geographic;
    bool metresOfThePlane = true;  // grid = plane miles × 1609.344
};

GridPlace gridPlace(const BasinResult& b, const GridOptions& o) {
    GridPlace place;
    const std::string where = o.results + ", basin " + b.name;
    const std::optional<Georeference> geo = basinGeoreference(b.comments, where);
    if (!geo) {
        if (o.crs) {
            throw BasinError(where + " carries no georeference; --crs cannot place its grid");
        }
        return place;
    }
    const OGRSpatialReference source = sourceCrs(geo->sourceCrs, where);
    place.plane.emplace(EqualAreaPlane::fromProjString(source, geo->plane));
    OGRSpatialReference geographic;
    geographic.CopyGeogCSFrom(&source);
    useEastNorth(geographic);
    place.geographic = geographic;
    if (o.crs) {
        OGRSpatialReference crs;
        CPLErrorReset();
        // A definition, not a file or a look-up on the network.
        const char* const options[] = {"ALLOW_NETWORK_ACCESS=NO", "ALLOW_FILE_ACCESS=NO", nullptr};
        if (crs.SetFromUserInput(o.crs->c_str(), options) != OGRERR_NONE) {
            throw UsageError("--crs '" + *o.crs + "' is no coordinate system" + withGdalReason());
        }
        useEastNorth(crs);
        place.crs = crs;
        place.metresOfThePlane = false;
    } else {
        OGRSpatialReference metric = place.plane->crs();
        metric.SetProjCS("kavri-basin Lambert azimuthal equal-area, metres");
        metric.SetLinearUnitsAndUpdateParameters(SRS_UL_METER, 1.0);
        place.crs = metric;
    }
    return place;
}

std::vector<grid::GridPoint> toGrid(const GridPlace& place,
                                    const std::vector<grid::GridPoint>& miles) {
    std::vector<grid::GridPoint> out;
    if (place.metresOfThePlane) {
        for (const auto& p : miles) out.push_back({p.x * kMetresPerMile, p.y * kMetresPerMile});
        return out;
    }
    PlaneRing ring;
    for (const auto& p : miles) ring.push_back({p.x, p.y});
    for (const PlanePoint& p : place.plane->toCrs(ring, *place.crs)) out.push_back({p.x, p.y});
    return out;
}

grid::ToPlane toPlane(const GridPlace& place) {
    if (place.metresOfThePlane) {
        return [](std::vector<grid::GridPoint>& points) {
            for (auto& p : points) p = {p.x / kMetresPerMile, p.y / kMetresPerMile};
        };
    }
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
    m.coordinateUnits = std::fabs(metres - 1.0) < 1e-12 ? "m" : std::to_string(metres) + " m";
    const char* projection = crs.GetAttrValue("PROJECTION");
    const std::string kind = projection ? projection : "";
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

std::string clock(long long minutes) {
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld", minutes / 60, minutes % 60);
    return text;
}

// "1999-01-01T00:00:00" as "1999-01-01 00:00:00".
std::string udunitsTime(std::string iso) {
    for (char& c : iso) {
        if (c == 'T') c = ' ';
    }
    return iso;
}

void describeTimes(const GridTiming& t, std::size_t steps, grid::GridDescription& d) {
    const bool dated = t.start && t.times.size() == steps;
    d.timeUnits = dated ? "minutes since " + udunitsTime(*t.start) : "hours";
    const double unit = dated ? 1.0 : 60.0;
    for (std::size_t i = 0; i < steps; ++i) {
        const long long end = i < t.minutesFromStart.size()
                                  ? t.minutesFromStart[i]
                                  : static_cast<long long>(i + 1) * t.intervalMinutes;
        d.stepEnd.push_back(double(end) / unit);
        d.stepStart.push_back(double(end - t.intervalMinutes) / unit);
        d.stepLabels.push_back(dated ? t.times[i] : "+" + clock(end) + " from the storm's start");
    }
}

std::vector<double> latitudesAndLongitudes(const GridPlace& place, const grid::GridFrame& f,
                                           std::vector<double>& longitudes) {
    std::vector<double> latitudes;
    if (!place.crs || !place.geographic) return latitudes;
    std::vector<PlanePoint> centres;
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

std::string totalPath(const std::string& output) {
    const std::filesystem::path p(output);
    return (p.parent_path() / (p.stem().string() + "-total" + p.extension().string())).string();
}

}  // namespace

void runGrid(const GridOptions& o, std::ostream& err) {
    refuseOverwriting(o.output, o.results);
    const std::vector<BasinResult> basins = readStormResults(o.results);
    const GridResults extras = readGridResults(o.results);
    const BasinResult& b = chooseBasin(basins, o);
    const GridTiming& timing = timingOf(extras, b, o.results);
    const grid::BasinStorm storm = basinStorm(b, timing);
    const std::string where = o.results + ", basin " + b.name;

    std::optional<grid::StormField> field;
    grid::StormTiming stormTiming;
    grid::PatternDepths depths;
    try {
        field.emplace(grid::stormField(storm));
        stormTiming = grid::stormTiming(storm);
        depths = grid::patternDepths(storm);
    } catch (const std::invalid_argument& e) {
        throw BasinError(where + ": " + e.what());
    }
    const GridPlace place = gridPlace(b, o);
    const std::vector<grid::GridPoint> outline = toGrid(place, storm.outline);
    const auto byX = [](const grid::GridPoint& a, const grid::GridPoint& b) { return a.x < b.x; };
    const auto byY = [](const grid::GridPoint& a, const grid::GridPoint& b) { return a.y < b.y; };
    const auto [westmost, eastmost] = std::minmax_element(outline.begin(), outline.end(), byX);
    const auto [southmost, northmost] = std::minmax_element(outline.begin(), outline.end(), byY);
    const double west = westmost->x, east = eastmost->x;
    const double south = southmost->y, north = northmost->y;
    const bool geographic = place.crs && place.crs->IsGeographic();
    double cell = o.cell.value_or(grid::defaultCellSize(west, south, east, north));
    if (!o.cell && geographic) cell = std::max(east - west, north - south) / 50.0;
    grid::GridFrame frame;
    try {
        frame = grid::frameOver(west, south, east, north, o.margin, cell);
    } catch (const std::invalid_argument& e) {
        throw UsageError(e.what());
    }
    const grid::CellWeights weights =
        grid::sampleCells(frame, *field, storm.outline, toPlane(place));
    grid::CellHyetograph cells(stormTiming, depths);
    if (double(frame.cells()) * double(cells.steps()) > kMostValues) {
        throw UsageError("the grid would hold " + std::to_string(frame.cells()) + " cells of " +
                         std::to_string(cells.steps()) +
                         " steps, more than 268 million values; choose larger cells");
    }
    const bool mm = o.units == GridUnits::millimetres;
    const grid::GridStorm gridded =
        grid::gridStorm(frame, weights, cells, mm ? kMillimetresPerInch : 1.0);

    grid::GridDescription d;
    d.mapping = mapping(place);
    d.units = mm ? "mm" : "in";
    describeTimes(timing, gridded.steps, d);
    d.latitude = latitudesAndLongitudes(place, frame, d.longitude);
    d.title = "Probable maximum storm for " + b.name;
    d.attributes = {{"source", "kavri-basin grid"},
                    {"kavri_basin", b.name},
                    {"kavri_version", extras.run.programVersion},
                    {"kavri_run", extras.run.date + "T" + extras.run.time},
                    {"kavri_input", extras.run.input},
                    {"kavri_tables_file", extras.run.tablesFile},
                    {"kavri_tables_sha256", extras.run.tablesSha256},
                    {"kavri_interval_minutes", std::to_string(timing.intervalMinutes)}};

    try {
        if (o.output.ends_with(".nc")) {
            ReplacingFile file(o.output);
            grid::writeNetcdf(file.temporary().string(), gridded, d);
            file.commit();
        } else {
            std::vector<std::span<const float>> steps;
            for (std::size_t t = 0; t < gridded.steps; ++t) steps.push_back(gridded.step(t));
            ReplacingFile file(o.output);
            ReplacingFile total(totalPath(o.output));
            grid::writeGeotiff(file.temporary().string(), frame, steps, d.stepLabels, d);
            grid::writeGeotiff(total.temporary().string(), frame, {gridded.total},
                               {"total of the storm's 72 hours"}, d);
            file.commit();
            total.commit();
        }
    } catch (const std::runtime_error& e) {
        if (dynamic_cast<const BasinError*>(&e)) throw;
        throw BasinError(o.output + ": " + e.what());
    }
    double basinTotal = 0.0;
    for (float v : storm.hyetograph) basinTotal += v;
    std::ostringstream line;
    line.precision(4);
    line << "kavri-basin: " << o.output << ": basin " << b.name << ", " << frame.columns << " x "
         << frame.rows << " cells of " << cell << ", " << gridded.steps << " steps; basin mean "
         << grid::basinMean(gridded, gridded.total) << " " << d.units
         << " over the storm (the basin's " << basinTotal * (mm ? kMillimetresPerInch : 1.0)
         << ")\n";
    err << line.str();
}

}  // namespace kavri::basin
