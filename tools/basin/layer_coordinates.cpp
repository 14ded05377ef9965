/*
 * Guards the step from a layer's raw points to plane geometry. One function compares the points'
 * bounding box with what the coordinate system can hold and throws, with the box in the message,
 * when they disagree. The other rewrites longitudes so that a ring stays in one piece across the
 * antimeridian, and throws when the ring encircles a pole. Both let an empty ring through
 * untouched.
 */
#include "basin/layer_coordinates.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "basin/crs_label.h"
#include "basin/errors.h"

namespace kavri::basin {
namespace {

// A kilometre: no basin of the cards is smaller, and degrees read as
// metres give at most a few hundred.
constexpr double kSmallestBasinMetres = 1000.0;

std::string number(double value) {
    char text[64];
    std::snprintf(text, sizeof text, "%.6g", value);
    return text;
}

struct Extent {
    double x0, x1, y0, y1;
};

Extent extentOf(const PlaneRing& points) {
    // Starts inside out, so the first point sets all four bounds. An empty ring would leave the
    // infinities in place, which is why the caller returns before it gets here.
    Extent e{INFINITY, -INFINITY, INFINITY, -INFINITY};
    for (const PlanePoint& p : points) {
        e.x0 = std::min(e.x0, p.x);
        e.x1 = std::max(e.x1, p.x);
        e.y0 = std::min(e.y0, p.y);
        e.y1 = std::max(e.y1, p.y);
    }
    return e;
}

std::string extentText(const Extent& e) {
    return "x " + number(e.x0) + " to " + number(e.x1) + ", y " + number(e.y0) + " to " +
           number(e.y1);
}

}  // namespace

void checkCoordinatesFit(const PlaneRing& points, const OGRSpatialReference& crs,
                         const std::string& where) {
    if (points.empty()) {
        return;
    }
    const Extent e = extentOf(points);
    const std::string hint = "; give the layer's coordinate system with --assign-crs CRS";
    if (crs.IsGeographic()) {
        const double radians = crs.GetAngularUnits(nullptr);
        // GetAngularUnits gives the radians in one unit, so this is units per degree. For gons (pi
        // / 200 radians) it is 200 / 180, which makes the limits 400 and 100.
        const double perDegree = radians > 0.0 ? std::numbers::pi / 180.0 / radians : 1.0;
        const double lon = 360.0 * perDegree, lat = 90.0 * perDegree;
        if (e.x0 < -lon || e.x1 > lon || e.y0 < -lat || e.y1 > lat) {
            throw BasinError(where + ": the coordinates (" + extentText(e) + ") cannot be in " +
                             crsLabel(crs) + ", whose coordinates are longitude -" + number(lon) +
                             " to " + number(lon) + " and latitude -" + number(lat) + " to " +
                             number(lat) + hint);
        }
        return;
    }
    if (!crs.IsProjected()) {
        return;
    }
    const double metres = crs.GetLinearUnits(nullptr);
    const double across = std::hypot(e.x1 - e.x0, e.y1 - e.y0) * (metres > 0.0 ? metres : 1.0);
    // Both tests must hold: small numbers alone can be a real layer in large units. An extent of
    // 50 by 0 in kilometres is 50000 metres across and passes.
    if (e.x0 >= -180.0 && e.x1 <= 180.0 && e.y0 >= -90.0 && e.y1 <= 90.0 &&
        across < kSmallestBasinMetres) {
        throw BasinError(where + ": the coordinates (" + extentText(e) +
                         ") look like longitude and latitude, but " + crsLabel(crs) +
                         " is projected: the polygon would be " + number(across) +
                         " metres across" + hint + " (EPSG:4326 for longitude and latitude)");
    }
}

PlaneRing shortWayRound(const PlaneRing& lonLat, const std::string& where) {
    if (lonLat.empty()) {
        return lonLat;
    }
    auto shortStep = [](double from, double to) {
        // The remainder lies within -180 to 180: from 179 to -179 the raw step is -358 and the
        // result is 2.
        const double step = std::remainder(to - from, 360.0);
        return step;
    };
    PlaneRing out = lonLat;
    double sum = out.front().x;
    for (std::size_t i = 1; i < out.size(); ++i) {
        out[i].x = out[i - 1].x + shortStep(lonLat[i - 1].x, lonLat[i].x);
        sum += out[i].x;
    }
    // The steps of a closed ring add up to 0, or to a whole turn of 360 when it encircles a pole,
    // so the limit of 1 only has to absorb rounding.
    const double around =
        out.back().x + shortStep(lonLat.back().x, lonLat.front().x) - out.front().x;
    if (std::fabs(around) > 1.0) {
        throw BasinError(where + ": the polygon goes round a pole (its longitudes run " +
                         number(around) + " degrees round); it cannot be a basin's outline");
    }
    const double mean = sum / static_cast<double>(out.size());
    // Whole turns only, and the same for every point, so the shape is kept. A mean of 181 moves by
    // 360 to -179; single points may still lie beyond 180.
    const double shift = std::round(mean / 360.0) * 360.0;
    for (PlanePoint& p : out) {
        p.x -= shift;
    }
    return out;
}

}  // namespace kavri::basin
