// kavri-basin isohyets: the storms kavri placed, read from its results file,
// as GIS layers in the coordinate system of the layers the basins came from.
#include <ogr_spatialref.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "basin/commands.h"
#include "basin/equal_area_plane.h"
#include "basin/errors.h"
#include "basin/gdal_session.h"
#include "basin/georeference.h"
#include "basin/output_file.h"
#include "basin/source_crs.h"
#include "basin/storm_layers.h"
#include "platform/file_queries.h"
#include "results/basin_names.h"
#include "results/isohyet_ellipse.h"
#include "results/results_reader.h"
#include "results/storm_area.h"

namespace kavri::basin {
namespace {

// Removes spaces only. Text without any other character gives the empty string.
std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

using results::Basin;

// Enough points that a ring's area is the ellipse's to within a few parts
// in a million.
constexpr std::size_t kEllipsePoints = 720;

// Includes the deck, because a name alone does not tell apart basins of the same name in different
// decks.
std::string basinLabel(const Basin& b) {
    return "basin " + b.name + " (deck " + std::to_string(b.deck) + ")";
}

// Ties a basin to the systems needed to place it. `basin` points into the vector that runIsohyets
// holds, which must outlive this. `plane` is empty only while georeferenced is building the value;
// placed dereferences it unchecked.
struct Chosen {
    const Basin* basin;
    OGRSpatialReference source;
    std::optional<EqualAreaPlane> plane;
};

// Keeps each computed basin that matches, in the file's order, and warns of those not computed.
// The result is never empty, as an empty choice throws; outputCrs depends on that.
std::vector<const Basin*> choose(const std::vector<Basin>& basins, const IsohyetsOptions& options,
                                 std::ostream& err) {
    std::vector<const Basin*> chosen;
    bool named = false;
    for (const Basin& b : basins) {
        if (options.basin && b.name != trimmed(*options.basin)) {
            continue;
        }
        // Set before the test for a computed storm, so that a name that is absent and one whose
        // basin was not computed end in different messages.
        named = true;
        if (!b.computed || !b.storm) {
            err << "kavri-basin: warning: " << basinLabel(b) << " was not computed; left out\n";
            continue;
        }
        chosen.push_back(&b);
    }
    if (options.basin && !named) {
        // All names in the file are gathered for the message, not just those of computed basins.
        std::vector<std::string> names;
        for (const Basin& b : basins) {
            names.push_back(b.name);
        }
        throw BasinError(options.results + ": " +
                         results::noBasinNamed(trimmed(*options.basin), names));
    }
    if (chosen.empty()) {
        throw BasinError(options.results + ": no computed basin" +
                         (options.basin ? " " + trimmed(*options.basin) : std::string()));
    }
    return chosen;
}

// The basin's plane from its georeference. A basin without one is refused:
// its plane coordinates have no place on the earth, and a layer without a
// coordinate system would be drawn wherever a map puts it.
Chosen georeferenced(const Basin& b, const std::string& results) {
    const std::string where = results + ", " + basinLabel(b);
    const std::optional<Georeference> geo = basinGeoreference(b.comments, where);
    if (!geo) {
        throw BasinError(where +
                         " carries no georeference (no '** GEO' comment cards of "
                         "kavri-basin cards); its map units cannot be placed on the "
                         "earth. Choose other basins with --basin NAME");
    }
    // Without a boundary there is no scale to contradict the georeference, so 1 is assumed. The
    // check matters because placed hands map units to the plane as miles: at a scale of 2 each
    // coordinate would stand for twice its distance.
    const double scale = b.boundary ? b.boundary->scaleMilesPerMapUnit : 1.0;
    if (std::fabs(scale - 1.0) > 1e-6) {
        throw BasinError(where + ": its BS scale is " + std::to_string(scale) +
                         ", but its georeference has map units of one mile (BS 1.0)");
    }
    // The plane is built in a second step so that a failure there can be caught and reported with
    // the basin's name.
    Chosen c{&b, sourceCrs(geo->sourceCrs, where), std::nullopt};
    try {
        c.plane.emplace(EqualAreaPlane::fromProjString(c.source, geo->plane));
    } catch (const BasinError& e) {
        throw BasinError(where + ": " + e.what());
    }
    return c;
}

// The source's coordinate system when all basins share it and the file can
// hold it; WGS 84 otherwise.
OGRSpatialReference outputCrs(const std::vector<Chosen>& chosen, LayerFormat format,
                              std::ostream& err) {
    OGRSpatialReference wgs84;
    wgs84.importFromEPSG(4326);
    // EPSG:4326 puts latitude first; without this call x and y would be taken the other way round.
    useEastNorth(wgs84);
    // GeoJSON coordinates are WGS 84 by its standard, so the sources are not compared and no
    // warning is given.
    if (format == LayerFormat::geojson) {
        return wgs84;
    }
    for (const Chosen& c : chosen) {
        // Comparing each with the first is enough to show that all agree. One that differs sends
        // every layer to WGS 84, since the layers share a single system.
        if (!c.source.IsSame(&chosen.front().source)) {
            err << "kavri-basin: warning: the basins come from layers of different coordinate "
                   "systems; the layers are written in WGS 84\n";
            return wgs84;
        }
    }
    return chosen.front().source;
}

PlaneRing planeRing(const std::vector<results::Point>& points) {
    PlaneRing ring;
    ring.reserve(points.size());
    for (const results::Point& p : points) {
        ring.push_back({p.x, p.y});
    }
    return ring;
}

PlacedStorm placed(const Chosen& c, const OGRSpatialReference& crs) {
    const Basin& b = *c.basin;
    const results::Storm& storm = *b.storm;
    // Filled by position, so the order has to follow PlacedStorm's declaration. The four empty
    // members are set below.
    PlacedStorm p{b.deck,
                  b.name,
                  b.areaSquareMiles,
                  storm,
                  results::isohyetRings(storm),
                  results::stormAreaLabel(storm),
                  {},
                  {},
                  {},
                  {}};
    // Map units are miles of the plane (the scale is 1).
    for (const results::Isohyet& row : p.rows) {
        // The ellipse is sampled and turned counter-clockwise in the plane, where its axes are
        // true miles, and only then are its 720 points transformed. In the output system it need
        // not be an exact ellipse.
        p.isohyets.push_back(
            c.plane->toCrs(counterClockwise(planeRing(results::ellipsePolygon(
                               storm.centreMapUnits, row.semiMajorMiles, row.semiMinorMiles,
                               storm.orientationDegrees, kEllipsePoints))),
                           crs));
    }
    // toCrs works on rings, so the centre goes through as a ring of one point.
    p.centre = c.plane->toCrs({{storm.centreMapUnits.x, storm.centreMapUnits.y}}, crs).front();
    if (b.boundary && !b.boundary->pointsMapUnits.empty()) {
        p.outline = c.plane->toCrs(planeRing(b.boundary->pointsMapUnits), crs);
    }
    for (const results::Subbasin& s : b.subbasins) {
        // Fewer than three points enclose no area. Such a subbasin is left out altogether, and so
        // is missing from the count that runIsohyets reports.
        if (s.outlineMapUnits.size() < 3) {
            continue;
        }
        // NaN marks a subbasin without a hyetograph, which keeps it distinct from one whose total
        // is 0 inches.
        p.subbasins.push_back(
            {s.name, s.areaSquareMiles, s.averageDepthsInches,
             s.hyetograph ? s.hyetograph->totalInches : std::numeric_limits<double>::quiet_NaN(),
             c.plane->toCrs(counterClockwise(planeRing(s.outlineMapUnits)), crs)});
    }
    return p;
}

// Returns just the basins and turns a reader's error into a BasinError with the path in front.
std::vector<Basin> readBasins(const std::string& path) {
    try {
        return results::readResults(path).basins;
    } catch (const results::ResultsError& e) {
        throw BasinError(path + ": " + e.what());
    }
}

// An existing output is replaced or updated only when the user says so.
void refuseExisting(const IsohyetsOptions& options, LayerFormat format) {
    // Tested before the file's existence, so --update with a GeoJSON output is refused even when
    // there is nothing there yet.
    if (options.update && format != LayerFormat::geopackage) {
        throw UsageError(options.output +
                         ": --update keeps the other layers of a GeoPackage; a GeoJSON file is "
                         "written whole (--overwrite replaces it)");
    }
    const bool exists = namesAnything(options.output);
    if (exists && !options.overwrite && !options.update) {
        throw BasinError(options.output + ": the file exists; --overwrite replaces it" +
                         (format == LayerFormat::geopackage
                              ? ", --update replaces only the layers isohyets, storm_centre, "
                                "basin_outline and subbasins and keeps every other layer and table"
                              : std::string()));
    }
}

}  // namespace

// The checks on the output come before the results are read, and every basin is georeferenced and
// transformed before writeStormLayers is called. A basin that cannot be placed therefore stops the
// run before any layer is written.
void runIsohyets(const IsohyetsOptions& options, std::ostream& err) {
    const LayerFormat format = layerFormatOf(options.output);
    refuseOverwriting(options.output, options.results);
    refuseExisting(options, format);
    // Must stay alive and unchanged to the end of the loops below: choose and Chosen hold pointers
    // to its elements.
    const std::vector<Basin> basins = readBasins(options.results);
    std::vector<Chosen> chosen;
    for (const Basin* b : choose(basins, options, err)) {
        chosen.push_back(georeferenced(*b, options.results));
    }
    // Needs the complete list, as one basin from another system changes the result for all.
    const OGRSpatialReference crs = outputCrs(chosen, format, err);
    std::vector<PlacedStorm> storms;
    std::size_t isohyets = 0;
    for (const Chosen& c : chosen) {
        storms.push_back(placed(c, crs));
        isohyets += storms.back().isohyets.size();
    }
    writeStormLayers(options.output, storms, crs, options.update);
    std::size_t subbasins = 0;
    for (const PlacedStorm& s : storms) {
        subbasins += s.subbasins.size();
    }
    // The summary goes to err, like the warnings, and mentions subbasins only when some were
    // written.
    err << "kavri-basin: " << options.output << ": " << isohyets << " isohyets of " << storms.size()
        << (storms.size() == 1 ? " basin" : " basins")
        << (subbasins ? ", " + std::to_string(subbasins) + " subbasins" : std::string()) << "\n";
}

}  // namespace kavri::basin
