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
#include <optional>
#include <string>

#include "basin/area_restoring.h"
#include "basin/boundary_cards.h"
#include "basin/commands.h"
#include "basin/equal_area_plane.h"
#include "basin/errors.h"
#include "basin/gdal_session.h"
#include "basin/georeference.h"
#include "basin/layer_coordinates.h"
#include "basin/outline_distance.h"
#include "basin/output_file.h"
#include "basin/storm_centre.h"
#include "basin/subbasin_outlines.h"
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
    const PlaneRing lonLat =
        shortWayRound(transformPoints(outline, source, geographic), "the polygon");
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

std::string shown(const PlanePoint& p) {
    return "(" + fixed(p.x, 3) + ", " + fixed(p.y, 3) + ")";
}

// The SC card: the point the user chose, or the centroid of the outline on
// the cards, or a point inside it when the centroid is not.
CentreCard stormCentre(const CardsOptions& options, const OGRSpatialReference& source,
                       const EqualAreaPlane& plane, const std::string& name,
                       const PlaneRing& boundary, std::ostream& err) {
    if (options.centre) {
        OGRSpatialReference geographic;
        geographic.CopyGeogCSFrom(&source);
        useEastNorth(geographic);
        const PlanePoint at =
            plane.fromCrs({*options.centre}, options.centreInLayerCrs ? source : geographic)
                .front();
        const CentreCard card = centreCard(at);
        if (!insideOrOn(boundary, card.asRead)) {
            err << "kavri-basin: warning: basin " << name << ": the storm centre given, "
                << shown(card.asRead) << " in map units, lies outside the basin\n";
        }
        return card;
    }
    const PlanePoint centroid = cardCentroid(boundary);
    CentreCard card = centreCard(centroid);
    if (!insideOrOn(boundary, card.asRead)) {
        card = centreCard(pointInside(boundary, centroid));
        err << "kavri-basin: basin " << name << ": its centroid " << shown(centroid)
            << " lies outside it; the storm centre is put inside at " << shown(card.asRead)
            << " (--centre places it)\n";
    }
    return card;
}

// The SB, SX and SY cards of every subbasin, in the layer's order.
std::string subbasinCardsText(const SubbasinLayer& layer, const PlacedSubbasins& placed,
                              std::ostream& err) {
    std::string text;
    std::vector<std::string> names;
    for (std::size_t i = 0; i < placed.outlines.size(); ++i) {
        const SourcePolygon& f = layer.features[i];
        const std::string name =
            cardName(f.name.empty() ? "SB" + std::to_string(f.fid) : f.name, err);
        if (std::find(names.begin(), names.end(), name) != names.end()) {
            throw BasinError("two subbasins are named " + name +
                             " on the cards; give names that differ in their first " +
                             std::to_string(kNameColumns) + " characters");
        }
        names.push_back(name);
        const BoundaryCards cards = subbasinCards(name, placed.outlines[i]);
        const double area = placed.areas[i], cardArea = signedArea(cards.asRead);
        err << "kavri-basin: subbasin " << name << " (feature " << f.fid
            << "): " << cards.asRead.size() << " points on the cards, " << fixed(cardArea, 3)
            << " square miles, " << fixed(area, 3) << " in the layer\n";
        if (!(std::fabs(cardArea - area) <= kMostCardAreaChange * area)) {
            throw BasinError("subbasin " + name + ": the outline on the cards has " +
                             fixed(cardArea, 6) + " square miles, not " + fixed(area, 6) +
                             "; nothing written");
        }
        if (crossesItself(cards.asRead)) {
            err << "kavri-basin: warning: the outline of subbasin " << name
                << " on the cards crosses itself. Try another --points\n";
        }
        text += cards.text;
    }
    return text;
}

}  // namespace

void runCards(const CardsOptions& options, std::ostream& out, std::ostream& err) {
    if (!options.output.empty()) {
        refuseOverwriting(options.output, options.source.path);
    }
    std::optional<SubbasinLayer> subbasins;
    if (options.subbasins) {
        if (!options.output.empty()) {
            refuseOverwriting(options.output, options.subbasins->path);
        }
        subbasins = readSubbasins(*options.subbasins, err);
        if (subbasins->features.size() > kMaxSubbasins) {
            throw BasinError(options.subbasins->path + ": " +
                             std::to_string(subbasins->features.size()) +
                             " subbasins; a basin takes at most " + std::to_string(kMaxSubbasins));
        }
    }
    const bool unionOfSubbasins = subbasins && options.source.path.empty();
    const SourcePolygon source =
        unionOfSubbasins ? unionOutline(*subbasins) : readSourcePolygon(options.source, err);
    const std::string sourcePath = unionOfSubbasins
                                       ? options.subbasins->path + " (the union of the subbasins)"
                                       : options.source.path;
    const std::size_t sourcePoints = source.outer.size();
    if (source.outer.size() < 3) {
        throw BasinError(sourcePath + ": the polygon has no area");
    }
    // Long edges are straight in the layer's coordinates, not in the plane;
    // at most some 200000 points are added, however long the outline.
    const double step =
        std::max(diagonal(source.outer) / 2000.0, perimeter(source.outer) / 200000.0);
    const PlaneRing dense = densified(source.outer, step);
    const EqualAreaPlane plane(source.crs, basinOrigin(dense, source.crs));
    const PlaneRing outline = counterClockwise(withoutRepeats(plane.fromCrs(dense, source.crs)));
    const double area = signedArea(outline);
    if (area < kNoArea * diagonal(outline) * diagonal(outline)) {
        throw BasinError(sourcePath + ": the polygon has no area");
    }
    std::optional<PlacedSubbasins> placed;
    if (subbasins) {
        placed = placeSubbasins(*subbasins, plane, step, options.points, unionOfSubbasins);
        if (unionOfSubbasins && subbasins->shared.gaps > 0) {
            err << "kavri-basin: warning: the subbasins leave " << subbasins->shared.gaps
                << " holes in their union; the watershed's outline leaves them out\n";
        }
    }
    const PlaneRing reduced =
        unionOfSubbasins
            ? placed->watershed
            : counterClockwise(withArea(reduceVisvalingamWhyatt(outline, options.points), area));

    Georeference geo;
    geo.sourceCrs = sourceCrsText(source.crs);
    geo.plane = plane.projString();
    geo.units = "MAP UNITS ARE INTERNATIONAL MILES (1609.344 M), BS 1.0";
    const std::string name = cardName(!options.name.empty()  ? options.name
                                      : !source.name.empty() ? source.name
                                                             : source.layerName,
                                      err);
    BoundaryCards cards = boundaryCards(name, georeferenceCards(geo), reduced);
    const CentreCard centre = stormCentre(options, source.crs, plane, name, cards.asRead, err);
    cards.text += centre.text;

    const double cardArea = signedArea(cards.asRead);
    err << "kavri-basin: " << sourcePath << ", layer " << source.layerName << ", feature "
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
    if (placed) {
        cards.text += subbasinCardsText(*subbasins, *placed, err);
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
