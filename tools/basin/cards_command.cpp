// kavri-basin cards: one polygon of a GIS layer as the boundary cards of a
// basin, in an equal-area plane centred on it, reduced to the points the
// program takes with its area kept.
#include <ogr_geometry.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>

#include "basin/area_restoring.h"
#include "basin/boundary_cards.h"
#include "basin/commands.h"
#include "basin/equal_area_plane.h"
#include "basin/errors.h"
#include "basin/gdal_session.h"
#include "basin/georeference.h"
#include "basin/outline_distance.h"
#include "basin/output_file.h"
#include "basin/visvalingam_whyatt.h"

namespace kavri::basin {
namespace {

// An area below this part of the square of the outline's extent is none.
constexpr double kNoArea = 1e-9;
// The most the outline on the cards may differ in area from the basin's: a
// basin too small for the cards' decimals loses its shape to rounding.
constexpr double kMostCardAreaChange = 0.005;

std::string fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

// The source's coordinate system as the cards record it: its EPSG code when
// it has one, otherwise its WKT.
std::string sourceCrsText(const OGRSpatialReference& crs) {
    const char* authority = crs.GetAuthorityName(nullptr);
    const char* code = crs.GetAuthorityCode(nullptr);
    if (authority && code && std::string(authority) == "EPSG") {
        return std::string("EPSG:") + code;
    }
    char* wkt = nullptr;
    const char* const options[] = {"FORMAT=WKT2_2019", "MULTILINE=NO", nullptr};
    const OGRErr status = crs.exportToWkt(&wkt, options);
    std::string text = status == OGRERR_NONE && wkt ? wkt : "";
    CPLFree(wkt);
    if (text.empty()) {
        throw BasinError("the layer's coordinate system has no WKT" + withGdalReason());
    }
    return text;
}

// The ring crosses or touches itself (GEOS's validity), false when GDAL has
// no GEOS to tell.
bool crossesItself(const PlaneRing& ring) {
    if (!OGRGeometryFactory::haveGEOS()) {
        return false;
    }
    auto linear = std::make_unique<OGRLinearRing>();
    for (const PlanePoint& p : ring) {
        linear->addPoint(p.x, p.y);
    }
    linear->closeRings();
    OGRPolygon polygon;
    polygon.addRingDirectly(linear.release());
    CPLErrorReset();
    return !polygon.IsValid();
}

// The plane's origin: the outline's centroid found in a first plane at the
// centroid of its geographic coordinates; the false origin puts the lowest
// coordinates between 1 and 2 miles.
PlaneOrigin basinOrigin(const PlaneRing& outline, const OGRSpatialReference& source) {
    OGRSpatialReference geographic;
    geographic.CopyGeogCSFrom(&source);
    useEastNorth(geographic);
    const PlaneRing lonLat = transformPoints(outline, source, geographic);
    // A ring whose loops cancel (a symmetric bow tie) has no centroid.
    if (std::fabs(signedArea(lonLat)) < kNoArea * diagonal(lonLat) * diagonal(lonLat)) {
        throw BasinError("the polygon has no area");
    }
    const PlanePoint guess = centroid(lonLat);
    const EqualAreaPlane first(source, {guess.y, guess.x, 0.0, 0.0});
    const PlaneRing inFirst = first.fromCrs(outline, source);
    if (std::fabs(signedArea(inFirst)) < kNoArea * diagonal(inFirst) * diagonal(inFirst)) {
        throw BasinError("the polygon has no area");
    }
    const PlanePoint centre = first.toCrs({centroid(inFirst)}, geographic).front();
    // Rounded so that the PROJ string states the origin exactly.
    PlaneOrigin origin{std::round(centre.y * 1e7) / 1e7, std::round(centre.x * 1e7) / 1e7};
    const PlaneRing centred = EqualAreaPlane(source, origin).fromCrs(outline, source);
    double minX = centred.front().x, minY = centred.front().y;
    for (const PlanePoint& p : centred) {
        minX = std::min(minX, p.x);
        minY = std::min(minY, p.y);
    }
    origin.eastMiles = std::floor(-minX) + 1.0;
    origin.northMiles = std::floor(-minY) + 1.0;
    return origin;
}

// The basin's name as the BN card can hold it: printable characters, at
// most six.
std::string cardName(const std::string& wanted, std::ostream& err) {
    std::string name;
    for (char c : wanted) {
        name += (c >= ' ' && c <= '~') ? c : '_';
    }
    while (!name.empty() && name.back() == ' ') {
        name.pop_back();
    }
    if (name.size() > kNameColumns) {
        err << "kavri-basin: warning: the BN card holds " << kNameColumns
            << " characters of the name in FIX mode: \"" << name.substr(0, kNameColumns)
            << "\" for \"" << name << "\"\n";
        name.resize(kNameColumns);
    }
    return name;
}

}  // namespace

void runCards(const CardsOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.output.empty()) {
        refuseOverwriting(options.output, options.source.path);
    }
    const SourcePolygon source = readSourcePolygon(options.source, err);
    const std::size_t sourcePoints = source.outer.size();
    if (source.outer.size() < 3) {
        throw BasinError(options.source.path + ": the polygon has no area");
    }
    // Long edges are straight in the layer's coordinates, not in the plane;
    // at most some 200000 points are added, however long the outline.
    const PlaneRing dense = densified(source.outer, std::max(diagonal(source.outer) / 2000.0,
                                                             perimeter(source.outer) / 200000.0));
    const EqualAreaPlane plane(source.crs, basinOrigin(dense, source.crs));
    const PlaneRing outline = counterClockwise(withoutRepeats(plane.fromCrs(dense, source.crs)));
    const double area = signedArea(outline);
    if (area < kNoArea * diagonal(outline) * diagonal(outline)) {
        throw BasinError(options.source.path + ": the polygon has no area");
    }
    const PlaneRing reduced =
        counterClockwise(withArea(reduceVisvalingamWhyatt(outline, options.points), area));

    Georeference geo;
    geo.sourceCrs = sourceCrsText(source.crs);
    geo.plane = plane.projString();
    geo.units = "MAP UNITS ARE INTERNATIONAL MILES (1609.344 M), BS 1.0";
    const std::string name = cardName(!options.name.empty()  ? options.name
                                      : !source.name.empty() ? source.name
                                                             : source.layerName,
                                      err);
    const BoundaryCards cards = boundaryCards(name, georeferenceCards(geo), reduced);

    const double cardArea = signedArea(cards.asRead);
    err << "kavri-basin: " << options.source.path << ", layer " << source.layerName << ", feature "
        << source.fid << ": " << sourcePoints << " points, " << fixed(area, 3) << " square miles\n"
        << "kavri-basin: basin " << name << ": " << cards.asRead.size() << " points on the cards, "
        << fixed(cardArea, 3) << " square miles (" << (cardArea >= area ? "+" : "")
        << fixed(100.0 * (cardArea - area) / area, 4) << " %)\n"
        << "kavri-basin: largest distance between the outlines: "
        << fixed(outlineDistance(outline, cards.asRead), 3) << " miles\n";

    if (!(std::fabs(cardArea - area) <= kMostCardAreaChange * area)) {
        throw BasinError("basin " + name + ": the outline on the cards has " + fixed(cardArea, 6) +
                         " square miles, not " + fixed(area, 6) +
                         ": the basin is too small for the cards' decimals; nothing written");
    }
    if (crossesItself(cards.asRead)) {
        err << "kavri-basin: warning: the outline on the cards crosses itself; its area is not "
               "the basin's. Try another --points\n";
    }

    if (options.output.empty()) {
        out << cards.text;
        out.flush();
        if (!out) {
            throw BasinError("the cards cannot be written to standard output");
        }
        return;
    }
    writeWholeFile(options.output, cards.text);
}

}  // namespace kavri::basin
