/*
 * Sets up the plane of the cards in miles and moves points between it and other coordinate
 * systems. The constructor builds plane_ on the source's geographic base; fromProjString reads an
 * origin out of a PROJ string and goes through the same constructor, so both ways give the same
 * kind of plane. fromCrs and toCrs hand over to transformPoints with plane_ as the target or the
 * start. A point that cannot be transformed ends the call with a BasinError, so callers never get
 * a partial list.
 */
#include "basin/equal_area_plane.h"

#include <cpl_conv.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

#include "basin/crs_label.h"
#include "basin/errors.h"
#include "basin/gdal_session.h"

namespace kavri::basin {
namespace {

constexpr double kMetresPerMile = 1609.344;

// The values of +key=value tokens of a PROJ string.
std::map<std::string, std::string> projTokens(const std::string& proj) {
    std::map<std::string, std::string> tokens;
    std::istringstream in(proj);
    std::string token;
    while (in >> token) {
        if (token.size() > 1 && token[0] == '+') {
            const std::size_t eq = token.find('=');
            // For "+units=mi" eq is 6, so the key is the 5 characters after the plus sign. A flag
            // such as "+no_defs" is kept with an empty value, and a repeated key keeps its last
            // value.
            tokens[token.substr(1, eq == std::string::npos ? eq : eq - 1)] =
                eq == std::string::npos ? "" : token.substr(eq + 1);
        }
    }
    return tokens;
}

double number(const std::map<std::string, std::string>& tokens, const std::string& key,
              const std::string& proj) {
    const auto it = tokens.find(key);
    char* end = nullptr;
    const double value = it == tokens.end() ? NAN : std::strtod(it->second.c_str(), &end);
    // The missing key must be tested first, since end is still null then and *end may not be read.
    // The other tests refuse an empty value, text after the number as in "12abc", and infinities
    // or NaN.
    if (it == tokens.end() || end == it->second.c_str() || *end != '\0' || !std::isfinite(value)) {
        throw BasinError("the plane '" + proj + "' has no number +" + key);
    }
    return value;
}

std::string coordinate(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.9g", value);
    return text;
}

}  // namespace

EqualAreaPlane::EqualAreaPlane(const OGRSpatialReference& source, const PlaneOrigin& origin)
    : origin_(origin) {
    // Clears older GDAL messages, so that the reason added to the error below belongs to this
    // call.
    CPLErrorReset();
    if (plane_.CopyGeogCSFrom(&source) != OGRERR_NONE || !plane_.IsGeographic()) {
        throw BasinError("the coordinate system has no geographic base" + withGdalReason());
    }
    plane_.SetProjCS("kavri-basin Lambert azimuthal equal-area, miles");
    // The false origin is given in metres here: 12 miles go in as 19312.128 and come out as 12
    // again once the unit changes below.
    plane_.SetLAEA(origin.latitude, origin.longitude, origin.eastMiles * kMetresPerMile,
                   origin.northMiles * kMetresPerMile);
    // The false origin, set in metres, follows the unit into miles.
    plane_.SetLinearUnitsAndUpdateParameters(SRS_UL_INTL_STAT_MILE, kMetresPerMile);
    useEastNorth(plane_);
}

EqualAreaPlane EqualAreaPlane::fromProjString(const OGRSpatialReference& source,
                                              const std::string& proj) {
    const auto tokens = projTokens(proj);
    const auto kind = tokens.find("proj");
    const auto units = tokens.find("units");
    if (kind == tokens.end() || kind->second != "laea" || units == tokens.end() ||
        units->second != "mi") {
        throw BasinError("the plane '" + proj +
                         "' is not the Lambert azimuthal equal-area in miles");
    }
    PlaneOrigin origin;
    origin.latitude = number(tokens, "lat_0", proj);
    origin.longitude = number(tokens, "lon_0", proj);
    // PROJ states x_0 and y_0 in metres even with +units=mi, so they are divided back into the
    // miles that PlaneOrigin holds.
    origin.eastMiles = number(tokens, "x_0", proj) / kMetresPerMile;
    origin.northMiles = number(tokens, "y_0", proj) / kMetresPerMile;
    return EqualAreaPlane(source, origin);
}

std::string EqualAreaPlane::projString() const {
    char* text = nullptr;
    const OGRErr status = plane_.exportToProj4(&text);
    // The text is copied before CPLFree releases GDAL's buffer; a failed export leaves the copy
    // empty and is reported below.
    std::string proj = status == OGRERR_NONE && text ? text : "";
    CPLFree(text);
    if (proj.empty()) {
        throw BasinError("the plane has no PROJ string" + withGdalReason());
    }
    while (!proj.empty() && proj.back() == ' ') {
        proj.pop_back();
    }
    return proj;
}

std::vector<PlanePoint> transformPoints(const std::vector<PlanePoint>& points,
                                        const OGRSpatialReference& from,
                                        const OGRSpatialReference& to) {
    // The transformation overwrites xs and ys in place, so points keeps the original coordinates
    // for the error message.
    const Transform t = makeTransform(from, to);
    std::vector<double> xs, ys;
    for (const PlanePoint& p : points) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    // Keeps the count well within the int it is cast to below.
    if (points.size() > 100000000) {
        throw BasinError("too many points to transform");
    }
    std::vector<int> ok(points.size(), 0);
    CPLErrorReset();
    const bool all = xs.empty() || t->Transform(static_cast<int>(xs.size()), xs.data(), ys.data(),
                                                nullptr, ok.data());
    std::vector<PlanePoint> out;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const bool failed = !ok[i] || !std::isfinite(xs[i]) || !std::isfinite(ys[i]);
        // GDAL can report failure for the whole call without marking a point. With three points,
        // none marked, the loop reaches i = 2 and throws there, naming the first point; a marked
        // point is named itself as soon as it is met.
        if (failed || (!all && i + 1 == points.size())) {
            const std::size_t bad = failed ? i : 0;
            throw BasinError("the point (" + coordinate(points[bad].x) + ", " +
                             coordinate(points[bad].y) + ") of " + crsLabel(from) +
                             " cannot be transformed to " + crsLabel(to) + withGdalReason());
        }
        out.push_back({xs[i], ys[i]});
    }
    return out;
}

PlaneRing EqualAreaPlane::fromCrs(const std::vector<PlanePoint>& points,
                                  const OGRSpatialReference& from) const {
    return transformPoints(points, from, plane_);
}

std::vector<PlanePoint> EqualAreaPlane::toCrs(const PlaneRing& points,
                                              const OGRSpatialReference& to) const {
    return transformPoints(points, plane_, to);
}

}  // namespace kavri::basin
