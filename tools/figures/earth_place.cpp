/*
 * Links the basin's plane to latitude and longitude through a single PROJ transformation, used
 * backwards to find where the view lies and forwards to draw the graticule. The source CRS
 * supplies the geographic system, and the plane's text supplies the other end. The view's edges
 * are sampled to get its range in degrees, a round step is chosen from that range, and each
 * meridian or parallel is traced back into map units. A failure that leaves no usable view returns
 * nothing with a reason, while a missing centre or method name is tolerated.
 */
#include "figures/earth_place.h"

#include <proj.h>

#include <algorithm>
#include <cmath>
#include <memory>

#include "figures/number_text.h"

namespace kavri::figures {

namespace {

using Context = std::unique_ptr<PJ_CONTEXT, decltype(&proj_context_destroy)>;
using Object = std::unique_ptr<PJ, decltype(&proj_destroy)>;

constexpr int kSamplesPerEdge = 16;
constexpr int kPointsPerLine = 64;
constexpr int kMostLinesEachWay = 8;

Object made(PJ* p) {
    return Object(p, proj_destroy);
}

// A text of the cards, cut short for a message.
std::string shortened(const std::string& s) {
    // 57 characters and the three dots make 60, so the result is never longer than a text that
    // passes whole.
    return s.size() <= 60 ? s : s.substr(0, 57) + "...";
}

std::string reason(PJ_CONTEXT* ctx) {
    const char* text = proj_context_errno_string(ctx, proj_context_errno(ctx));
    return text ? text : "no reason given";
}

// "WGS 84 (EPSG:4326)", or the name alone.
std::string nameOf(const PJ* crs) {
    const char* name = proj_get_name(crs);
    std::string out = name ? name : "unnamed";
    const char* auth = proj_get_id_auth_name(crs, 0);
    const char* code = proj_get_id_code(crs, 0);
    if (auth && code) {
        out += std::string(" (") + auth + ":" + code + ")";
    }
    return out;
}

// Round steps in degrees, the smallest first.
double degreeStep(double span) {
    // Takes the first step that divides the span into at most 6 parts, which means at most 7
    // lines. A span of 1.4 degrees gives 7 parts at 0.2 but 5.6 at 0.25, so 0.25 is used.
    static constexpr double kSteps[] = {0.001, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2,
                                        0.25,  0.5,   1,     2,    5,    10,   15,  30};
    for (double s : kSteps) {
        if (span / s <= kMostLinesEachWay - 2) {
            return s;
        }
    }
    return 45;
}

// The fewest decimals that write the step exactly: 0.25 becomes 2.5 and then 25, so 2. The
// tolerance absorbs binary rounding, as 0.001 and its like are not exact.
int decimalsFor(double step) {
    for (int d = 0; d < 4; ++d) {
        const double scaled = step * std::pow(10.0, d);
        if (std::fabs(scaled - std::round(scaled)) < 1e-9) {
            return d;
        }
    }
    return 4;
}

std::string degreesText(double v, bool longitude, int decimals) {
    // Brings longitudes into -180 to 180, so 190 is written as 170 W.
    double d = longitude ? std::remainder(v, 360.0) : v;
    // A rounding remnant next to zero would otherwise get a hemisphere letter.
    if (std::fabs(d) < 1e-12) {
        d = 0;
    }
    const char* hemisphere = longitude ? (d < 0   ? " W"
                                          : d > 0 ? " E"
                                                  : "")
                                       : (d < 0   ? " S"
                                          : d > 0 ? " N"
                                                  : "");
    return fixed(std::fabs(d), decimals) + "\xC2\xB0" + hemisphere;
}

// PROJ marks a point it cannot transform with HUGE_VAL coordinates, so failure is told from the
// values.
bool finite(const PJ_COORD& c) {
    return std::isfinite(c.xy.x) && std::isfinite(c.xy.y) && c.xy.x != HUGE_VAL &&
           c.xy.y != HUGE_VAL;
}

}  // namespace

std::string latitudeLongitude(Point lonLat) {
    return degreesText(lonLat.y, false, 4) + ", " + degreesText(lonLat.x, true, 4);
}

std::optional<EarthPlace> earthPlace(const Georeference& geo, const Rect& view, Point centre,
                                     std::string& why) {
    // Declared before the PROJ objects so that it is destroyed after them.
    const Context ctx(proj_context_create(), proj_context_destroy);
    if (!ctx) {
        why = "PROJ would not start";
        return std::nullopt;
    }
    // PROJ's own messages are silenced; the reason reaches the caller through `why`.
    proj_log_level(ctx.get(), PJ_LOG_NONE);
    const Object source = made(proj_create(ctx.get(), geo.sourceCrs.c_str()));
    if (!source) {
        why = "PROJ cannot read the source CRS '" + shortened(geo.sourceCrs) +
              "': " + reason(ctx.get());
        return std::nullopt;
    }
    // Taking the geographic system from the source CRS keeps the latitudes and longitudes on the
    // source's own datum.
    const Object geographic = made(proj_crs_get_geodetic_crs(ctx.get(), source.get()));
    std::string planeText = geo.plane;
    // Without +type=crs, PROJ reads a projection string as an operation, not as a CRS that can be
    // the end of a transformation.
    if (planeText.find("+type=crs") == std::string::npos) {
        planeText += " +type=crs";
    }
    const Object plane = made(proj_create(ctx.get(), planeText.c_str()));
    if (!geographic || !plane) {
        why = "PROJ cannot read the plane '" + shortened(geo.plane) + "': " + reason(ctx.get());
        return std::nullopt;
    }
    const Object raw = made(
        proj_create_crs_to_crs_from_pj(ctx.get(), geographic.get(), plane.get(), nullptr, nullptr));
    // Normalizing fixes the order as longitude, latitude; EPSG:4326, for one, is defined with
    // latitude first. A failed `raw` passes on as null and is caught below.
    const Object toPlane =
        made(raw ? proj_normalize_for_visualization(ctx.get(), raw.get()) : nullptr);
    if (!toPlane) {
        why = "PROJ has no way from " + nameOf(geographic.get()) +
              " to the plane: " + reason(ctx.get());
        return std::nullopt;
    }

    EarthPlace place;
    place.crs = nameOf(source.get());
    place.geographic = nameOf(geographic.get());
    place.planeMethod = "unnamed";
    if (const Object op = made(proj_crs_get_coordoperation(ctx.get(), plane.get()))) {
        const char* method = nullptr;
        if (proj_coordoperation_get_method_info(ctx.get(), op.get(), &method, nullptr, nullptr) &&
            method) {
            place.planeMethod = method;
        }
    }
    // The transformation runs from geographic to plane, so the inverse gives degrees.
    const auto lonLatOf = [&](Point p) {
        return proj_trans(toPlane.get(), PJ_INV, proj_coord(p.x, p.y, 0, 0));
    };
    if (const PJ_COORD c = lonLatOf(centre); finite(c)) {
        place.centreLonLat = Point{c.lp.lam, c.lp.phi};
    }

    // The view's edges in degrees, longitudes kept near the view centre's.
    const PJ_COORD mid = lonLatOf({view.x + view.width / 2, view.y + view.height / 2});
    if (!finite(mid)) {
        why = "PROJ cannot take the view to latitude and longitude";
        return std::nullopt;
    }
    double lon0 = INFINITY, lon1 = -INFINITY, lat0 = INFINITY, lat1 = -INFINITY;
    // Edges of the plane are curved in degrees, so the extremes may lie between corners; 17 places
    // along each side are tried.
    for (int i = 0; i <= kSamplesPerEdge; ++i) {
        const double f = static_cast<double>(i) / kSamplesPerEdge;
        for (const Point& p : {Point{view.x + f * view.width, view.y},
                               Point{view.x + f * view.width, view.y + view.height},
                               Point{view.x, view.y + f * view.height},
                               Point{view.x + view.width, view.y + f * view.height}}) {
            const PJ_COORD c = lonLatOf(p);
            if (!finite(c)) {
                why = "PROJ cannot take the view's edge to latitude and longitude";
                return std::nullopt;
            }
            // Unwraps across the 180th meridian: with the middle at 179, a sample at -179 differs
            // by -358, which reduces to 2 and gives 181. Without this the range would span nearly
            // the whole globe.
            const double lon = mid.lp.lam + std::remainder(c.lp.lam - mid.lp.lam, 360.0);
            lon0 = std::min(lon0, lon);
            lon1 = std::max(lon1, lon);
            lat0 = std::min(lat0, c.lp.phi);
            lat1 = std::max(lat1, c.lp.phi);
        }
    }
    // The longer of the two spans sets one step for both directions.
    const double step = degreeStep(std::max(lon1 - lon0, lat1 - lat0));
    const int decimals = decimalsFor(step);
    // Lines run a tenth of the span past the range at either end, so that they reach across the
    // view.
    const double padLon = (lon1 - lon0) * 0.1, padLat = (lat1 - lat0) * 0.1;
    const auto line = [&](bool meridian, double at, double from, double to) {
        GraticuleLine g{meridian, at, degreesText(at, meridian, decimals), {}};
        for (int i = 0; i <= kPointsPerLine; ++i) {
            const double v = from + (to - from) * i / kPointsPerLine;
            const double lon = meridian ? at : v;
            // The padding can carry a meridian past a pole.
            const double lat = std::clamp(meridian ? v : at, -90.0, 90.0);
            const PJ_COORD c = proj_trans(toPlane.get(), PJ_FWD, proj_coord(lon, lat, 0, 0));
            if (finite(c)) {
                g.mapUnits.push_back({c.xy.x, c.xy.y});
            }
        }
        // Points PROJ could not place were skipped, and fewer than two make no line.
        if (g.mapUnits.size() > 1) {
            place.lines.push_back(std::move(g));
        }
    };
    // Starts at the first multiple of the step inside the range: -91.6 with a step of 0.5 gives k
    // = -183, or -91.5. Multiplying k avoids the error that repeated adding would build up. The
    // limits count kept lines, 40 after the meridians and 80 for both kinds together.
    for (double k = std::ceil(lon0 / step); k * step <= lon1 && place.lines.size() < 40; ++k) {
        line(true, k * step, lat0 - padLat, lat1 + padLat);
    }
    for (double k = std::ceil(lat0 / step); k * step <= lat1 && place.lines.size() < 80; ++k) {
        line(false, k * step, lon0 - padLon, lon1 + padLon);
    }
    return place;
}

}  // namespace kavri::figures
