#include "export/lon_lat.h"

#include <proj.h>

#include <cmath>

namespace kavri {

namespace {

// A plane given as a PROJ string is taken as a CRS.
std::string asCrs(const std::string& plane) {
    if (plane.find("+proj=") == std::string::npos || plane.find("+type=crs") != std::string::npos) {
        return plane;
    }
    return plane + " +type=crs";
}

}  // namespace

LonLat::LonLat() : context_(proj_context_create()) {
    // Messages of PROJ stay out of standard error: a failure is an absent
    // value in the results file.
    if (context_ != nullptr) proj_log_level(context_, PJ_LOG_NONE);
}

LonLat::~LonLat() {
    drop();
    if (context_ != nullptr) proj_context_destroy(context_);
}

void LonLat::drop() {
    if (transform_ != nullptr) proj_destroy(transform_);
    transform_ = nullptr;
    prepared_ = false;
}

bool LonLat::prepare(const Georeference& geo) {
    if (prepared_ && geo.sourceCrs == sourceCrs_ && geo.plane == plane_) {
        return transform_ != nullptr;
    }
    drop();
    prepared_ = true;
    sourceCrs_ = geo.sourceCrs;
    plane_ = geo.plane;
    if (context_ == nullptr) return false;
    PJ* source = proj_create(context_, geo.sourceCrs.c_str());
    PJ* geographic = source != nullptr ? proj_crs_get_geodetic_crs(context_, source) : nullptr;
    PJ* plane = proj_create(context_, asCrs(geo.plane).c_str());
    PJ* raw = geographic != nullptr && plane != nullptr
                  ? proj_create_crs_to_crs_from_pj(context_, plane, geographic, nullptr, nullptr)
                  : nullptr;
    // Longitude first, in degrees, whatever the CRS's own axis order.
    if (raw != nullptr) transform_ = proj_normalize_for_visualization(context_, raw);
    for (PJ* p : {raw, plane, geographic, source}) {
        if (p != nullptr) proj_destroy(p);
    }
    return transform_ != nullptr;
}

std::optional<std::array<double, 2>> LonLat::of(const Georeference& geo, double x, double y) {
    if (!std::isfinite(x) || !std::isfinite(y) || !prepare(geo)) return std::nullopt;
    proj_errno_reset(transform_);
    const PJ_COORD out = proj_trans(transform_, PJ_FWD, proj_coord(x, y, 0, 0));
    if (proj_errno(transform_) != 0 || !std::isfinite(out.xy.x) || !std::isfinite(out.xy.y)) {
        return std::nullopt;
    }
    return std::array<double, 2>{out.xy.x, out.xy.y};
}

}  // namespace kavri
